// The overlays of the exploring keys, drawn on top of the frame, last, and only while
// switched on: the tangents the curve uses, the curve's samples, the triangle's vertex
// numbers, extended edges and the cursor's weights, the tangent scale when it is not 1, and
// the help. Text uses the toolkit's own bitmap font.
#include "internal.h"

#include "../app/app.h"
#include "../barycentric/barycentric.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void* const FONT = GLUT_BITMAP_9_BY_15;
constexpr int CHAR_WIDTH = 9;            // pixels, the font is fixed-width
constexpr int LINE_HEIGHT = 17;          // pixels between baselines
constexpr float HANDLE_END_SIZE = 6.0f;  // marker at each end of a tangent handle
constexpr float SAMPLE_SIZE = 4.0f;      // curve sample dot
constexpr int SAMPLE_STRIDE = 10;        // every tenth sample: all 150 would merge into a line
constexpr float SEGMENT_START_SIZE = 7.0f;
constexpr int LABEL_OFFSET = 8;          // vertex number, right of and above the vertex
constexpr int WEIGHTS_OFFSET_X = 14;     // weights text, right of and below the cursor
constexpr int WEIGHTS_OFFSET_Y = 24;
constexpr int MARGIN = 10;               // from the window's edges
constexpr int HELP_KEYS_COLUMN = 19;     // characters before the help's second column
constexpr int TEXT_MAX = 128;
constexpr int TEXT_PANEL_PADDING = 3;    // pixels around a text on its own panel

void set_colour(Colour c)
{
    glColor3f(c.r, c.g, c.b);
}

int text_width(const char* text)
{
    return CHAR_WIDTH * static_cast<int>(std::strlen(text));
}

// A text's baseline start, moved inside the window so the raster position stays valid and
// the whole text shows.
Point2 text_origin(double x, double y, const char* text)
{
    const double right = static_cast<double>(g_window_width) - MARGIN - text_width(text);
    const double bottom = static_cast<double>(g_window_height) - MARGIN;
    x = std::fmin(std::fmax(x, static_cast<double>(MARGIN)), std::fmax(right, static_cast<double>(MARGIN)));
    y = std::fmin(std::fmax(y, static_cast<double>(LINE_HEIGHT)), bottom);
    return Point2{std::floor(x), std::floor(y)};
}

void draw_text(double x, double y, const char* text)
{
    const Point2 at = text_origin(x, y, text);
    glRasterPos2i(static_cast<int>(at.x), static_cast<int>(at.y));
    for (const char* c = text; *c != '\0'; ++c) {
        glutBitmapCharacter(FONT, *c);
    }
}

void filled_box(int left, int top, int right, int bottom)
{
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glEnd();
}

// Text on a small panel of its own, legible over the triangle's fill as over the grey.
void draw_text_on_panel(double x, double y, const char* text)
{
    const Point2 at = text_origin(x, y, text);
    const int left = static_cast<int>(at.x) - TEXT_PANEL_PADDING;
    const int baseline = static_cast<int>(at.y);
    set_colour(HELP_PANEL_COLOUR);
    filled_box(left, baseline - LINE_HEIGHT + 2, left + text_width(text) + 2 * TEXT_PANEL_PADDING,
               baseline + TEXT_PANEL_PADDING);
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(at.x, at.y, text);
}

Point2 along(Point2 p, Point2 t, double factor)
{
    return Point2{p.x + factor * t.x, p.y + factor * t.y};
}

// Both ends of every point's tangent handle, in one batch of the given primitive: as
// GL_LINES the handles, as GL_POINTS the markers at their ends.
void emit_handle_ends(GLenum primitive)
{
    glBegin(primitive);
    for (int k = 0; k < g_point_count; ++k) {
        const Point2 t = curve_tangent(g_points, g_point_count, k, curve_params());
        const Point2 a = along(g_points[k], t, -1.0 / 3.0);
        const Point2 b = along(g_points[k], t, 1.0 / 3.0);
        glVertex2d(a.x, a.y);
        glVertex2d(b.x, b.y);
    }
    glEnd();
}

// At every point the tangent the curve uses, as the cubic's Bezier handles P - T/3 and
// P + T/3, with a marker at each end.
void draw_tangents()
{
    if (g_point_count < 2) {
        return;
    }
    set_colour(TANGENT_COLOUR);
    emit_handle_ends(GL_LINES);
    glPointSize(HANDLE_END_SIZE);
    emit_handle_ends(GL_POINTS);
}

// Every tenth vertex of the curve's strip as a dot (the samples are a pixel or two apart, so
// all of them would merge into a thick line), the strip's very last vertex, and each
// segment's first one marked: the uneven spacing shows the parametric speed, and the last
// dot stops short of the last point.
void draw_samples()
{
    static Point2 strip[MAX_CURVE_SAMPLES];  // the curve's own vertices, as the frame drew them
    const int n = curve_samples(g_points, g_point_count, curve_params(), strip);
    if (n == 0) {
        return;
    }
    glPointSize(SAMPLE_SIZE);
    set_colour(SAMPLE_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLE_STRIDE) {
        glVertex2d(strip[i].x, strip[i].y);
    }
    glVertex2d(strip[n - 1].x, strip[n - 1].y);
    glEnd();
    glPointSize(SEGMENT_START_SIZE);
    set_colour(SEGMENT_START_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLES_PER_SEGMENT) {
        glVertex2d(strip[i].x, strip[i].y);
    }
    glEnd();
}

