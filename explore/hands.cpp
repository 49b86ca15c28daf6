// The hand on the curve: dragging a tangent's handle end, Shift+click inserting a point on
// an edge of the polygon, the arrow keys nudging the picked point, dragging a triangle vertex.
// Every drag here works only while its overlay is on (t for the handles, b for the triangle);
// with no overlay on and no modifier held, each mouse hook takes nothing and the program's own
// handlers run. What the hand is doing is kept by the editor's interaction, not here.
#include "internal.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../render/render.h"
#include "../platform/page_call.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double INSERT_REACH = 6.0;  // pixels from an edge within which Shift+click inserts
constexpr double KNOT_REACH = 5.0;    // pixels from a knot's mark within which a press takes it
constexpr double KNOT_SNAP = 4.0;     // pixels from a neighbour within which a dragged knot joins it

HandleEnd g_hovered_handle = {-1, 0};  // the handle end under the pointer, shown picked
int g_hovered_vertex = -1;             // the triangle vertex under the pointer, shown picked

bool is_drag_button(int button)
{
    return button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON;
}

// Shift+left press away from every point: a new point between the two ends of the nearest
// edge within reach (the lower-numbered one where two are as near). True when the press was
// taken (a point inserted, or refused for want of room); elsewhere the press is a plain click.
bool insert_on_edge(int x, int y)
{
    const Point2 at{static_cast<double>(x), static_cast<double>(y)};
    int nearest = -1;
    double nearest_distance = 0.0;
    // A loop's closing edge, from the last point back to the first, is an edge like the others:
    // a point inserted there goes after the last.
    const int edges = curve_closed(editor_polygon()) ? g_point_count : g_point_count - 1;
    for (int i = 0; i < edges; ++i) {
        const double d = distance_to_segment(at, g_points[i], g_points[(i + 1) % g_point_count]);
        // Strictly nearer only: on a tie the lower-numbered edge keeps it.
        if (d <= INSERT_REACH && (nearest < 0 || d < nearest_distance)) {
            nearest = i;
            nearest_distance = d;
        }
    }
    if (nearest < 0) {
        return false;
    }
    editor_insert_point(nearest + 1, at.x, at.y);
    return true;
}

// One arrow step of a coordinate: `by` pixels toward the window's edge at most, and never the
// other way, even for a point a drag left outside the window.
double nudged(double v, int by, double last)
{
    if (by > 0) {
        return std::max(v, std::min(v + by, last));
    }
    if (by < 0) {
        return std::min(v, std::max(v + by, 0.0));
    }
    return v;
}

// The knot under (x, y) on the strip the last frame drew: a mark inside the range (the ends'
// knots stay), the last knot of its value, so a multiple knot is pulled apart from its right.
int knot_at(double x, double y)
{
    const KnotStrip& k = frame_scene().knot_strip;
    if (!k.shown || current_view().curve.family != FAMILY_NURBS || k.points != g_point_count || y < k.at.y ||
        y > k.at.y + KNOT_STRIP_HEIGHT) {
        return -1;
    }
    int best = -1;
    double nearest = KNOT_REACH;
    for (int i = k.degree + 1; i < k.points; ++i) {
        const double d = std::fabs(knot_strip_x(k, k.value[i]) - x);
        if (d <= nearest) {  // on a tie the later: a multiple knot's last
            best = i;
            nearest = d;
        }
    }
    return best;
}

