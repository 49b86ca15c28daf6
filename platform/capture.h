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
    float line_width;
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

// While a capture is on (platform/gl.h reads it on every drawing call).
extern bool g_capturing_frame;

// What platform/gl.h keeps: a batch, its vertices, the colour, point size and line width in
// force (kept
// whether capturing or not, so a capture starts from the state the frame left), the clear,
// and a text's start and characters (the 8 by 13 font, or else the 9 by 15).
void capture_begin(unsigned int primitive);
void capture_end();
void capture_vertex(double x, double y);
void capture_colour(float r, float g, float b);
void capture_point_size(float size);
void capture_line_width(float width);
void capture_clear();
void capture_clear_colour(float r, float g, float b);
void capture_text_start(int x, int y);
void capture_character(bool small_font, int character);