// The three edges as lines across the whole window: on each line one weight is zero, and
// it changes sign across it.
void draw_edge_lines()
{
    // In doubles: the window's sizes may be anything up to the int range.
    const double reach = 2.0 * (static_cast<double>(g_window_width) + g_window_height);
    set_colour(EDGE_LINE_COLOUR);
    glBegin(GL_LINES);
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        const Point2 from = g_triangle[i];
        const Point2 to = g_triangle[(i + 1) % TRIANGLE_VERTICES];
        const Point2 d{to.x - from.x, to.y - from.y};
        const double length = std::hypot(d.x, d.y);
        if (length == 0.0) {
            continue;
        }
        const Point2 a = along(from, d, -reach / length);
        const Point2 b = along(from, d, 1.0 + reach / length);
        glVertex2d(a.x, a.y);
        glVertex2d(b.x, b.y);
    }
    glEnd();
}

// Vertex numbers in the order of the printed weights; once the triangle is complete, its
// edges extended and, beside the cursor, the same three numbers as the printed line.
void draw_barycentric_labels()
{
    if (g_triangle_count == TRIANGLE_VERTICES) {
        draw_edge_lines();
    }
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int i = 0; i < g_triangle_count; ++i) {
        const char label[2] = {static_cast<char>('1' + i), '\0'};
        draw_text(g_triangle[i].x + LABEL_OFFSET, g_triangle[i].y - LABEL_OFFSET, label);
    }
    double weights[TRIANGLE_VERTICES];
    if (g_triangle_count == TRIANGLE_VERTICES && g_query.w == 1.0 &&
        barycentric_weights(g_triangle, g_query, weights)) {
        char text[TEXT_MAX];
        barycentric_line(weights, text, sizeof text);
        text[std::strcspn(text, "\n")] = '\0';
        draw_text_on_panel(g_query.x + WEIGHTS_OFFSET_X, g_query.y + WEIGHTS_OFFSET_Y, text);
    }
}

void draw_scale_note()
{
    char text[TEXT_MAX];
    std::snprintf(text, sizeof text, "tangent scale %g", curve_params().tangent_scale);
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(MARGIN, static_cast<double>(g_window_height) - MARGIN, text);
}

const char* mode_in_words()
{
    switch (g_mode) {
    case MODE_HERMITE: return "Hermite curve";
    case MODE_BARYCENTRIC: return "barycentric coordinates";
    case MODE_CLEAR: return "clearing";
    default: return "placing points, no curve";
    }
}

void draw_help()
{
    char mode[TEXT_MAX];
    if (g_mode == MODE_BARYCENTRIC) {
        std::snprintf(mode, sizeof mode, "Mode: %s, %d of %d triangle vertices", mode_in_words(),
                      g_triangle_count, TRIANGLE_VERTICES);
    } else {
        std::snprintf(mode, sizeof mode, "Mode: %s, %d of %d points", mode_in_words(), g_point_count, MAX_POINTS);
    }
    const char* const title = "Spline: mouse, menu and keys (h or F1 closes this)";
    const char* const closing = "Closing the window ends the program; nothing is saved.";
    const int lines = help_line_count() + 4;  // title, the lines, a gap, mode, closing

    int width = std::max(text_width(title), std::max(text_width(mode), text_width(closing)));
    for (int i = 0; i < help_line_count(); ++i) {
        width = std::max(width, CHAR_WIDTH * HELP_KEYS_COLUMN + text_width(help_line(i).text));
    }
    const int left = MARGIN;
    const int top = MARGIN;
    const int right = left + width + 2 * MARGIN;
    const int bottom = top + lines * LINE_HEIGHT + MARGIN;
    set_colour(HELP_PANEL_COLOUR);
    filled_box(left, top, right, bottom);

    set_colour(OVERLAY_TEXT_COLOUR);
    int y = top + LINE_HEIGHT;
    draw_text(left + MARGIN, y, title);
    for (int i = 0; i < help_line_count(); ++i) {
        y += LINE_HEIGHT;
        const HelpLine line = help_line(i);
        draw_text(left + MARGIN, y, line.keys);
        draw_text(left + MARGIN + CHAR_WIDTH * HELP_KEYS_COLUMN, y, line.text);
    }
    y += 2 * LINE_HEIGHT;
    draw_text(left + MARGIN, y, mode);
    y += LINE_HEIGHT;
    draw_text(left + MARGIN, y, closing);
}

}  // namespace

void draw_overlays()
{
    const OverlayState on = overlay_state();
    const bool scaled = curve_params().tangent_scale != 1.0;
    if (!on.help && !on.tangents && !on.samples && !on.barycentric && !scaled) {
        return;
    }
    if (on.samples && g_mode == MODE_HERMITE) {
        draw_samples();
    }
    if (on.tangents && g_mode != MODE_BARYCENTRIC) {
        draw_tangents();
    }
    if (on.barycentric && g_mode == MODE_BARYCENTRIC) {
        draw_barycentric_labels();
    }
    if (scaled) {
        draw_scale_note();
    }
    if (on.help) {
        draw_help();
    }
}