// A knot dragged along the strip: kept between its neighbours, joining one it comes within
// KNOT_SNAP pixels of (its multiplicity up by one), where the knots take it.
void drag_knot(int index, double x)
{
    const KnotStrip& k = frame_scene().knot_strip;
    if (!k.shown || index <= 0 || index + 1 >= k.count) {
        return;
    }
    double knots[MAX_KNOTS];
    std::copy(k.value, k.value + k.count, knots);
    const double before = k.value[index - 1];
    const double after = k.value[index + 1];
    double v = std::clamp(knot_strip_value(k, x), before, after);
    if (std::fabs(knot_strip_x(k, v) - knot_strip_x(k, before)) <= KNOT_SNAP) {
        v = before;
    } else if (std::fabs(knot_strip_x(k, v) - knot_strip_x(k, after)) <= KNOT_SNAP) {
        v = after;
    }
    knots[index] = v;
    if (knot_fault(knots, k.count, k.points, k.degree) != nullptr) {
        // Onto a value that holds as many knots as it may: as near it as the strip shows apart.
        knots[index] = v == before ? knot_strip_value(k, knot_strip_x(k, before) + KNOT_SNAP + 1.0)
                                   : knot_strip_value(k, knot_strip_x(k, after) - KNOT_SNAP - 1.0);
    }
    editor_set_knots(knots, k.count);
}

bool take_press(int button, int x, int y)
{
    const bool control_points = g_mode == MODE_NONE || g_mode == MODE_HERMITE;
    const HandleEnd handle = handle_end_at(x, y);
    const int vertex = vertex_at(x, y);
    if (is_drag_button(button) && handle.point >= 0) {
        interaction_begin_drag(Drag{DRAG_HANDLE, handle.point, handle.side, button});
        return true;
    }
    if (is_drag_button(button) && vertex >= 0) {
        interaction_begin_drag(Drag{DRAG_VERTEX, vertex, 0, button});
        return true;
    }
    const int knot = knot_at(x, y);
    if (is_drag_button(button) && knot >= 0) {
        interaction_begin_drag(Drag{DRAG_KNOT, knot, 0, button});
        return true;
    }
    // The strip is no place for a point: a press there away from every knot does nothing.
    const KnotStrip& strip = frame_scene().knot_strip;
    if (strip.shown && current_view().curve.family == FAMILY_NURBS && x >= strip.at.x &&
        x <= strip.at.x + KNOT_STRIP_WIDTH && y >= strip.at.y && y <= strip.at.y + KNOT_STRIP_HEIGHT) {
        return true;
    }
    // An insert is a click: its release goes on to the program's handler, which draws it.
    return button == GLUT_LEFT_BUTTON && control_points && g_selected == NO_SELECTION &&
           (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0 && insert_on_edge(x, y);
}

bool on_hands_button(int button, int state, int x, int y)
{
    probe_settle();
    if (state == GLUT_DOWN) {
        forget_keeping_message();  // a write's message stands until the next key or button
    }
    const Drag drag = interaction_drag();
    if (state == GLUT_DOWN) {
        return drag.kind == DRAG_NOTHING && take_press(button, x, y);
    }
    if (drag.kind == DRAG_NOTHING || button != drag.button) {
        return false;
    }
    interaction_end_drag();
    return true;
}

bool on_hands_drag(int x, int y)
{
    const Drag drag = interaction_drag();
    const Point2 at{static_cast<double>(x), static_cast<double>(y)};
    if (drag.kind == DRAG_HANDLE && drag.index < g_point_count) {
        // The handle end sits at P + side T / 3, so the tangent that puts it under the hand:
        const Point2 p = g_points[drag.index];
        editor_set_tangent(drag.index, times(minus(at, p), 3.0 * drag.side));
    } else if (drag.kind == DRAG_VERTEX) {
        editor_move_vertex(drag.index, at.x, at.y);
    } else if (drag.kind == DRAG_KNOT) {
        drag_knot(drag.index, at.x);
    } else {
        if (current_view().status) {
            glutPostRedisplay();  // the pointer's place on the status line
        }
        return false;
    }
    glutPostRedisplay();
    return true;
}

void on_hands_hover(int x, int y)
{
    const HandleEnd handle = handle_end_at(x, y);
    const int vertex = vertex_at(x, y);
    const bool changed = handle.point != g_hovered_handle.point || handle.side != g_hovered_handle.side ||
                         vertex != g_hovered_vertex;
    g_hovered_handle = handle;
    g_hovered_vertex = vertex;
    if (changed || current_view().status) {
        glutPostRedisplay();
    }
    probe_follow(x, y);
}

}  // namespace

MouseHooks hands_mouse_hooks()
{
    return MouseHooks{on_hands_button, on_hands_drag, on_hands_hover};
}

