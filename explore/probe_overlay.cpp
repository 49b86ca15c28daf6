// What the probe shows: on the curve, the point at u with its parameter, every control point's
// weight there as a disc (its area the weight's size), what hand-set tangents add, the weights
// as functions of u on a panel, and de Casteljau's construction of the point with its velocity
// and osculating circle; on the triangle, the three triangles the cursor cuts it into, each
// with its share of the whole area, which is the weight of the vertex it faces.
#include "overlay.h"

#include "../barycentric/barycentric.h"
#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int CIRCLE_STEPS = 48;           // chords of a disc's or a circle's outline
constexpr int OSCULATING_STEPS = 180;      // of the osculating circle, which can be large
constexpr double ARROW_HEAD = 8.0;         // pixels: the velocity's arrow head
constexpr int HATCH_SPACING = 8;           // pixels between a negative area's hatch lines
constexpr int HATCH_LINES = 400;           // at most, over the whole window

// The weights as functions of u, worked out for the frame being drawn.
struct BasisPlot {
    int points;
    int columns;  // samples of u across the plot
    double lo;    // the weights' range shown (0 and 1 always within it)
    double hi;
    float value[MAX_POINTS][BASIS_PLOT_WIDTH / BASIS_PLOT_STEP + 1];
};
BasisPlot g_plot;

// The probe on the curve for the frame being drawn, worked out once as its layout begins: the
// curve's pieces, u, where u falls, and the marker; then the weights at u, and which points are
// drawn in full colour.
struct ProbeFrame {
    bool on;
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    int count;
    double u;
    CurveParameter at;
    Point2 marker;
};
ProbeFrame g_probe;
CurveWeights g_weights;
bool g_in_colour[MAX_POINTS];

void weight_text(double w, char* out, size_t size)
{
    std::snprintf(out, size, "%.2f", w);
    if (std::strcmp(out, "-0.00") == 0) {
        std::snprintf(out, size, "0.00");
    }
}

bool shows_weight(double w)
{
    return std::fabs(w) >= 0.005;  // what rounds to 0.00 is left unlabelled
}

Colour point_colour(int j)
{
    return g_in_colour[j] ? WEIGHT_COLOURS[j % WEIGHT_COLOUR_COUNT] : FAINT_COLOUR;
}

