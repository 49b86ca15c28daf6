// The frame as a record instead of pixels: while a capture is on, the drawing calls the
// program makes (the ones platform/gl.h routes here) are kept in order, with the colour and
// point size in force, and nothing is drawn; otherwise each goes straight to OpenGL. Writing
// the picture to a file (SVG) draws one frame this way, so the file holds exactly what the
// window shows, overlays included.
#pragma once

#include <string>
#include <vector>

struct CapturedVertex {
    double x;
    double y;
    float r;
    float g;
    float b;
};

// One glBegin/glEnd batch, or one text (a raster position and the characters after it).
struct CapturedItem {
    bool text;
    unsigned int primitive;  // GL_POINTS, GL_LINES, ... (not for a text)
    float point_size;
    std::vector<CapturedVertex> vertices;  // a text: its baseline start and colour
    std::string characters;
    int cell_width;   // a text's font: its fixed cell width and height in pixels
    int cell_height;
};

struct CapturedFrame {
    float clear[3];  // the colour the frame was cleared to
    std::vector<CapturedItem> items;  // in drawing order
};

void start_capture();
// Ends the capture and hands over what it kept.
CapturedFrame end_capture();

// The drawing calls, as platform/gl.h routes them (see there).
void capture_gl_begin(unsigned int primitive);
void capture_gl_end();
void capture_gl_vertex2d(double x, double y);
void capture_gl_vertex2i(int x, int y);
void capture_gl_color3f(float r, float g, float b);
void capture_gl_point_size(float size);
void capture_gl_clear(unsigned int mask);
void capture_gl_clear_color(float r, float g, float b, float a);
void capture_gl_raster_pos2i(int x, int y);
void capture_gl_flush();
void capture_glut_bitmap_character(void* font, int character);
void capture_glut_swap_buffers();
