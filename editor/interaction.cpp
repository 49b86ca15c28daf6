// The interaction: what the hand is doing, kept in one place for the mouse handlers and the
// exploring layer alike. The pointer's last place, the pick (g_selected, and where it was
// made), the query point of the barycentric probe, the buttons held (and so when the data has
// settled, which the listener is told), a placing click refused, the drag under way and who
// holds it, whether the menu is open, and the layer's mouse hooks. The menu's opening ends all
// of it at once (interaction_end). The drawing tells this file what its changes mean for the
// hand; nothing here calls the drawing.
#include "internal.h"

int g_selected = NO_SELECTION;
QueryPoint g_query = {0.0, 0.0, 0.0};

namespace {

// Bit b of g_held_buttons is set while toolkit button b is down; the highest bit stands for a
// hold no press announced.
constexpr int MAX_TRACKED_BUTTON = 30;  // buttons beyond the bit set are not tracked
constexpr unsigned UNANNOUNCED_HOLD = 1u << 31;

unsigned g_held_buttons = 0;
bool g_pointer_known = false;          // a mouse event has been seen
Point2 g_pointer = {0.0, 0.0};          // where the last one was, window pixels
bool g_picked_here = false;            // the pick was made where the pointer is, and it stayed
Drag g_drag = NO_DRAG;                 // what a taken press is dragging
bool g_menu_open = false;              // between the menu's opening and its closing
Layer g_layer = {nullptr, {nullptr, nullptr, nullptr}, nullptr, nullptr, nullptr};  // none by default
bool g_refused = false;                // the last placing click found every place taken

unsigned button_bit(int button)
{
    return button >= 0 && button <= MAX_TRACKED_BUTTON ? 1u << button : 0u;
}

// Drops the given holds; the data settles when that was the last one.
void release_bits(unsigned bits)
{
    const bool was_held = g_held_buttons != 0;
    g_held_buttons &= ~bits;
    if (was_held && g_held_buttons == 0) {
        editor_settled();
    }
}

}  // namespace

// The data has settled once no button is held; a listener sees only such states, so a drag is
// one change.
void editor_settled()
{
    if (g_layer.on_settled != nullptr && !editor_holding()) {
        g_layer.on_settled();
    }
}

void interaction_drop_pick()
{
    g_selected = NO_SELECTION;
}

void interaction_forget_query()
{
    g_query = QueryPoint{0.0, 0.0, 0.0};
}

void interaction_refuse_click()
{
    g_refused = true;
}

bool editor_click_refused()
{
    return g_refused && g_point_count >= MAX_POINTS && g_mode != MODE_BARYCENTRIC;
}

bool point_in_pick_box(Point2 point, double x, double y)
{
    // The box is one row short at the top (the upper bound in y is strict), so it spans
    // 21 columns and 20 rows: rows P.y - 9 to P.y + 10.
    return point.x - PICK_HALF_SIZE <= x && x <= point.x + PICK_HALF_SIZE &&
           point.y - PICK_HALF_SIZE < y && y <= point.y + PICK_HALF_SIZE;
}

void interaction_pointer_at(int x, int y)
{
    const Point2 at{static_cast<double>(x), static_cast<double>(y)};
    if (!g_pointer_known || !same_point(at, g_pointer)) {
        g_picked_here = false;  // the pick, if any, was made somewhere else
    }
    g_pointer_known = true;
    g_pointer = at;
}

bool pointer_place(Point2* at)
{
    *at = g_pointer;
    return g_pointer_known;
}

bool editor_pick_at(double x, double y)
{
    g_picked_here = g_pointer_known && same_point(g_pointer, Point2{x, y});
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
    if (!g_picked_here || !same_point(g_pointer, Point2{x, y})) {
        editor_pick_at(x, y);
    }
}

void editor_set_query(double x, double y)
{
    g_query = QueryPoint{x, y, 1.0};
}

void editor_press(int button)
{
    g_held_buttons |= button_bit(button);
    g_refused = false;  // a press starts a new click
}

void editor_release(int button)
{
    release_bits(button_bit(button));
}

bool editor_holding()
{
    return g_held_buttons != 0;
}

void editor_hold_unannounced()
{
    g_held_buttons |= UNANNOUNCED_HOLD;
}

void editor_end_unannounced_hold()
{
    release_bits(UNANNOUNCED_HOLD);
}

void interaction_begin_drag(Drag drag)
{
    g_drag = drag;
    editor_press(drag.button);
}

Drag interaction_drag()
{
    return g_drag;
}

void interaction_end_drag()
{
    const int button = g_drag.button;
    g_drag = NO_DRAG;
    editor_release(button);
}

void interaction_end()
{
    g_drag = NO_DRAG;
    release_bits(~0u);
}

void interaction_menu_opened()
{
    g_menu_open = true;
    interaction_end();
}

void interaction_menu_closed()
{
    g_menu_open = false;
}

bool menu_open()
{
    return g_menu_open;
}

MouseHooks mouse_hooks()
{
    return g_layer.mouse;
}

void register_layer(const Layer& layer)
{
    g_layer = layer;
}

const Layer& layer()
{
    return g_layer;
}

void reset_interaction()
{
    g_selected = NO_SELECTION;
    g_query = QueryPoint{0.0, 0.0, 0.0};
    g_refused = false;
    g_held_buttons = 0;
    g_pointer_known = false;
    g_pointer = Point2{0.0, 0.0};
    g_picked_here = false;
    g_drag = NO_DRAG;
    g_menu_open = false;
}
