// The drawing: the mode, the control points with their hand-set tangents, the triangle, and
// the one set of operations that change them; the window's size. Handlers, the keys and
// undo call these operations; no other file assigns the state. Each change tells the
// interaction what it means for the hand (a pick or a query that no longer holds, a refused
// click) and that the data may have settled; the interaction never calls back here.
// Everything is statically initialised and lives for the whole run.
#include "internal.h"

#include <algorithm>
#include <cmath>

int g_mode = MODE_NONE;
Point2 g_points[MAX_POINTS] = {};
HandTangent g_hand_tangents[MAX_POINTS] = {};
int g_point_count = 0;
Point2 g_triangle[TRIANGLE_VERTICES] = {};
int g_triangle_count = 0;
bool g_closed = false;  // the control polygon is a loop: the last point joined to the first
bool g_weighted = false;          // the points' weights are g_weights; otherwise all 1
double g_weights[MAX_POINTS] = {};
int g_degree = DEFAULT_DEGREE;    // the B-spline's degree as asked
int g_knot_count = 0;             // its knots; 0: the clamped uniform ones
double g_knots[MAX_KNOTS] = {};
int g_window_width = INITIAL_WINDOW_WIDTH;
int g_window_height = INITIAL_WINDOW_HEIGHT;

namespace {

bool index_is_live(int index)
{
    return index >= 0 && index < g_point_count;
}

bool same_tangent(const HandTangent& a, const HandTangent& b)
{
    return a.set == b.set && (!a.set || same_point(a.tangent, b.tangent));
}


// Points placed, inserted or deleted, or the polygon closed: custom knots fit no longer.
void knots_to_default()
{
    g_knot_count = 0;
}

void shift_weights_up(int from)
{
    for (int i = g_point_count; i > from; --i) {
        g_weights[i] = g_weights[i - 1];
    }
    g_weights[from] = 1.0;
}

}  // namespace

ControlPolygon editor_polygon()
{
    return ControlPolygon{g_points, g_hand_tangents, g_point_count, g_closed, g_weighted ? g_weights : nullptr,
                          g_degree, g_knot_count > 0 ? g_knots : nullptr};
}

ControlPolygon drawing_polygon(const Drawing& d)
{
    return ControlPolygon{d.points, d.tangents, d.point_count, d.closed, d.weighted ? d.weights : nullptr, d.degree,
                          d.knot_count > 0 ? d.knots : nullptr};
}


void clear_control_points()
{
    for (int i = 0; i < g_point_count; ++i) {
        g_points[i] = Point2{0.0, 0.0};
        g_hand_tangents[i] = NO_HAND_TANGENT;
    }
    g_point_count = 0;
    g_closed = false;  // a loop of no points: the next points start an open polygon
    g_weighted = false;
    g_degree = DEFAULT_DEGREE;
    knots_to_default();
    // A selection must never name a point that is gone: a stale one would block the
    // next placing click and let a drag write into the emptied array.
    interaction_drop_pick();
}

void clear_triangle()
{
    // The vertices stay as they are: nothing reads them while the count is 0, and each
    // is overwritten before the count covers it again.
    interaction_forget_query();
    g_triangle_count = 0;
}

bool editor_place_point(double x, double y)
{
    // A full array takes no more points.
    if (g_point_count >= MAX_POINTS) {
        interaction_refuse_click();
        return false;
    }
    g_points[g_point_count] = Point2{x, y};
    g_hand_tangents[g_point_count] = NO_HAND_TANGENT;
    g_weights[g_point_count] = 1.0;
    ++g_point_count;
    knots_to_default();
    editor_settled();
    return true;
}

bool editor_place_vertex(double x, double y)
{
    if (g_triangle_count >= TRIANGLE_VERTICES) {
        return false;
    }
    g_triangle[g_triangle_count] = Point2{x, y};
    ++g_triangle_count;
    editor_settled();
    return true;
}

bool editor_insert_point(int index, double x, double y)
{
    if (index < 0 || index > g_point_count) {
        return false;
    }
    if (g_point_count >= MAX_POINTS) {
        interaction_refuse_click();
        return false;
    }
    for (int i = g_point_count; i > index; --i) {
        g_points[i] = g_points[i - 1];
        g_hand_tangents[i] = g_hand_tangents[i - 1];
    }
    shift_weights_up(index);
    g_points[index] = Point2{x, y};
    g_hand_tangents[index] = NO_HAND_TANGENT;
    ++g_point_count;
    knots_to_default();
    // The selection named a place in the old order; the next hover picks again.
    interaction_drop_pick();
    editor_settled();
    return true;
}

void editor_move_point(int index, double x, double y)
{
    if (index_is_live(index)) {
        g_points[index] = Point2{x, y};
        editor_settled();
    }
}