void reset_hands()
{
    g_hovered_handle = HandleEnd{-1, 0};
    g_hovered_vertex = -1;
}

bool handles_draggable()
{
    const View view = current_view();
    return view.tangents && g_mode == MODE_HERMITE && view.curve.family == FAMILY_HERMITE && g_point_count > 1;
}

HandleEnd handle_end_at(double x, double y)
{
    if (!handles_draggable()) {
        return HandleEnd{-1, 0};
    }
    const CurveChoice curve = current_view().curve;
    for (int k = 0; k < g_point_count; ++k) {
        const Point2 t = curve_tangent(editor_polygon(), k, curve);
        for (int side : {-1, 1}) {
            if (point_in_pick_box(along(g_points[k], t, side / 3.0), x, y)) {
                return HandleEnd{k, side};
            }
        }
    }
    return HandleEnd{-1, 0};
}

int vertex_at(double x, double y)
{
    if (!current_view().barycentric || g_mode != MODE_BARYCENTRIC || g_triangle_count != TRIANGLE_VERTICES) {
        return -1;
    }
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        if (point_in_pick_box(g_triangle[i], x, y)) {
            return i;
        }
    }
    return -1;
}

HandleEnd picked_handle_end()
{
    const Drag drag = interaction_drag();
    if (drag.kind == DRAG_HANDLE) {
        return HandleEnd{drag.index, drag.side};
    }
    Point2 at{};
    return pointer_place(&at) ? handle_end_at(at.x, at.y) : HandleEnd{-1, 0};
}

int picked_vertex()
{
    const Drag drag = interaction_drag();
    if (drag.kind == DRAG_VERTEX) {
        return drag.index;
    }
    Point2 at{};
    return pointer_place(&at) ? vertex_at(at.x, at.y) : -1;
}

void nudge_picked_point(int dx, int dy)
{
    if (g_mode == MODE_BARYCENTRIC || g_selected < 0 || g_selected >= g_point_count) {
        return;
    }
    const Point2 p = g_points[g_selected];
    const double x = nudged(p.x, dx, static_cast<double>(std::max(g_window_width - 1, 0)));
    const double y = nudged(p.y, dy, static_cast<double>(std::max(g_window_height - 1, 0)));
    if (x != p.x || y != p.y) {
        editor_move_point(g_selected, x, y);
        glutPostRedisplay();
    }
}

PAGE_CALLABLE int spline_press_would_drag()
{
    const bool point = g_mode != MODE_BARYCENTRIC && g_selected >= 0 && g_selected < g_point_count;
    return point || picked_handle_end().point >= 0 || picked_vertex() >= 0 ? 1 : 0;
}

// ---- For a page that draws from the keyboard (its cross, Enter and the arrows).

PAGE_CALLABLE const char* spline_hand_text()
{
    static std::string text;
    const bool triangle = g_mode == MODE_BARYCENTRIC;
    nlohmann::ordered_json out = {{"mode", triangle ? "triangle" : "points"},
                                  {"count", triangle ? g_triangle_count : g_point_count},
                                  {"steps", {NUDGE_NEAR_STEP, NUDGE_FAR_STEP}}};
    const int vertex = picked_vertex();
    const bool point = !triangle && g_selected >= 0 && g_selected < g_point_count;
    if (point || vertex >= 0) {
        const Point2 at = point ? g_points[g_selected] : g_triangle[vertex];
        out["picked"] = {{"number", (point ? g_selected : vertex) + 1}, {"x", at.x}, {"y", at.y}};
    } else {
        out["picked"] = nullptr;
    }
    text = out.dump();
    return text.c_str();
}

// Lets go of what is picked, as a hover away from everything does.
PAGE_CALLABLE void spline_drop_pick()
{
    g_hovered_handle = HandleEnd{-1, 0};
    g_hovered_vertex = -1;
    constexpr double NOWHERE = -1e300;  // in no point's pick box, wherever the points are
    editor_pick_at(NOWHERE, NOWHERE);
    glutPostRedisplay();
}