void circle(GLenum primitive, Point2 centre, double radius, int steps)
{
    glBegin(primitive);
    for (int k = 0; k < steps; ++k) {
        const double a = 2.0 * PI * k / steps;
        glVertex2d(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    glEnd();
}

// A weight as a disc on its point: its area proportional to the weight's size, filled for a
// positive weight and an outline for a negative one.
void weight_disc(Point2 at, double w)
{
    const double radius = WEIGHT_DISC_RADIUS * std::sqrt(std::fabs(w));
    circle(w > 0.0 ? GL_TRIANGLE_FAN : GL_LINE_LOOP, at, radius, CIRCLE_STEPS);
}

// The dots the discs were drawn over, on top again, so no point or vertex is hidden.
void dots_on_top(const Point2* points, int count, Colour colour)
{
    glPointSize(DOT_SIZE);
    set_colour(colour);
    glBegin(GL_POINTS);
    for (int j = 0; j < count; ++j) {
        glVertex2d(points[j].x, points[j].y);
    }
    glEnd();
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
    const Point2 d = minus(to, from);
    const double length = std::hypot(d.x, d.y);
    if (length == 0.0) {
        return;
    }
    const Point2 back = times(d, -ARROW_HEAD / length);
    const Point2 side{-back.y * 0.5, back.x * 0.5};
    glBegin(GL_LINES);
    line(from, to);
    line(to, plus(plus(to, back), side));
    line(to, minus(plus(to, back), side));
    glEnd();
}

// ---- The basis plot.

void compute_plot(int pieces)
{
    static CubicSegment weight[MAX_CURVE_SEGMENTS];
    g_plot.points = g_point_count;
    g_plot.columns = BASIS_PLOT_WIDTH / BASIS_PLOT_STEP + 1;
    g_plot.lo = 0.0;
    g_plot.hi = 1.0;
    for (int j = 0; j < g_point_count; ++j) {
        curve_weight_segments(editor_polygon(), current_view().curve, j, weight);
        for (int c = 0; c < g_plot.columns; ++c) {
            const CurveParameter at = curve_parameter(static_cast<double>(c) * pieces / (g_plot.columns - 1), pieces);
            const double w = segment_point(weight[at.piece], at.t).x;
            g_plot.value[j][c] = static_cast<float>(w);
            g_plot.lo = std::min(g_plot.lo, w);
            g_plot.hi = std::max(g_plot.hi, w);
        }
    }
    g_plot.lo = std::max(g_plot.lo, -BASIS_PLOT_REACH);
    g_plot.hi = std::min(g_plot.hi, 1.0 + BASIS_PLOT_REACH);
}

double plot_y(const Box& area, double w)
{
    const double clamped = std::clamp(w, g_plot.lo, g_plot.hi);
    return area.bottom - (clamped - g_plot.lo) / (g_plot.hi - g_plot.lo) * (area.bottom - area.top);
}

Box plot_area(Placed panel)
{
    const double left = panel.x + MARGIN + CHAR_WIDTH * 2;
    const double top = panel.y + MARGIN;
    return Box{left, top, left + BASIS_PLOT_WIDTH, top + BASIS_PLOT_HEIGHT};
}

void plot_curve(const Box& area, int j)
{
    for (int c = 0; c < g_plot.columns; ++c) {
        glVertex2d(area.left + c * BASIS_PLOT_STEP, plot_y(area, g_plot.value[j][c]));
    }
}

void draw_basis_plot(const TextLayout& layout)
{
    if (!layout.basis.shown) {
        if (layout.basis_note.shown) {
            draw_text_on_panel(layout.basis_note, BASIS_NO_ROOM);
        }
        return;
    }
    const Box area = plot_area(layout.basis);
    set_colour(HELP_PANEL_COLOUR);
    filled_box(static_cast<int>(layout.basis.x), static_cast<int>(layout.basis.y),
               static_cast<int>(layout.basis.x + BASIS_PANEL_WIDTH), static_cast<int>(layout.basis.y + BASIS_PANEL_HEIGHT));
    // Zero and one across the plot, marked at its left.
    set_colour(FAINT_COLOUR);
    glBegin(GL_LINES);
    for (double level : {0.0, 1.0}) {
        line(Point2{area.left, plot_y(area, level)}, Point2{area.right, plot_y(area, level)});
    }
    glEnd();
    set_colour(OVERLAY_TEXT_COLOUR);
    draw_text(layout.basis.x + MARGIN / 2, plot_y(area, 0.0) + TEXT_ASCENT / 2 - 1, "0");
    draw_text(layout.basis.x + MARGIN / 2, plot_y(area, 1.0) + TEXT_ASCENT / 2 - 1, "1");
    // The faint ones in one batch, then each in its colour, over them.
    set_colour(FAINT_COLOUR);
    glBegin(GL_LINES);
    for (int j = 0; j < g_plot.points; ++j) {
        if (!g_in_colour[j]) {
            for (int c = 0; c + 1 < g_plot.columns; ++c) {
                glVertex2d(area.left + c * BASIS_PLOT_STEP, plot_y(area, g_plot.value[j][c]));
                glVertex2d(area.left + (c + 1) * BASIS_PLOT_STEP, plot_y(area, g_plot.value[j][c + 1]));
            }
        }
    }
    glEnd();
    for (int j = 0; j < g_plot.points; ++j) {
        if (g_in_colour[j]) {
            set_colour(point_colour(j));
            glBegin(GL_LINE_STRIP);
            plot_curve(area, j);
            glEnd();
        }
    }
    // The probe's u.
    const double x = area.left + g_probe.u / std::max(1, g_probe.count) * BASIS_PLOT_WIDTH;
    set_colour(PROBE_COLOUR);
    glBegin(GL_LINES);
    line(Point2{x, area.top}, Point2{x, area.bottom});
    glEnd();
}

// ---- The construction.

void draw_construction(const CubicSegment& piece, double t)
{
    const Construction c = de_casteljau(piece, t);
    set_colour(CONSTRUCTION_COLOUR);
    strip(c.bezier, 4);
    strip(c.first, 3);
    strip(c.second, 2);
    glPointSize(CONSTRUCTION_POINT_SIZE);
    glBegin(GL_POINTS);
    for (const Point2& p : c.bezier) {
        glVertex2d(p.x, p.y);
    }
    glEnd();
    // The velocity at a third of its length, as the tangent handles are drawn.
    const Point2 velocity = segment_velocity(piece, t);
    set_colour(VELOCITY_COLOUR);
    arrow(c.point, along(c.point, velocity, 1.0 / 3.0));
    const Bend bend = segment_bend(piece, t);
    if (bend.curvature != 0.0 && 1.0 / std::fabs(bend.curvature) < OSCULATING_LIMIT) {
        set_colour(OSCULATING_COLOUR);
        circle(GL_LINE_LOOP, along(c.point, bend.normal, 1.0 / bend.curvature), 1.0 / std::fabs(bend.curvature),
               OSCULATING_STEPS);
    }
}

void draw_marker(Point2 at)
{
    set_colour(PROBE_COLOUR);
    circle(GL_TRIANGLE_FAN, at, PROBE_MARKER_RADIUS, CIRCLE_STEPS);
    set_colour(HELP_PANEL_COLOUR);
    circle(GL_TRIANGLE_FAN, at, PROBE_MARKER_RADIUS / 2.0, CIRCLE_STEPS);
}

// ---- The triangle's areas.

// The three triangles the cursor Q makes with the edges: vertex i replaced by Q, the one that
// faces vertex i, its signed area the weight of vertex i times the whole.
void sub_triangle(int i, Point2 q, Point2 out[TRIANGLE_VERTICES])
{
    for (int k = 0; k < TRIANGLE_VERTICES; ++k) {
        out[k] = k == i ? q : g_triangle[k];
    }
}

bool area_weights(double weights[TRIANGLE_VERTICES])
{
    return current_view().probe && g_mode == MODE_BARYCENTRIC && g_triangle_count == TRIANGLE_VERTICES &&
           g_query.w == 1.0 && barycentric_weights(g_triangle, g_query, weights) != 0;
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
            line(ends[0], ends[1]);
        }
    }
    glEnd();
}

