// The capture of a frame's drawing calls (capture.h): each call records while a capture is
// on and otherwise goes to OpenGL unchanged.
#define SPLINE_GL_UNWRAPPED
#include "capture.h"

#include "fonts.h"
#include "gl.h"

namespace {

bool g_capturing = false;
CapturedFrame g_frame;
float g_clear[3] = {0.0f, 0.0f, 0.0f};  // the clear colour last set, captured or not
float g_colour[3] = {1.0f, 1.0f, 1.0f};
float g_point_size = 1.0f;
CapturedItem g_batch;  // the batch between glBegin and glEnd

void add_vertex(double x, double y)
{
    g_batch.vertices.push_back(CapturedVertex{x, y, g_colour[0], g_colour[1], g_colour[2]});
}

}  // namespace

void start_capture()
{
    g_frame = CapturedFrame{{g_clear[0], g_clear[1], g_clear[2]}, {}};
    g_capturing = true;
}

CapturedFrame end_capture()
{
    g_capturing = false;
    CapturedFrame frame = g_frame;
    g_frame = CapturedFrame{};
    return frame;
}

void capture_gl_begin(unsigned int primitive)
{
    if (!g_capturing) {
        glBegin(primitive);
        return;
    }
    g_batch = CapturedItem{false, primitive, g_point_size, {}, "", 0, 0};
}

void capture_gl_end()
{
    if (!g_capturing) {
        glEnd();
        return;
    }
    g_frame.items.push_back(g_batch);
}

void capture_gl_vertex2d(double x, double y)
{
    if (!g_capturing) {
        glVertex2d(x, y);
        return;
    }
    add_vertex(x, y);
}

void capture_gl_vertex2i(int x, int y)
{
    if (!g_capturing) {
        glVertex2i(x, y);
        return;
    }
    add_vertex(x, y);
}

void capture_gl_color3f(float r, float g, float b)
{
    g_colour[0] = r;
    g_colour[1] = g;
    g_colour[2] = b;
    if (!g_capturing) {
        glColor3f(r, g, b);
    }
}

void capture_gl_point_size(float size)
{
    g_point_size = size;
    if (!g_capturing) {
#if defined(__EMSCRIPTEN__)
        spline_web_point_size(size);
#else
        glPointSize(size);
#endif
    }
}

void capture_gl_clear(unsigned int mask)
{
    if (!g_capturing) {
        glClear(mask);
        return;
    }
    g_frame.items.clear();  // what was drawn before is cleared away
    for (int i = 0; i < 3; ++i) {
        g_frame.clear[i] = g_clear[i];
    }
}

void capture_gl_clear_color(float r, float g, float b, float a)
{
    g_clear[0] = r;
    g_clear[1] = g;
    g_clear[2] = b;
    if (!g_capturing) {
        glClearColor(r, g, b, a);
    }
}

void capture_gl_raster_pos2i(int x, int y)
{
    if (!g_capturing) {
        glRasterPos2i(x, y);
        return;
    }
    CapturedItem text{true, 0, 0.0f, {}, "", 0, 0};
    text.vertices.push_back(CapturedVertex{static_cast<double>(x), static_cast<double>(y), g_colour[0], g_colour[1],
                                           g_colour[2]});
    g_frame.items.push_back(text);
}

void capture_gl_flush()
{
    if (!g_capturing) {
        glFlush();
    }
}

void capture_glut_bitmap_character(void* font, int character)
{
    if (!g_capturing) {
        glutBitmapCharacter(font, character);
        return;
    }
    if (g_frame.items.empty() || !g_frame.items.back().text) {
        return;  // a character with no raster position draws nowhere
    }
    CapturedItem& text = g_frame.items.back();
    const BitmapFontMetrics metrics = font == GLUT_BITMAP_8_BY_13 ? FONT_8_BY_13_METRICS : FONT_9_BY_15_METRICS;
    text.cell_width = metrics.cell;
    text.cell_height = metrics.size;
    text.characters += static_cast<char>(character);
}

void capture_glut_swap_buffers()
{
    if (!g_capturing) {
        glutSwapBuffers();
    }
}