bool editor_delete_point(int index)
{
    if (g_mode == MODE_BARYCENTRIC || !index_is_live(index)) {
        return false;
    }
    for (int i = index; i + 1 < g_point_count; ++i) {
        g_points[i] = g_points[i + 1];
        g_hand_tangents[i] = g_hand_tangents[i + 1];
        g_weights[i] = g_weights[i + 1];
    }
    --g_point_count;
    knots_to_default();
    g_points[g_point_count] = Point2{0.0, 0.0};
    g_hand_tangents[g_point_count] = NO_HAND_TANGENT;
    interaction_drop_pick();
    editor_settled();
    return true;
}

void editor_set_tangent(int index, Point2 tangent)
{
    if (index_is_live(index)) {
        g_hand_tangents[index] = HandTangent{true, tangent};
        editor_settled();
    }
}

bool editor_free_tangent(int index)
{
    if (!index_is_live(index) || !g_hand_tangents[index].set) {
        return false;
    }
    g_hand_tangents[index] = NO_HAND_TANGENT;
    editor_settled();
    return true;
}

void editor_move_vertex(int index, double x, double y)
{
    if (index >= 0 && index < g_triangle_count) {
        g_triangle[index] = Point2{x, y};
        editor_settled();
    }
}

void editor_choose_mode(int mode)
{
    g_mode = mode;
    if (g_mode == MODE_CLEAR) {
        clear_control_points();
        g_mode = MODE_NONE;
        clear_triangle();
    } else if (g_mode == MODE_BARYCENTRIC) {
        if (g_point_count != 0) {
            clear_control_points();
        }
    } else if (g_triangle_count != 0) {
        clear_triangle();
    }
    editor_settled();
}

bool editor_closed()
{
    return g_closed;
}

bool editor_set_closed(bool closed)
{
    if (g_mode == MODE_BARYCENTRIC || closed == g_closed) {
        return false;  // the triangle has no polygon to close
    }
    g_closed = closed;
    knots_to_default();
    editor_settled();
    return true;
}

void editor_set_window_size(int width, int height)
{
    g_window_width = width;
    g_window_height = height;
}

bool window_too_large_to_present()
{
    return static_cast<long long>(g_window_width) * g_window_height > MAX_FRAME_PIXELS;
}

Drawing editor_drawing()
{
    Drawing data{g_mode, {}, {}, g_point_count, {}, g_triangle_count, g_closed};
    for (int i = 0; i < g_point_count; ++i) {
        data.points[i] = g_points[i];
        data.tangents[i] = g_hand_tangents[i];
        data.weights[i] = g_weighted ? g_weights[i] : 1.0;
    }
    data.weighted = g_weighted;
    data.degree = g_degree;
    data.knot_count = g_knot_count;
    std::copy(g_knots, g_knots + g_knot_count, data.knots);
    for (int i = 0; i < g_triangle_count; ++i) {
        data.triangle[i] = g_triangle[i];
    }
    return data;
}

bool editor_holds(const Drawing& data)
{
    if (g_point_count != data.point_count || g_triangle_count != data.triangle_count || g_closed != data.closed ||
        g_weighted != data.weighted || g_degree != data.degree || g_knot_count != data.knot_count ||
        !std::equal(g_knots, g_knots + g_knot_count, data.knots)) {
        return false;
    }
    for (int i = 0; i < data.point_count; ++i) {
        if (!same_point(g_points[i], data.points[i]) || !same_tangent(g_hand_tangents[i], data.tangents[i]) ||
            (g_weighted && g_weights[i] != data.weights[i])) {
            return false;
        }
    }
    for (int i = 0; i < data.triangle_count; ++i) {
        if (!same_point(g_triangle[i], data.triangle[i])) {
            return false;
        }
    }
    return true;
}

void editor_replace_drawing(const Drawing& data)
{
    g_mode = data.mode;
    for (int i = 0; i < MAX_POINTS; ++i) {
        g_points[i] = i < data.point_count ? data.points[i] : Point2{0.0, 0.0};
        g_hand_tangents[i] = i < data.point_count ? data.tangents[i] : NO_HAND_TANGENT;
    }
    g_point_count = data.point_count;
    g_closed = data.closed;
    g_weighted = data.weighted;
    for (int i = 0; i < MAX_POINTS; ++i) {
        g_weights[i] = i < data.point_count && data.weighted ? data.weights[i] : 1.0;
    }
    g_degree = data.degree;
    g_knot_count = data.knot_count;
    std::copy(data.knots, data.knots + data.knot_count, g_knots);
    for (int i = 0; i < data.triangle_count; ++i) {
        g_triangle[i] = data.triangle[i];
    }
    g_triangle_count = data.triangle_count;
    // The selection may name a point the restored data lacks; the next hover picks again.
    interaction_forget_query();
    interaction_drop_pick();
}

