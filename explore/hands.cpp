// The hand on the curve: dragging a tangent's handle end, Shift+click inserting a point on
// an edge of the polygon, the arrow keys nudging the picked point, dragging a triangle vertex,
// and what the status line reads (the pointer's place, a click refused). Every drag here
// works only while its overlay is on (t for the handles, b for the triangle); with no overlay
// on and no modifier held, each mouse hook takes nothing and the program's own handlers run.
#include "internal.h"

#include "../app/app.h"
#include "../barycentric/barycentric.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double INSERT_REACH = 6.0;  // pixels from an edge within which Shift+click inserts
constexpr int NO_BUTTON = -1;

// What a held button is dragging, if the press was taken here.
enum Dragging { DRAGGING_NOTHING, DRAGGING_HANDLE, DRAGGING_VERTEX };

Dragging g_dragging = DRAGGING_NOTHING;
int g_drag_button = NO_BUTTON;  // the button whose press was taken here, until its release
HandleEnd g_drag_handle = {-1, 0};
int g_drag_vertex = -1;
HandleEnd g_hovered_handle = {-1, 0};  // the handle end under the pointer, shown picked
int g_hovered_vertex = -1;             // the triangle vertex under the pointer, shown picked
bool g_pointer_known = false;
Point2 g_pointer = {0.0, 0.0};
bool g_refused = false;  // the last placing click found every place taken

bool is_drag_button(int button)
{
    return button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON;
}

