// The program's batches in the browser (batches.cpp): platform/gl.h sends glBegin, glVertex,
// glEnd and glColor here, and the browser's toolkit draws what waits as a frame ends.
#pragma once

#include <GL/gl.h>

void spline_web_begin(GLenum primitive);
void spline_web_end();
void spline_web_vertex(double x, double y);
void spline_web_colour(float r, float g, float b);
// The colour in force (clamped to 0..1), which a raster position takes for its text.
void spline_web_colour_in_force(float rgb[3]);
// The width lines are drawn at, in the program's pixels (1, or more for thick lines).
void spline_web_line_width(float width);
// Draws the batches still waiting: before whatever changes how the next draw comes out.
void spline_web_draw_waiting();
// That, and the end of a frame: the next draw is the next frame's first.
void spline_web_frame_done();
