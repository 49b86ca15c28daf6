// Between the overlay files: the fonts, the sizes of what they draw, and the drawing calls they
// share. Where each text goes is the scene's (scene/scene.h); these files only draw it.
#pragma once

#include "overlays.h"

#include "../platform/gl.h"
#include "../render/render.h"

void* const FONT = GLUT_BITMAP_9_BY_15;
void* const HELP_FONT = GLUT_BITMAP_8_BY_13;
constexpr float HANDLE_END_SIZE = 6.0f;  // marker at each end of a tangent handle
constexpr float SAMPLE_SIZE = 4.0f;      // curve sample dot
constexpr float SEGMENT_START_SIZE = 7.0f;
constexpr float COMB_CUT_SIZE = 5.0f;    // the mark on the tip of a tooth cut to its longest
constexpr float CONSTRUCTION_POINT_SIZE = 6.0f;
constexpr float BEZIER_POINT_SIZE = 5.0f;  // a piece's Bezier points with x, smaller than the control points
// A disc's or a ring's outline in chords that stray from the true circle by at most
// CIRCLE_CHORD_ERROR pixels: few for a small one, CIRCLE_STEPS at the most.
constexpr int CIRCLE_STEPS = 48;
constexpr int CIRCLE_STEPS_LEAST = 12;
constexpr double CIRCLE_CHORD_ERROR = 0.1;

// ---- text.cpp: the shapes and the text every overlay draws.
void set_colour(Colour c);
void draw_text(double x, double y, const char* text);
void draw_help_text(double x, double y, const char* text);
void filled_box(int left, int top, int right, int bottom);
void filled(const Box& box);
void draw_text_on_panel(Placed at, const char* text);
// Labels in the drawing, on their halos; a label not shown is not drawn.
constexpr int HALO_PADDING = 1;
void draw_label(Placed at, const char* text);
void draw_help_text_on_halo(double x, double y, const char* text, Colour colour, Colour halo);
void outline_pick_box(Point2 p);
void circle(GLenum primitive, Point2 centre, double radius, int steps);
int circle_steps(double radius);
// A weight as a disc on its point: its area the weight's size, filled when it is positive.
void weight_disc(Point2 at, double w);
// A point size for what the scene draws: as given, or that many times larger with thick lines.
void point_size(const Scene& s, float size);
// The dots of the control points or the triangle's vertices again, over what was drawn on them.
void dots_on_top(const Scene& s);

// ---- What each file draws.
void draw_tangents(const Scene& s);
void draw_samples(const Scene& s);
void draw_comb(const Scene& s);
void draw_joins(const Scene& s);
void draw_rational_labels(const Scene& s);
void draw_bezier_pieces(const Scene& s);
void draw_knot_strip(const Scene& s);
void draw_triangle_overlay(const Scene& s);
void draw_areas(const Scene& s);
void draw_probe(const Scene& s);
void draw_status_line(const Scene& s);
void draw_corner_label(const Scene& s);
void draw_legend(const Scene& s);
void draw_help(const Scene& s);
void draw_caption(const Scene& s);
// Every label in the drawing (labels.cpp), over every line the overlays draw.
void draw_labels(const Scene& s);
