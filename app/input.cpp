// Mouse input and the mode menu: placing points and triangle vertices, picking the point
// under the cursor, dragging it, running the barycentric probe while the mouse moves, and
// switching modes. The handlers change the editor state; the frame renderer draws it.
//
// Controls:
//   left click        place a control point (or a triangle vertex in barycentric mode)
//   hover             select the point under the cursor (highlighted)
//   left/middle drag  move the selected point
//   right button      the mode menu
#include "app.h"

#include "../barycentric/barycentric.h"
#include "../explore/explore.h"
#include "../render/render.h"

#include "../platform/gl.h"

namespace {

bool is_left_press(int button, int state)
{
    return button == GLUT_LEFT_BUTTON && state == GLUT_DOWN;
}

void place_control_point(double x, double y)
{
    // A full array takes no more points; the click still renders a frame.
    if (g_point_count >= MAX_POINTS) {
        return;
    }
    g_points[g_point_count] = Point2{x, y};
    ++g_point_count;
}

void place_triangle_vertex(double x, double y)
{
    if (g_triangle_count >= TRIANGLE_VERTICES) {
        return;
    }
    g_triangle[g_triangle_count] = Point2{x, y};
    ++g_triangle_count;
}

bool selection_is_live()
{
    return g_selected >= 0 && g_selected < g_point_count;
}

// Selects the first point, in placing order, whose pick box holds the cursor.
// Returns false, with the selection dropped, when none does.
bool select_point_under_cursor(double x, double y)
{
    for (int i = 0; i < g_point_count; ++i) {
        if (point_in_pick_box(g_points[i], x, y)) {
            g_selected = i;
            return true;
        }
    }
    g_selected = NO_SELECTION;
    return false;
}

}  // namespace

bool point_in_pick_box(Point2 point, double x, double y)
{
    // The box is one row short at the top (the upper bound in y is strict), so it spans
    // 21 columns and 20 rows: rows P.y - 9 to P.y + 10.
    return point.x - PICK_HALF_SIZE <= x && x <= point.x + PICK_HALF_SIZE &&
           point.y - PICK_HALF_SIZE < y && y <= point.y + PICK_HALF_SIZE;
}

void on_menu(int value)
{
    // Choosing a mode discards nothing here: the next frame empties whatever the new mode
    // does not use, or performs the reset.
    switch (value) {
    case MODE_BARYCENTRIC:
    case MODE_HERMITE:
    case MODE_CLEAR:
        g_mode = value;
        glutPostRedisplay();
        break;
    default:
        break;
    }
}

void on_mouse_button(int button, int state, int x, int y)
{
    // The history records a drag, press to release, as one step.
    note_button(button, state);
    // A mode chosen from the menu takes effect on the data at the next frame, which may not
    // have been drawn yet; settling it first makes this click count in the new mode (after
    // "Clear" the new point is not wiped, after "Barycentric Coodinates" the vertex is
    // entered). The frame drawn below would do the same, so its picture is unchanged.
    apply_mode_to_data();
    // A press over a selected point places nothing: it starts a drag of that point.
    const bool places = is_left_press(button, state) && g_selected == NO_SELECTION;
    if (places && g_mode != MODE_BARYCENTRIC) {
        place_control_point(x, y);
    }
    if (places && g_mode == MODE_BARYCENTRIC) {
        place_triangle_vertex(x, y);
    }
    // Every button event, releases included, shows its result before the handler returns.
    on_display();
}

void on_drag(int x, int y)
{
    // No hover events arrive while a button is held, so the point selected when the
    // button went down keeps moving even after the cursor leaves its pick box.
    if (selection_is_live()) {
        g_points[g_selected] = Point2{static_cast<double>(x), static_cast<double>(y)};
    }
    glutPostRedisplay();
}

void on_hover(int x, int y)
{
    if (g_mode != MODE_BARYCENTRIC) {
        // Only a change of selection is drawn at once: the frame for a selection that
        // stands would repeat the picture already shown, and a fast mouse wiggled over a
        // point would queue one full frame per event. A miss leaves the old highlight on
        // screen until the next frame is drawn for another reason.
        const int before = g_selected;
        if (select_point_under_cursor(x, y) && g_selected != before) {
            on_display();
        }
        return;
    }
    if (g_triangle_count == TRIANGLE_VERTICES) {
        g_query = QueryPoint{static_cast<double>(x), static_cast<double>(y), 1.0};
        compute_barycentric();
    }
}

void on_menu_status(int status, int x, int y)
{
    // While the menu is open the toolkit reports no pointer movement, so when it closes
    // (an entry chosen or not) the pointer may have left the selected point. The selection
    // becomes what a hover there would give; a stale one would block the next click and let
    // a drag pull the old point across the window.
    if (status != GLUT_MENU_NOT_IN_USE || g_mode == MODE_BARYCENTRIC) {
        return;
    }
    const int before = g_selected;
    select_point_under_cursor(x, y);
    if (g_selected != before) {
        glutPostRedisplay();
    }
}
