// The capture of a frame's drawing calls (capture.h): platform/gl.h hands each call here
// while a capture is on, and the colour, point size and clear colour always.
#define SPLINE_GL_UNWRAPPED
#include "capture.h"

#include "fonts.h"

bool g_capturing_frame = false;

namespace {

CapturedFrame g_frame;
float g_clear[3] = {0.0f, 0.0f, 0.0f};  // the clear colour last set, captured or not
float g_colour[3] = {1.0f, 1.0f, 1.0f};
float g_point_size = 1.0f;
float g_line_width = 1.0f;
CapturedItem g_batch;  // the batch between glBegin and glEnd

}  // namespace

void start_capture()
{
    g_frame = CapturedFrame{{g_clear[0], g_clear[1], g_clear[2]}, {}};
    g_capturing_frame = true;
}

CapturedFrame end_capture()
{
    g_capturing_frame = false;
    CapturedFrame frame = g_frame;
    g_frame = CapturedFrame{};
    return frame;
}

void capture_begin(unsigned int primitive)
{
    g_batch = CapturedItem{false, primitive, g_point_size, g_line_width, {}, "", 0, 0};
}

void capture_end()
{
    g_frame.items.push_back(g_batch);
}

void capture_vertex(double x, double y)
{
    g_batch.vertices.push_back(CapturedVertex{x, y, g_colour[0], g_colour[1], g_colour[2]});
}

void capture_colour(float r, float g, float b)
{
    g_colour[0] = r;
    g_colour[1] = g;
    g_colour[2] = b;
}

void capture_point_size(float size)
{
    g_point_size = size;
}

void capture_line_width(float width)
{
    g_line_width = width;
}

void capture_clear()
{
    g_frame.items.clear();  // what was drawn before is cleared away
    for (int i = 0; i < 3; ++i) {
        g_frame.clear[i] = g_clear[i];
    }
}

void capture_clear_colour(float r, float g, float b)
{
    g_clear[0] = r;
    g_clear[1] = g;
    g_clear[2] = b;
}

void capture_text_start(int x, int y)
{
    CapturedItem text{true, 0, 0.0f, 1.0f, {}, "", 0, 0};
    text.vertices.push_back(CapturedVertex{static_cast<double>(x), static_cast<double>(y), g_colour[0], g_colour[1],
                                           g_colour[2]});
    g_frame.items.push_back(text);
}

void capture_character(bool small_font, int character)
{
    if (g_frame.items.empty() || !g_frame.items.back().text) {
        return;  // a character with no raster position draws nowhere
    }
    CapturedItem& text = g_frame.items.back();
    const BitmapFontMetrics metrics = small_font ? FONT_8_BY_13_METRICS : FONT_9_BY_15_METRICS;
    text.cell_width = metrics.cell;
    text.cell_height = metrics.size;
    text.characters += static_cast<char>(character);
}