void editor_load_drawing(const Drawing& data)
{
    editor_replace_drawing(data);
    editor_settled();
}

void editor_reset()
{
    g_mode = MODE_NONE;
    for (Point2& p : g_points) {
        p = Point2{0.0, 0.0};
    }
    for (HandTangent& t : g_hand_tangents) {
        t = NO_HAND_TANGENT;
    }
    g_point_count = 0;
    g_closed = false;
    g_weighted = false;
    g_degree = DEFAULT_DEGREE;
    g_knot_count = 0;
    for (Point2& p : g_triangle) {
        p = Point2{0.0, 0.0};
    }
    g_triangle_count = 0;
    g_window_width = INITIAL_WINDOW_WIDTH;
    g_window_height = INITIAL_WINDOW_HEIGHT;
    reset_view();
    reset_interaction();
}

double editor_weight(int index)
{
    return index_is_live(index) && g_weighted ? g_weights[index] : 1.0;
}

bool editor_set_weight(int index, double weight)
{
    if (!index_is_live(index) || !(weight > 0.0) || !std::isfinite(weight) || weight == editor_weight(index)) {
        return false;
    }
    if (!g_weighted) {
        std::fill(g_weights, g_weights + MAX_POINTS, 1.0);
        g_weighted = true;
    }
    g_weights[index] = weight;
    editor_settled();
    return true;
}

int editor_degree()
{
    return g_degree;
}

bool editor_set_degree(int degree)
{
    if (degree < 1 || degree > MAX_DEGREE || degree == g_degree) {
        return false;
    }
    // Knots of the old degree are one too few or too many now: kept where they still make a
    // knot vector once the last is dropped or repeated, otherwise made anew.
    if (g_knot_count > 0) {
        double knots[MAX_KNOTS] = {};
        const int count = std::min(g_point_count + degree + 1, MAX_KNOTS);
        for (int i = 0; i < count; ++i) {
            knots[i] = g_knots[std::min(i, g_knot_count - 1)];
        }
        if (knot_fault(knots, count, g_point_count, degree) == nullptr) {
            std::copy(knots, knots + count, g_knots);
            g_knot_count = count;
        } else {
            knots_to_default();
        }
    }
    g_degree = degree;
    editor_settled();
    return true;
}

bool editor_set_knots(const double* knots, int count)
{
    const int degree = bspline_degree(g_degree, g_point_count);
    if (count != 0 && (degree == 0 || knot_fault(knots, count, g_point_count, degree) != nullptr)) {
        return false;
    }
    if (count == g_knot_count && std::equal(knots, knots + count, g_knots)) {
        return false;
    }
    std::copy(knots, knots + count, g_knots);
    g_knot_count = count;
    editor_settled();
    return true;
}

namespace {

// Points and weights made anew (a knot inserted, a degree raised: the same curve through more
// points), each point's hand-set tangent let go.
void take_points_and_weights(const Point2* points, const double* weights, int count)
{
    g_point_count = count;
    for (int i = 0; i < count; ++i) {
        g_points[i] = points[i];
        g_hand_tangents[i] = NO_HAND_TANGENT;
        g_weights[i] = weights[i];
    }
    g_weighted = std::any_of(weights, weights + count, [](double w) { return w != 1.0; });
}

}  // namespace

bool editor_insert_knot(double x)
{
    Point2 points[MAX_POINTS + 1];
    double weights[MAX_POINTS + 1];
    double knots[MAX_KNOTS + 1];
    const ControlPolygon polygon = editor_polygon();
    const BSpline spline = polygon_bspline(polygon);
    if (g_mode == MODE_BARYCENTRIC || !insert_knot(spline, x, points, weights, knots)) {
        return false;
    }
    const int degree = bspline_degree(g_degree, g_point_count);
    take_points_and_weights(points, weights, g_point_count + 1);
    g_knot_count = g_point_count + degree + 1;
    std::copy(knots, knots + g_knot_count, g_knots);
    g_degree = degree;
    interaction_drop_pick();
    editor_settled();
    return true;
}

bool editor_elevate_bezier()
{
    Point2 points[MAX_POINTS + 1];
    double weights[MAX_POINTS + 1];
    if (g_mode == MODE_BARYCENTRIC || g_closed ||
        !elevate_bezier(g_points, g_weighted ? g_weights : nullptr, g_point_count, points, weights)) {
        return false;
    }
    take_points_and_weights(points, weights, g_point_count + 1);
    knots_to_default();
    interaction_drop_pick();
    editor_settled();
    return true;
}
