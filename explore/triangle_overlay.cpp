// The overlay on the triangle: its vertices numbered in the order of the printed weights, its
// edges extended across the window, the weights beside the cursor, the vertex a drag would take.
#include "overlay.h"

#include "../barycentric/barycentric.h"
#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <cmath>
#include <cstring>

namespace {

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

}  // namespace

bool triangle_has_area()
{
    const QueryPoint centroid{(g_triangle[0].x + g_triangle[1].x + g_triangle[2].x) / 3.0,
                              (g_triangle[0].y + g_triangle[1].y + g_triangle[2].y) / 3.0, 1.0};
    double weights[TRIANGLE_VERTICES];
    return barycentric_weights(g_triangle, centroid, weights) != 0;
}

// The vertex numbers and the weights beside the cursor, placed after every other text.
void lay_out_triangle_texts(TextLayout* layout)
{
    for (int i = 0; i < g_triangle_count; ++i) {
        const char label[2] = {static_cast<char>('1' + i), '\0'};
        Point2 places[4];
        // Right of and above the vertex first, then below it.
        beside(g_triangle[i], LABEL_OFFSET, -LABEL_OFFSET, LABEL_OFFSET + TEXT_ASCENT, label, places);
        layout->labels[i] = place_text(label, 0, places, 4);
    }
    double weights[TRIANGLE_VERTICES];
    if (g_triangle_count == TRIANGLE_VERTICES && g_query.w == 1.0 &&
        barycentric_weights(g_triangle, g_query, weights)) {
        barycentric_line(weights, layout->weights_text, sizeof layout->weights_text);
        layout->weights_text[std::strcspn(layout->weights_text, "\n")] = '\0';
        Point2 places[4];
        const Point2 cursor{g_query.x, g_query.y};
        // Right of and below the cursor first, clear of the pointer's arrow, then above it.
        beside(cursor, WEIGHTS_OFFSET_X, WEIGHTS_OFFSET_Y, -WEIGHTS_OFFSET_X, layout->weights_text, places);
        layout->weights = place_text(layout->weights_text, TEXT_PANEL_PADDING, places, 4);
    }
}

// Vertex numbers in the order of the printed weights; once the triangle is complete, its
// edges extended and, beside the cursor, the same three numbers as the printed line.
void draw_barycentric_labels(const TextLayout& layout)
{
    if (g_triangle_count == TRIANGLE_VERTICES) {
        draw_edge_lines();
    }
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int i = 0; i < g_triangle_count; ++i) {
        if (layout.labels[i].shown) {
            const char label[2] = {static_cast<char>('1' + i), '\0'};
            draw_text(layout.labels[i].x, layout.labels[i].y, label);
        }
    }
    if (layout.weights.shown) {
        draw_text_on_panel(layout.weights, layout.weights_text);
    }
}

// The triangle vertex a drag would take hold of, outlined.
void draw_picked_vertex()
{
    const int vertex = picked_vertex();
    if (vertex >= 0) {
        outline_pick_box(g_triangle[vertex]);
    }
}