double distance_to_segment(Point2 p, Point2 a, Point2 b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 == 0.0 ? 0.0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void note_pointer(int x, int y)
{
    g_pointer_known = true;
    g_pointer = Point2{static_cast<double>(x), static_cast<double>(y)};
}

// Shift+left press away from every point: a new point between the two ends of the first
// edge (in placing order) within reach. True when the press was taken (a point inserted, or
// refused for want of room); elsewhere the press is a plain click.
bool insert_on_edge(int x, int y)
{
    const Point2 at{static_cast<double>(x), static_cast<double>(y)};
    for (int i = 0; i + 1 < g_point_count; ++i) {
        if (distance_to_segment(at, g_points[i], g_points[i + 1]) <= INSERT_REACH) {
            g_refused = !editor_insert_point(i + 1, at.x, at.y);
            return true;
        }
    }
    return false;
}

bool take_press(int button, int x, int y)
{
    const bool control_points = g_mode == MODE_NONE || g_mode == MODE_HERMITE;
    const HandleEnd handle = handle_end_at(x, y);
    const int vertex = vertex_at(x, y);
    if (is_drag_button(button) && handle.point >= 0) {
        g_dragging = DRAGGING_HANDLE;
        g_drag_handle = handle;
    } else if (is_drag_button(button) && vertex >= 0) {
        g_dragging = DRAGGING_VERTEX;
        g_drag_vertex = vertex;
    } else if (button == GLUT_LEFT_BUTTON && control_points && g_selected == NO_SELECTION &&
               (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0 && insert_on_edge(x, y)) {
        g_drag_button = button;  // its release is taken too
        return true;
    } else {
        if (button == GLUT_LEFT_BUTTON && control_points) {
            // A placing click (none picked) when every place is taken places nothing: say so.
            g_refused = g_selected == NO_SELECTION && g_point_count >= MAX_POINTS;
        }
        return false;
    }
    g_drag_button = button;
    editor_press(button);  // a drag is one change, settled at the release
    return true;
}

bool on_hands_button(int button, int state, int x, int y)
{
    note_pointer(x, y);
    if (state == GLUT_DOWN) {
        return g_drag_button == NO_BUTTON && take_press(button, x, y);
    }
    if (button != g_drag_button) {
        return false;
    }
    const bool dragged = g_dragging != DRAGGING_NOTHING;
    g_dragging = DRAGGING_NOTHING;
    g_drag_button = NO_BUTTON;
    if (dragged) {
        editor_release(button);
    }
    return true;
}

bool on_hands_drag(int x, int y)
{
    note_pointer(x, y);
    const Point2 at{static_cast<double>(x), static_cast<double>(y)};
    if (g_dragging == DRAGGING_HANDLE && g_drag_handle.point < g_point_count) {
        // The handle end sits at P + side T / 3, so the tangent that puts it under the hand:
        const Point2 p = g_points[g_drag_handle.point];
        const double side = g_drag_handle.side;
        editor_set_tangent(g_drag_handle.point, Point2{3.0 * side * (at.x - p.x), 3.0 * side * (at.y - p.y)});
    } else if (g_dragging == DRAGGING_VERTEX) {
        editor_move_vertex(g_drag_vertex, at.x, at.y);
    } else {
        if (overlay_state().status) {
            glutPostRedisplay();  // the pointer's place on the status line
        }
        return false;
    }
    glutPostRedisplay();
    return true;
}

void on_hands_hover(int x, int y)
{
    note_pointer(x, y);
    const HandleEnd handle = handle_end_at(x, y);
    const int vertex = vertex_at(x, y);
    const bool changed = handle.point != g_hovered_handle.point || handle.side != g_hovered_handle.side ||
                         vertex != g_hovered_vertex;
    g_hovered_handle = handle;
    g_hovered_vertex = vertex;
    if (changed || overlay_state().status) {
        glutPostRedisplay();
    }
}

}  // namespace

void register_hands()
{
    set_mouse_hooks(MouseHooks{on_hands_button, on_hands_drag, on_hands_hover});
}

void reset_hands()
{
    g_dragging = DRAGGING_NOTHING;
    g_drag_button = NO_BUTTON;
    g_hovered_handle = HandleEnd{-1, 0};
    g_hovered_vertex = -1;
    g_pointer_known = false;
    g_pointer = Point2{0.0, 0.0};
    g_refused = false;
}

bool handles_draggable()
{
    return overlay_state().tangents && g_mode == MODE_HERMITE && curve_params().family == FAMILY_HERMITE &&
           g_point_count > 1;
}

HandleEnd handle_end_at(double x, double y)
{
    if (!handles_draggable()) {
        return HandleEnd{-1, 0};
    }
    const CurveParams curve = curve_params();
    for (int k = 0; k < g_point_count; ++k) {
        const Point2 t = curve_tangent(g_points, g_point_count, k, curve);
        for (int side : {-1, 1}) {
            const Point2 end{g_points[k].x + side * t.x / 3.0, g_points[k].y + side * t.y / 3.0};
            if (point_in_pick_box(end, x, y)) {
                return HandleEnd{k, side};
            }
        }
    }
    return HandleEnd{-1, 0};
}

int vertex_at(double x, double y)
{
    if (!overlay_state().barycentric || g_mode != MODE_BARYCENTRIC || g_triangle_count != TRIANGLE_VERTICES) {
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
    return g_dragging == DRAGGING_HANDLE ? g_drag_handle : handle_end_at(g_pointer.x, g_pointer.y);
}

int picked_vertex()
{
    return g_dragging == DRAGGING_VERTEX ? g_drag_vertex : vertex_at(g_pointer.x, g_pointer.y);
}

bool pointer_place(Point2* at)
{
    *at = g_pointer;
    return g_pointer_known;
}

bool click_refused()
{
    return g_refused && g_point_count >= MAX_POINTS && g_mode != MODE_BARYCENTRIC;
}

void nudge_picked_point(int dx, int dy)
{
    if (g_mode == MODE_BARYCENTRIC || g_selected < 0 || g_selected >= g_point_count) {
        return;
    }
    const Point2 p = g_points[g_selected];
    const double x = std::clamp(p.x + dx, 0.0, static_cast<double>(std::max(g_window_width - 1, 0)));
    const double y = std::clamp(p.y + dy, 0.0, static_cast<double>(std::max(g_window_height - 1, 0)));
    if (x != p.x || y != p.y) {
        editor_move_point(g_selected, x, y);
        glutPostRedisplay();
    }
}
