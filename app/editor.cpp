// The editor: the state every callback shares, and the one set of operations that change it.
// Handlers, the frame renderer and the exploring keys call these operations; no other file
// assigns the state. Everything is statically initialised and lives for the whole run;
// nothing is saved.
#include "app.h"

int g_mode = MODE_NONE;
int g_selected = NO_SELECTION;
Point2 g_points[MAX_POINTS] = {};
HandTangent g_hand_tangents[MAX_POINTS] = {};
int g_point_count = 0;
Point2 g_triangle[TRIANGLE_VERTICES] = {};
int g_triangle_count = 0;
QueryPoint g_query = {0.0, 0.0, 0.0};
int g_window_width = INITIAL_WINDOW_WIDTH;
int g_window_height = INITIAL_WINDOW_HEIGHT;

namespace {

unsigned g_held_buttons = 0;          // bit b set while toolkit button b is down
bool g_picked_somewhere = false;      // a pick has been made since start-up
Point2 g_picked_at = {0.0, 0.0};      // where the last pick was made
EditorListener g_listener = nullptr;  // told when the data may have settled

constexpr int MAX_TRACKED_BUTTON = 31;  // buttons beyond the bit set are not tracked

unsigned button_bit(int button)
{
    return button >= 0 && button <= MAX_TRACKED_BUTTON ? 1u << button : 0u;
}

bool index_is_live(int index)
{
    return index >= 0 && index < g_point_count;
}

// The data has settled once no button is held and it follows the mode; a listener sees
// only such states, so a drag is one change and a pending reset is never kept as data.
void settled()
{
    if (g_listener != nullptr && g_held_buttons == 0 && !editor_mode_pending()) {
        g_listener();
    }
}

bool same_point(Point2 a, Point2 b)
{
    return a.x == b.x && a.y == b.y;
}

bool same_tangent(const HandTangent& a, const HandTangent& b)
{
    return a.set == b.set && (!a.set || same_point(a.tangent, b.tangent));
}

constexpr HandTangent NO_HAND_TANGENT = {false, {0.0, 0.0}};

}  // namespace

void clear_control_points()
{
    for (int i = 0; i < g_point_count; ++i) {
        g_points[i] = Point2{0.0, 0.0};
        g_hand_tangents[i] = NO_HAND_TANGENT;
    }
    g_point_count = 0;
    // A selection must never name a point that is gone: a stale one would block the
    // next placing click and let a drag write into the emptied array.
    g_selected = NO_SELECTION;
}

void clear_triangle()
{
    // The vertices stay as they are: nothing reads them while the count is 0, and each
    // is overwritten before the count covers it again.
    g_query = QueryPoint{0.0, 0.0, 0.0};
    g_triangle_count = 0;
}

bool editor_place_point(double x, double y)
{
    // A full array takes no more points.
    if (g_point_count >= MAX_POINTS) {
        return false;
    }
    g_points[g_point_count] = Point2{x, y};
    g_hand_tangents[g_point_count] = NO_HAND_TANGENT;
    ++g_point_count;
    settled();
    return true;
}

bool editor_place_vertex(double x, double y)
{
    if (g_triangle_count >= TRIANGLE_VERTICES) {
        return false;
    }
    g_triangle[g_triangle_count] = Point2{x, y};
    ++g_triangle_count;
    settled();
    return true;
}

bool editor_insert_point(int index, double x, double y)
{
    if (g_point_count >= MAX_POINTS || index < 0 || index > g_point_count) {
        return false;
    }
    for (int i = g_point_count; i > index; --i) {
        g_points[i] = g_points[i - 1];
        g_hand_tangents[i] = g_hand_tangents[i - 1];
    }
    g_points[index] = Point2{x, y};
    g_hand_tangents[index] = NO_HAND_TANGENT;
    ++g_point_count;
    // The selection named a place in the old order; the next hover picks again.
    g_selected = NO_SELECTION;
    settled();
    return true;
}

void editor_move_point(int index, double x, double y)
{
    if (index_is_live(index)) {
        g_points[index] = Point2{x, y};
        settled();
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
    }
    --g_point_count;
    g_points[g_point_count] = Point2{0.0, 0.0};
    g_hand_tangents[g_point_count] = NO_HAND_TANGENT;
    g_selected = NO_SELECTION;
    settled();
    return true;
}

void editor_set_tangent(int index, Point2 tangent)
{
    if (index_is_live(index)) {
        g_hand_tangents[index] = HandTangent{true, tangent};
        settled();
    }
}

bool editor_free_tangent(int index)
{
    if (!index_is_live(index) || !g_hand_tangents[index].set) {
        return false;
    }
    g_hand_tangents[index] = NO_HAND_TANGENT;
    settled();
    return true;
}

void editor_move_vertex(int index, double x, double y)
{
    if (index >= 0 && index < g_triangle_count) {
        g_triangle[index] = Point2{x, y};
        settled();
    }
}

void editor_choose_mode(int mode)
{
    g_mode = mode;
}

