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
#include "../render/render.h"

#include "../platform/gl.h"
#include "../platform/platform.h"

namespace {


bool is_left_press(int button, int state)
{
    return button == GLUT_LEFT_BUTTON && state == GLUT_DOWN;
}

}  // namespace

void on_menu(int value)
{
    // The data follows the chosen mode at once (the editor empties whatever the new mode does
    // not use, or performs the reset), so a click or a key right behind the choice, before its
    // frame, already works on the data of the new mode.
    switch (value) {
    case MODE_BARYCENTRIC:
    case MODE_HERMITE:
    case MODE_CLEAR:
        editor_choose_mode(value);
        glutPostRedisplay();
        break;
    default:
        break;
    }
}

void on_mouse_button(int button, int state, int x, int y)
{
    interaction_pointer_at(x, y);
    // A button event is the toolkit's word on the buttons again: a drag no press announced is over.
    editor_end_unannounced_hold();
    const MouseHooks hooks = mouse_hooks();
    if (hooks.button != nullptr && hooks.button(button, state, x, y)) {
        on_display();
        return;
    }
    // From press to release a click or a drag is under way; the data settles at the release.
    if (state == GLUT_DOWN) {
        editor_press(button);
        // A press away from where the pick was made works on what is under it, as a hover
        // there would have picked: the window may have moved under the resting pointer.
        if (g_mode != MODE_BARYCENTRIC) {
            editor_pick_at_press(x, y);
        }
    }
    // A press over a selected point places nothing: it starts a drag of that point.
    const bool places = is_left_press(button, state) && g_selected == NO_SELECTION;
    if (places && g_mode != MODE_BARYCENTRIC) {
        editor_place_point(x, y);  // a full array takes no more; the frame is still drawn
    }
    if (places && g_mode == MODE_BARYCENTRIC) {
        editor_place_vertex(x, y);
    }
    if (state == GLUT_UP) {
        editor_release(button);
    }
    // Every button event, releases included, shows its result before the handler returns.
    on_display();
}

void on_drag(int x, int y)
{
    interaction_pointer_at(x, y);
    // Motion with a button held whose press never reached the program (the toolkit kept the
    // press that closed its menu) is still one drag: it holds the data until the release.
    if (!editor_holding()) {
        editor_hold_unannounced();
    }
    const MouseHooks hooks = mouse_hooks();
    if (hooks.drag != nullptr && hooks.drag(x, y)) {
        return;
    }
    // No hover events arrive while a button is held, so the point selected when the
    // button went down keeps moving even after the cursor leaves its pick box.
    editor_move_point(g_selected, x, y);  // a stale or empty selection moves nothing
    glutPostRedisplay();
}

void on_hover(int x, int y)
{
    interaction_pointer_at(x, y);
    editor_end_unannounced_hold();  // no button is held while the pointer hovers
    if (g_mode != MODE_BARYCENTRIC) {
        // Only a change of selection is drawn at once, a pick or a drop: the frame for a
        // selection that stands would repeat the picture already shown, and a fast mouse
        // wiggled over a point would queue one full frame per event. A drop is drawn too, so
        // no square stays on screen promising a pick a click there would not make.
        if (editor_pick_at(x, y)) {
            // With more input already waiting, the frame drawn now would be replaced before
            // it is seen: the toolkit draws it once the queue is empty. A fast mouse across
            // many points so never falls behind, and the picture after the last event is the
            // same.
            if (input_waiting()) {
                glutPostRedisplay();
            } else {
                on_display();
            }
        }
    } else if (g_triangle_count == TRIANGLE_VERTICES) {
        editor_set_query(x, y);
        compute_barycentric();
    }
    const MouseHooks hooks = mouse_hooks();
    if (hooks.hover != nullptr) {
        hooks.hover(x, y);
    }
}

void on_menu_status(int status, int x, int y)
{
    // While the menu is open the toolkit reports no pointer movement, so when it closes
    // (an entry chosen or not) the pointer may have left the selected point. The selection
    // becomes what a hover there would give; a stale one would block the next click and let
    // a drag pull the old point across the window.
    if (status == GLUT_MENU_IN_USE) {
        // The menu takes the pointer, and with it any release of a button held when it
        // opened: every click, hold and drag under way ends here, and the data as it stands
        // settles.
        interaction_menu_opened();
        settle_opened_menu(menu_open);
        return;
    }
    if (status != GLUT_MENU_NOT_IN_USE) {
        return;
    }
    interaction_menu_closed();
    settle_closed_menu(menu_open);
    interaction_pointer_at(x, y);
    if (g_mode == MODE_BARYCENTRIC) {
        return;
    }
    if (editor_pick_at(x, y)) {
        glutPostRedisplay();
    }
}
