// The overlays on the triangle: its vertices numbered in the order of the printed weights, its
// edges extended across the window, the weights beside the cursor, the vertex a drag would
// take; and with the probe the three triangles the cursor cuts it into, each with its share of
// the whole area, which is the weight of the vertex it faces.
#include "draw.h"

#include "../editor/editor.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int HATCH_SPACING = 8;   // pixels between a negative area's hatch lines
constexpr int HATCH_LINES = 400;   // at most, over the whole window

// The three edges as lines across the whole window: on each line one weight is zero, and
// it changes sign across it.
void draw_edge_lines(const Scene& s)
{
    // In doubles: the window's sizes may be anything up to the int range.
    const double reach = 2.0 * (static_cast<double>(s.width) + s.height);
    set_colour(EDGE_LINE_COLOUR);
    glBegin(GL_LINES);
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        const Point2 from = s.in.drawing.triangle[i];
        const Point2 to = s.in.drawing.triangle[(i + 1) % TRIANGLE_VERTICES];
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

// The triangle the cursor Q makes with the edge facing vertex i: vertex i replaced by Q.
void sub_triangle(const Point2 triangle[TRIANGLE_VERTICES], int i, Point2 q, Point2 out[TRIANGLE_VERTICES])
{
    for (int k = 0; k < TRIANGLE_VERTICES; ++k) {
        out[k] = k == i ? q : triangle[k];
    }
}

// A triangle of negative area: its outline and lines across it, clipped to it.
void hatch(const Point2 t[TRIANGLE_VERTICES])
{
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < TRIANGLE_VERTICES; ++k) {
        glVertex2d(t[k].x, t[k].y);
    }
    glEnd();
    // Lines x + y = c at every HATCH_SPACING, each from where it enters the triangle to where
    // it leaves it.
    double lo = t[0].x + t[0].y;
    double hi = lo;
    for (int k = 1; k < TRIANGLE_VERTICES; ++k) {
        lo = std::min(lo, t[k].x + t[k].y);
        hi = std::max(hi, t[k].x + t[k].y);
    }
    const double step = std::max(static_cast<double>(HATCH_SPACING), (hi - lo) / HATCH_LINES);
    glBegin(GL_LINES);
    for (double c = std::ceil(lo / step) * step; c <= hi; c += step) {
        Point2 ends[2];
        int found = 0;
        for (int k = 0; k < TRIANGLE_VERTICES && found < 2; ++k) {
            const Point2 a = t[k];
            const Point2 b = t[(k + 1) % TRIANGLE_VERTICES];
            const double fa = a.x + a.y - c;
            const double fb = b.x + b.y - c;
            if ((fa <= 0.0) != (fb <= 0.0)) {
                ends[found++] = along(a, minus(b, a), fa / (fa - fb));
            }
        }
        if (found == 2) {
            glVertex2d(ends[0].x, ends[0].y);
            glVertex2d(ends[1].x, ends[1].y);
        }
    }
    glEnd();
}

}  // namespace

// Once the triangle is complete, its edges extended; the vertex a drag would take hold of,
// outlined. (Its numbers and the line beside the cursor are labels: labels.cpp.)
void draw_triangle_overlay(const Scene& s)
{
    if (s.in.drawing.triangle_count == TRIANGLE_VERTICES) {
        draw_edge_lines(s);
    }
    if (s.in.picked_vertex >= 0 && s.in.picked_vertex < s.in.drawing.triangle_count) {
        outline_pick_box(s.in.drawing.triangle[s.in.picked_vertex]);
    }
}

void draw_areas(const Scene& s)
{
    if (!s.areas) {
        return;
    }
    const Point2 q{s.in.query.x, s.in.query.y};
    Point2 t[TRIANGLE_VERTICES];
    // The positive ones tinted (they tile the triangle when Q is inside), then the negative
    // ones over them, hatched.
    for (bool positive : {true, false}) {
        for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
            if ((s.weights[i] >= 0.0) != positive) {
                continue;
            }
            sub_triangle(s.in.drawing.triangle, i, q, t);
            set_colour(AREA_COLOURS[i]);
            if (positive) {
                glBegin(GL_TRIANGLES);
                for (const Point2& p : t) {
                    glVertex2d(p.x, p.y);
                }
                glEnd();
            } else {
                hatch(t);
            }
        }
    }
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        if (s.weights[i] != 0.0) {
            set_colour(AREA_COLOURS[i]);
            weight_disc(s.in.drawing.triangle[i], s.weights[i]);
        }
    }
    dots_on_top(s);
}
