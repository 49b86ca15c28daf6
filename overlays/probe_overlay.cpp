// What the probe shows on the curve: the point at u with its parameter, every control point's
// weight there as a disc (its area the weight's size), what hand-set tangents add, the weights
// as functions of u on a panel, and de Casteljau's construction of the point with its velocity
// and osculating circle. The numbers are the scene's; this file draws them.
#include "draw.h"

#include "../editor/editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {


Colour point_colour(const ProbeScene& p, int j)
{
    return p.in_colour[j] ? WEIGHT_COLOURS[j % WEIGHT_COLOUR_COUNT] : FAINT_COLOUR;
}

void line(Point2 a, Point2 b)
{
    glVertex2d(a.x, a.y);
    glVertex2d(b.x, b.y);
}

void strip(const Point2* points, int count)
{
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < count; ++k) {
        glVertex2d(points[k].x, points[k].y);
    }
    glEnd();
}

void arrow(Point2 from, Point2 to)
{
    const Arrow a = arrow_of(from, to);
    if (!a.shown) {
        return;
    }
    glBegin(GL_LINES);
    line(a.from, a.to);
    line(a.to, a.head[0]);
    line(a.to, a.head[1]);
    glEnd();
}

// ---- The weights' plot.

double plot_y(const ProbeScene& p, const Box& area, double w)
{
    const double clamped = std::clamp(w, p.plot_lo, p.plot_hi);
    return area.bottom - (clamped - p.plot_lo) / (p.plot_hi - p.plot_lo) * (area.bottom - area.top);
}

// The plot's numbers: the sum of the weights at u above it, a mark and a number under every
// piece's start (every step-th number), and each point's number on its curve.
void draw_plot_numbers(const Scene& s, const Box& area)
{
    const ProbeScene& p = s.probe;
    const int pieces = std::max(1, s.curve.count);
    const double piece_width = static_cast<double>(BASIS_PLOT_WIDTH) / pieces;
    set_colour(OVERLAY_TEXT_COLOUR);
    const double sum_width = HELP_CHAR_WIDTH * static_cast<double>(std::strlen(p.sum_text));
    draw_help_text(area.right - sum_width, area.top - 3.0, p.sum_text);
    // In the knots each tick stands at its knot and is labelled with it; in pieces each piece
    // is numbered after its start.
    const auto tick_x = [&](int k) { return p.in_knots ? area.left + p.piece_at[k] * BASIS_PLOT_WIDTH : area.left + k * piece_width; };
    glBegin(GL_LINES);
    for (int k = 0; k <= pieces; ++k) {
        line(Point2{tick_x(k), area.bottom}, Point2{tick_x(k), area.bottom + PLOT_TICK});
    }
    glEnd();
    char number[PLOT_LABEL_MAX + 16];  // room for any knot %g makes
    for (int k = 0; k < pieces; k += p.piece_label_step) {
        if (p.in_knots) {
            std::snprintf(number, sizeof number, "%.4g", p.knot_at[k]);
        } else {
            std::snprintf(number, sizeof number, "%d", k + 1);
        }
        // Its letters start where the ticks end, so the next tick never reaches into them.
        draw_help_text(tick_x(k) + 1.0, area.bottom + PLOT_TICK + HELP_LINE_HEIGHT - 2.0, number);
    }
    for (int i = 0; i < p.point_labels; ++i) {
        const PlotLabel& label = p.point_label[i];
        std::snprintf(number, sizeof number, "%d", label.number);
        draw_help_text_on_halo(area.left + label.x, area.top + label.y, number, point_colour(p, label.number - 1),
                               HELP_PANEL_COLOUR);
    }
}

void draw_basis_plot(const Scene& s)
{
    const ProbeScene& p = s.probe;
    const SceneTexts& t = s.texts;
    if (!t.basis.shown) {
        if (t.basis_note.shown) {
            draw_text_on_panel(t.basis_note, BASIS_NO_ROOM);
        }
        return;
    }
    const Box area = plot_area(t.basis);
    set_colour(HELP_PANEL_COLOUR);
    filled_box(static_cast<int>(t.basis.x), static_cast<int>(t.basis.y), static_cast<int>(t.basis.x + BASIS_PANEL_WIDTH),
               static_cast<int>(t.basis.y + BASIS_PANEL_HEIGHT));
    // Zero and one across the plot, marked at its left.
    set_colour(FAINT_COLOUR);
    glBegin(GL_LINES);
    for (double level : {0.0, 1.0}) {
        line(Point2{area.left, plot_y(p, area, level)}, Point2{area.right, plot_y(p, area, level)});
    }
    glEnd();
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(t.basis.x + MARGIN / 2, plot_y(p, area, 0.0) + TEXT_ASCENT / 2 - 1, "0");
    draw_text(t.basis.x + MARGIN / 2, plot_y(p, area, 1.0) + TEXT_ASCENT / 2 - 1, "1");
    // The faint ones in one batch, then each in its colour, over them. Where a faint curve lies
    // on the zero line (within a quarter of a pixel: far from its point most weights are next to
    // nothing) the faint zero line already shows it.
    const double on_zero = 0.25 * (p.plot_hi - p.plot_lo) / (area.bottom - area.top);
    set_colour(FAINT_COLOUR);
    glBegin(GL_LINES);
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        if (!p.in_colour[j]) {
            for (int c = 0; c + 1 < BASIS_PLOT_COLUMNS; ++c) {
                if (std::fabs(p.plot[j][c]) < on_zero && std::fabs(p.plot[j][c + 1]) < on_zero) {
                    continue;
                }
                glVertex2d(area.left + c * BASIS_PLOT_STEP, plot_y(p, area, p.plot[j][c]));
                glVertex2d(area.left + (c + 1) * BASIS_PLOT_STEP, plot_y(p, area, p.plot[j][c + 1]));
            }
        }
    }
    glEnd();
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        if (p.in_colour[j]) {
            set_colour(point_colour(p, j));
            glBegin(GL_LINE_STRIP);
            for (int c = 0; c < BASIS_PLOT_COLUMNS; ++c) {
                glVertex2d(area.left + c * BASIS_PLOT_STEP, plot_y(p, area, p.plot[j][c]));
            }
            glEnd();
        }
    }
    // The probe's u, then the numbers over every line of the plot.
    const double x = area.left + p.u_at * BASIS_PLOT_WIDTH;
    set_colour(PROBE_COLOUR);
    glBegin(GL_LINES);
    line(Point2{x, area.top}, Point2{x, area.bottom});
    glEnd();
    draw_plot_numbers(s, area);
}