void lay_out_areas(TextLayout* layout)
{
    layout->areas = area_weights(layout->area_weights);
    if (!layout->areas) {
        return;
    }
    const double* weights = layout->area_weights;
    const Point2 q{g_query.x, g_query.y};
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        Point2 t[TRIANGLE_VERTICES];
        sub_triangle(i, q, t);
        weight_text(weights[i], layout->area_texts[i], sizeof layout->area_texts[i]);
        const Point2 centroid{(t[0].x + t[1].x + t[2].x) / 3.0, (t[0].y + t[1].y + t[2].y) / 3.0};
        const double half = text_width(layout->area_texts[i]) / 2.0;
        const Point2 places[] = {{centroid.x - half, centroid.y + TEXT_ASCENT / 2.0},
                                 {centroid.x - half, centroid.y + TEXT_ASCENT * 1.5},
                                 {centroid.x - half, centroid.y - TEXT_ASCENT / 2.0}};
        layout->area_labels[i] = place_text(layout->area_texts[i], TEXT_PANEL_PADDING, places, 3);
    }
}

void draw_areas(const TextLayout& layout)
{
    if (!layout.areas) {
        return;
    }
    const double* weights = layout.area_weights;
    const Point2 q{g_query.x, g_query.y};
    Point2 t[TRIANGLE_VERTICES];
    // The positive ones tinted (they tile the triangle when Q is inside), then the negative
    // ones over them, hatched.
    for (bool positive : {true, false}) {
        for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
            if ((weights[i] >= 0.0) != positive) {
                continue;
            }
            sub_triangle(i, q, t);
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
        if (weights[i] != 0.0) {
            set_colour(AREA_COLOURS[i]);
            weight_disc(g_triangle[i], weights[i]);
        }
    }
    dots_on_top(g_triangle, TRIANGLE_VERTICES, TRIANGLE_VERTEX_COLOUR);
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        if (layout.area_labels[i].shown) {
            draw_text_on_panel(layout.area_labels[i], layout.area_texts[i]);
        }
    }
}

}  // namespace