bool editor_mode_pending()
{
    if (g_mode == MODE_CLEAR) {
        return true;
    }
    if (g_mode == MODE_BARYCENTRIC) {
        return g_point_count != 0;
    }
    return g_triangle_count != 0;
}

int editor_follow_mode()
{
    int followed = FOLLOWED_NOTHING;
    if (g_mode == MODE_CLEAR) {
        clear_control_points();
        g_mode = MODE_NONE;
        clear_triangle();
        followed = FOLLOWED_RESET;
    } else if (g_mode == MODE_BARYCENTRIC) {
        if (g_point_count != 0) {
            clear_control_points();
            followed = FOLLOWED_DISCARDING_POINTS;
        }
    } else if (g_triangle_count != 0) {
        clear_triangle();
        followed = FOLLOWED_DISCARDING_TRIANGLE;
    }
    settled();
    return followed;
}

bool point_in_pick_box(Point2 point, double x, double y)
{
    // The box is one row short at the top (the upper bound in y is strict), so it spans
    // 21 columns and 20 rows: rows P.y - 9 to P.y + 10.
    return point.x - PICK_HALF_SIZE <= x && x <= point.x + PICK_HALF_SIZE &&
           point.y - PICK_HALF_SIZE < y && y <= point.y + PICK_HALF_SIZE;
}

bool editor_pick_at(double x, double y)
{
    g_picked_somewhere = true;
    g_picked_at = Point2{x, y};
    const int before = g_selected;
    g_selected = NO_SELECTION;
    for (int i = 0; i < g_point_count; ++i) {
        if (point_in_pick_box(g_points[i], x, y)) {
            g_selected = i;
            break;
        }
    }
    return g_selected != before;
}

void editor_pick_at_press(double x, double y)
{
    if (g_picked_somewhere && !same_point(g_picked_at, Point2{x, y})) {
        editor_pick_at(x, y);
    }
}

void editor_set_query(double x, double y)
{
    g_query = QueryPoint{x, y, 1.0};
}

void editor_set_window_size(int width, int height)
{
    g_window_width = width;
    g_window_height = height;
}

EditorData editor_snapshot()
{
    EditorData data{g_mode, {}, {}, g_point_count, {}, g_triangle_count};
    for (int i = 0; i < g_point_count; ++i) {
        data.points[i] = g_points[i];
        data.tangents[i] = g_hand_tangents[i];
    }
    for (int i = 0; i < g_triangle_count; ++i) {
        data.triangle[i] = g_triangle[i];
    }
    return data;
}

bool editor_holds(const EditorData& data)
{
    if (g_point_count != data.point_count || g_triangle_count != data.triangle_count) {
        return false;
    }
    for (int i = 0; i < data.point_count; ++i) {
        if (!same_point(g_points[i], data.points[i]) || !same_tangent(g_hand_tangents[i], data.tangents[i])) {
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

void editor_restore(const EditorData& data)
{
    g_mode = data.mode;
    for (int i = 0; i < MAX_POINTS; ++i) {
        g_points[i] = i < data.point_count ? data.points[i] : Point2{0.0, 0.0};
        g_hand_tangents[i] = i < data.point_count ? data.tangents[i] : NO_HAND_TANGENT;
    }
    g_point_count = data.point_count;
    for (int i = 0; i < data.triangle_count; ++i) {
        g_triangle[i] = data.triangle[i];
    }
    g_triangle_count = data.triangle_count;
    g_query = QueryPoint{0.0, 0.0, 0.0};
    // The selection may name a point the restored data lacks; the next hover picks again.
    g_selected = NO_SELECTION;
}

void editor_reset()
{
    g_mode = MODE_NONE;
    g_selected = NO_SELECTION;
    for (Point2& p : g_points) {
        p = Point2{0.0, 0.0};
    }
    for (HandTangent& t : g_hand_tangents) {
        t = NO_HAND_TANGENT;
    }
    g_point_count = 0;
    for (Point2& p : g_triangle) {
        p = Point2{0.0, 0.0};
    }
    g_triangle_count = 0;
    g_query = QueryPoint{0.0, 0.0, 0.0};
    g_window_width = INITIAL_WINDOW_WIDTH;
    g_window_height = INITIAL_WINDOW_HEIGHT;
    g_held_buttons = 0;
    g_picked_somewhere = false;
    g_picked_at = Point2{0.0, 0.0};
}

void editor_press(int button)
{
    g_held_buttons |= button_bit(button);
}

void editor_release(int button)
{
    const bool was_held = g_held_buttons != 0;
    g_held_buttons &= ~button_bit(button);
    if (was_held) {
        settled();
    }
}

void editor_release_all()
{
    const bool was_held = g_held_buttons != 0;
    g_held_buttons = 0;
    if (was_held) {
        settled();
    }
}

bool editor_holding()
{
    return g_held_buttons != 0;
}

void editor_listen(EditorListener listener)
{
    g_listener = listener;
}