// ---- The construction.

void draw_construction(const Scene& s)
{
    const ProbeScene& p = s.probe;
    const int degree = p.construction_degree;
    set_colour(CONSTRUCTION_COLOUR);
    for (int r = 0; r < degree; ++r) {
        strip(p.construction[r], degree + 1 - r);
    }
    point_size(s, CONSTRUCTION_POINT_SIZE);
    glBegin(GL_POINTS);
    for (int k = 0; k <= degree; ++k) {
        glVertex2d(p.construction[0][k].x, p.construction[0][k].y);
    }
    glEnd();
    // The velocity at a third of its length, as the tangent handles are drawn.
    const Point2 point = p.construction[degree][0];
    set_colour(VELOCITY_COLOUR);
    arrow(point, along(point, p.velocity, 1.0 / 3.0));
    const Bend bend = p.bend;
    if (bend.curvature != 0.0 && 1.0 / std::fabs(bend.curvature) < OSCULATING_LIMIT) {
        set_colour(OSCULATING_COLOUR);
        circle(GL_LINE_LOOP, along(point, bend.normal, 1.0 / bend.curvature), 1.0 / std::fabs(bend.curvature),
               OSCULATING_STEPS);
    }
}

void draw_marker(Point2 at, Colour colour)
{
    set_colour(colour);
    circle(GL_TRIANGLE_FAN, at, PROBE_MARKER_RADIUS, circle_steps(PROBE_MARKER_RADIUS));
    set_colour(HELP_PANEL_COLOUR);
    circle(GL_TRIANGLE_FAN, at, PROBE_MARKER_RADIUS / 2.0, circle_steps(PROBE_MARKER_RADIUS / 2.0));
}

// Every other family's place, a marker in the family's colour.
void draw_family_markers(const Scene& s)
{
    const ProbeScene& p = s.probe;
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        if (p.compared && p.family_places[f].shown && f != s.view.curve.family) {
            draw_marker(p.family_places[f].at, FAMILY_COLOURS[f]);
        }
    }
}

// The families' weights at their places: the points' numbers, then a row a family, its name in
// its curve's colour.
void draw_table(const Scene& s)
{
    const SceneTexts& t = s.texts;
    if (!t.table.shown) {
        if (t.table_note.shown) {
            draw_text_on_panel(t.table_note, TABLE_NO_ROOM);
        }
        return;
    }
    set_colour(HELP_PANEL_COLOUR);
    filled(Box{t.table.x, t.table.y, t.table.x + table_width(s.probe), t.table.y + table_height()});
    const double left = t.table.x + MARGIN;
    for (int row = 0; row <= CURVE_FAMILIES; ++row) {
        const double baseline = t.table.y + MARGIN + (row + 1) * HELP_LINE_HEIGHT - 3.0;
        set_colour(OVERLAY_TEXT_COLOUR);
        draw_help_text(left, baseline, t.table_lines[row]);
        if (row > 0) {
            const int f = row - 1;
            set_colour(f == s.view.curve.family ? CURVE_COLOUR : FAMILY_COLOURS[f]);
            filled_box(static_cast<int>(left) - MARGIN + 2, static_cast<int>(baseline) - HELP_LINE_HEIGHT + 5,
                       static_cast<int>(left) - 2, static_cast<int>(baseline));
        }
    }
}

}  // namespace

void draw_probe(const Scene& s)
{
    const ProbeScene& p = s.probe;
    if (!p.on) {
        return;
    }
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        // A weight too small for its disc to show round the dot: the thin ring instead.
        if (p.ringed[j]) {
            set_colour(point_colour(p, j));
            const double radius = weight_ring_radius(s.line_scale);
            circle(GL_LINE_LOOP, s.in.drawing.points[j], radius, circle_steps(radius));
        } else if (p.weights.of_point[j] != 0.0) {
            set_colour(point_colour(p, j));
            weight_disc(s.in.drawing.points[j], p.weights.of_point[j]);
        }
    }
    dots_on_top(s);
    draw_construction(s);
    // What the hand-set tangents add: from the weighted points to the curve's point.
    if (!same_point(p.weights.hand, Point2{0.0, 0.0})) {
        set_colour(HAND_TANGENT_COLOUR);
        arrow(minus(p.weights.point, p.weights.hand), p.weights.point);
    }
    draw_family_markers(s);
    draw_marker(p.marker, PROBE_COLOUR);
    draw_basis_plot(s);
    draw_table(s);
}