void prepare_probe()
{
    g_probe.on = probe_on_curve();
    if (!g_probe.on) {
        return;
    }
    g_probe.count = curve_segments(editor_polygon(), current_view().curve, g_probe.pieces);
    g_probe.u = probe_parameter();
    g_probe.at = curve_parameter(g_probe.u, g_probe.count);
    g_probe.marker = segment_point(g_probe.pieces[g_probe.at.piece], g_probe.at.t);
}

bool probe_marker(Point2* at)
{
    *at = g_probe.marker;
    return g_probe.on;
}

void lay_out_probe(TextLayout* layout)
{
    if (g_mode == MODE_BARYCENTRIC) {
        lay_out_areas(layout);
        return;
    }
    layout->probe = g_probe.on && curve_weights(editor_polygon(), current_view().curve, g_probe.u, &g_weights);
    if (!layout->probe) {
        return;
    }
    std::snprintf(layout->probe_text, sizeof layout->probe_text, "u = %.2f  (piece %d, t = %.2f)", g_probe.u,
                  g_probe.at.piece + 1, g_probe.at.t);
    // The points in full colour: the BASIS_IN_COLOUR with the largest weights' sizes here.
    int order[MAX_POINTS];
    for (int j = 0; j < g_point_count; ++j) {
        order[j] = j;
    }
    std::stable_sort(order, order + g_point_count,
                     [](int a, int b) { return std::fabs(g_weights.of_point[a]) > std::fabs(g_weights.of_point[b]); });
    for (int k = 0; k < g_point_count; ++k) {
        g_in_colour[order[k]] = k < BASIS_IN_COLOUR && g_weights.of_point[order[k]] != 0.0;
    }
    // The panel first, clear of the marker and every point; then the label beside the marker;
    // then the weights, the largest first, each beside its point where it finds room.
    layout->basis = place_panel(BASIS_PANEL_WIDTH, BASIS_PANEL_HEIGHT, BASIS_CORNERS, CORNERS);
    if (!layout->basis.shown) {
        layout->basis_note = place_note(BASIS_NO_ROOM);
    }
    compute_plot(g_probe.count);
    Point2 places[4];
    beside(g_probe.marker, WEIGHTS_OFFSET_X, WEIGHTS_OFFSET_Y, -WEIGHTS_OFFSET_X, layout->probe_text, places);
    layout->probe_label = place_text(layout->probe_text, TEXT_PANEL_PADDING, places, 4);
    for (int k = 0; k < g_point_count; ++k) {
        const int j = order[k];
        if (!shows_weight(g_weights.of_point[j])) {
            continue;
        }
        weight_text(g_weights.of_point[j], layout->weight_texts[j], sizeof layout->weight_texts[j]);
        const double reach = WEIGHT_DISC_RADIUS * std::sqrt(std::fabs(g_weights.of_point[j])) + 2.0;
        beside(g_points[j], reach, -reach, reach + TEXT_ASCENT, layout->weight_texts[j], places);
        layout->weight_labels[j] = place_text(layout->weight_texts[j], 0, places, 4);
    }
}

void draw_probe(const TextLayout& layout)
{
    if (g_mode == MODE_BARYCENTRIC) {
        draw_areas(layout);
        return;
    }
    if (!layout.probe) {
        return;
    }
    for (int j = 0; j < g_point_count; ++j) {
        if (g_weights.of_point[j] != 0.0) {
            set_colour(point_colour(j));
            weight_disc(g_points[j], g_weights.of_point[j]);
        }
    }
    dots_on_top(g_points, g_point_count, CONTROL_POINT_COLOUR);
    draw_construction(g_probe.pieces[g_probe.at.piece], g_probe.at.t);
    // What the hand-set tangents add: from the weighted points to the curve's point.
    if (!same_point(g_weights.hand, Point2{0.0, 0.0})) {
        set_colour(HAND_TANGENT_COLOUR);
        arrow(minus(g_weights.point, g_weights.hand), g_weights.point);
    }
    draw_marker(g_probe.marker);
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int j = 0; j < g_point_count; ++j) {
        if (layout.weight_labels[j].shown) {
            draw_text(layout.weight_labels[j].x, layout.weight_labels[j].y, layout.weight_texts[j]);
        }
    }
    if (layout.probe_label.shown) {
        draw_text_on_panel(layout.probe_label, layout.probe_text);
    }
    draw_basis_plot(layout);
}
