// The keyboard: one table binds each key to its action and to its line of help, the overlay
// switches and the tangent scale live here, and so does deleting the picked point.
//
// Keys:
//   h, F1           help                    t   tangents          s   curve samples
//   b               barycentric labels       Delete, Backspace     remove the picked point
//   u, Ctrl+Z       undo                    r, Ctrl+Y, Ctrl+Shift+Z   redo
// With Ctrl held only Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z act: the toolkit hands Ctrl+H over as a
// Backspace and Ctrl+8 as a Delete, which would otherwise delete a point by surprise.
//   [ ]             tangent scale down, up  Escape                overlays off, scale 1
#include "internal.h"

#include "../app/app.h"
#include "../platform/gl.h"
#include "../render/render.h"

namespace {

constexpr unsigned char KEY_BACKSPACE = 8;
constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_DELETE = 127;
constexpr unsigned char KEY_CTRL_Y = 25;  // what the toolkit hands over for Ctrl held with y
constexpr unsigned char KEY_CTRL_Z = 26;
constexpr int NOT_SPECIAL = 0;

// The tangent scales [ and ] step through; 1 is the program's own rule, 0.5 Catmull-Rom's.
constexpr double TANGENT_SCALES[] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
constexpr int UNIT_SCALE_INDEX = 4;
constexpr int SCALE_COUNT = sizeof TANGENT_SCALES / sizeof TANGENT_SCALES[0];

OverlayState g_overlays = {false, false, false, false};  // all off at start-up
int g_scale_index = UNIT_SCALE_INDEX;                     // index into TANGENT_SCALES

// Hands the scale to the curve, which the renderer and the overlays then draw.
void use_scale(int index)
{
    g_scale_index = index;
    set_curve_params(CurveParams{TANGENT_SCALES[index]});
}

void toggle(bool* overlay)
{
    *overlay = !*overlay;
    glutPostRedisplay();
}

void toggle_help() { toggle(&g_overlays.help); }
void toggle_tangents() { toggle(&g_overlays.tangents); }
void toggle_samples() { toggle(&g_overlays.samples); }
void toggle_barycentric() { toggle(&g_overlays.barycentric); }

void step_scale(int by)
{
    const int next = g_scale_index + by;
    if (next >= 0 && next < SCALE_COUNT) {
        use_scale(next);
        glutPostRedisplay();
    }
}

void scale_down() { step_scale(-1); }
void scale_up() { step_scale(1); }

void everything_off()
{
    g_overlays = OverlayState{false, false, false, false};
    use_scale(UNIT_SCALE_INDEX);
    glutPostRedisplay();
}

// Removes the point under the cursor; the points after it move up one place, so the
// polygon and the curve close up, and the selection goes with the point.
void delete_picked_point()
{
    if (editor_delete_point(g_selected)) {
        glutPostRedisplay();
    }
}

void undo()
{
    history_undo();
}

void redo()
{
    history_redo();
}

using KeyAction = void (*)();

// The modifiers a binding needs. Shift alone is not told apart (it makes the capitals).
constexpr int NO_CTRL = 0;
constexpr int CTRL = 1;
constexpr int CTRL_SHIFT = 2;

// Which of NO_CTRL, CTRL and CTRL_SHIFT the toolkit's modifier bits make.
int modifiers_held(int held)
{
    // A toolkit that cannot tell (a key handed over outside its own input events) answers
    // with a negative number: the key counts as pressed alone.
    if (held < 0 || (held & GLUT_ACTIVE_CTRL) == 0) {
        return NO_CTRL;
    }
    return (held & GLUT_ACTIVE_SHIFT) != 0 ? CTRL_SHIFT : CTRL;
}

struct KeyBinding {
    unsigned char key;  // an ordinary key, or 0
    int special;        // a special key (GLUT_KEY_...), or NOT_SPECIAL
    int with;           // NO_CTRL, CTRL or CTRL_SHIFT: the modifiers it needs
    KeyAction action;
    const char* name;   // the action's name, the same for every key bound to it
    const char* keys;   // how the help names the keys of this action (first binding only)
    const char* text;   // what the help says it does
};

const KeyBinding KEY_BINDINGS[] = {
    {'h', NOT_SPECIAL, NO_CTRL, toggle_help, "help", "h, F1", "this help"},
    {'H', NOT_SPECIAL, NO_CTRL, toggle_help, "help", nullptr, nullptr},
    {0, GLUT_KEY_F1, NO_CTRL, toggle_help, "help", nullptr, nullptr},
    {'t', NOT_SPECIAL, NO_CTRL, toggle_tangents, "tangents", "t", "tangents at the points: P - T/3 to P + T/3"},
    {'T', NOT_SPECIAL, NO_CTRL, toggle_tangents, "tangents", nullptr, nullptr},
    {'s', NOT_SPECIAL, NO_CTRL, toggle_samples, "samples", "s", "curve samples (every 10th), segment starts marked"},
    {'S', NOT_SPECIAL, NO_CTRL, toggle_samples, "samples", nullptr, nullptr},
    {'b', NOT_SPECIAL, NO_CTRL, toggle_barycentric, "barycentric", "b", "triangle: vertex numbers, edge lines, weights"},
    {'B', NOT_SPECIAL, NO_CTRL, toggle_barycentric, "barycentric", nullptr, nullptr},
    {KEY_DELETE, NOT_SPECIAL, NO_CTRL, delete_picked_point, "delete", "Delete, Backspace", "remove the picked point"},
    {KEY_BACKSPACE, NOT_SPECIAL, NO_CTRL, delete_picked_point, "delete", nullptr, nullptr},
    {'u', NOT_SPECIAL, NO_CTRL, undo, "undo", "u, Ctrl+Z", "undo (points, drags, deletions, Clear)"},
    {'U', NOT_SPECIAL, NO_CTRL, undo, "undo", nullptr, nullptr},
    {KEY_CTRL_Z, NOT_SPECIAL, CTRL, undo, "undo", nullptr, nullptr},
    {'r', NOT_SPECIAL, NO_CTRL, redo, "redo", "r, Ctrl+Y, Ctrl+Shift+Z", "redo"},
    {'R', NOT_SPECIAL, NO_CTRL, redo, "redo", nullptr, nullptr},
    {KEY_CTRL_Y, NOT_SPECIAL, CTRL, redo, "redo", nullptr, nullptr},
    {KEY_CTRL_Z, NOT_SPECIAL, CTRL_SHIFT, redo, "redo", nullptr, nullptr},
    {'[', NOT_SPECIAL, NO_CTRL, scale_down, "scale down", "[ and ]", "tangent scale down, up (0.5 is Catmull-Rom)"},
    {']', NOT_SPECIAL, NO_CTRL, scale_up, "scale up", nullptr, nullptr},
    {KEY_ESCAPE, NOT_SPECIAL, NO_CTRL, everything_off, "off", "Escape", "every overlay off, tangent scale 1"},
};
constexpr int KEY_BINDING_COUNT = sizeof KEY_BINDINGS / sizeof KEY_BINDINGS[0];

// The mouse comes first in the help, then the menu's entries as the menu itself has them,
// then every key of the table.
const HelpLine MOUSE_HELP[] = {
    {"left click", "place a point (a vertex in triangle mode)"},
    {"hover", "pick the point under the cursor"},
    {"left/middle drag", "move the picked point"},
    {"right button", "the menu:"},
};
constexpr int MOUSE_HELP_LINES = sizeof MOUSE_HELP / sizeof MOUSE_HELP[0];
constexpr int MENU_HELP_END = MOUSE_HELP_LINES + MODE_MENU_ENTRIES;

void run_binding(unsigned char key, int special, int modifiers)
{
    const int with = modifiers_held(modifiers);
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (binding.key == key && binding.special == special && binding.with == with) {
            binding.action();
            return;
        }
    }
}

}  // namespace

void register_exploring_keys()
{
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special_key);
    glutIgnoreKeyRepeat(1);
    set_frame_overlay(draw_overlays);
    editor_listen(history_checkpoint);
}

void on_key(unsigned char key, int x, int y)
{
    (void)x;  // the keys act on the state; the pointer's place is already known from hovering
    (void)y;
    if (key != 0) {
        press_key(key, NOT_SPECIAL, glutGetModifiers());
    }
}

void on_special_key(int key, int x, int y)
{
    (void)x;
    (void)y;
    if (key != NOT_SPECIAL) {
        press_key(0, key, glutGetModifiers());
    }
}

void press_key(unsigned char key, int special, int modifiers)
{
    run_binding(key, special, modifiers);
}

OverlayState overlay_state()
{
    return g_overlays;
}

void reset_exploring()
{
    g_overlays = OverlayState{false, false, false, false};
    use_scale(UNIT_SCALE_INDEX);
    reset_history();
}

int help_line_count()
{
    int count = MENU_HELP_END;
    for (const KeyBinding& binding : KEY_BINDINGS) {
        count += binding.keys != nullptr ? 1 : 0;
    }
    return count;
}

HelpLine help_line(int i)
{
    if (i < MOUSE_HELP_LINES) {
        return MOUSE_HELP[i];
    }
    if (i < MENU_HELP_END) {
        return HelpLine{"", MODE_MENU[i - MOUSE_HELP_LINES].label};
    }
    int at = MENU_HELP_END;
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (binding.keys != nullptr && at++ == i) {
            return HelpLine{binding.keys, binding.text};
        }
    }
    return HelpLine{"", ""};
}

int key_binding_count()
{
    return KEY_BINDING_COUNT;
}

KeyFact key_binding(int i)
{
    const KeyBinding& binding = KEY_BINDINGS[i];
    return KeyFact{binding.key, binding.special, binding.with == CTRL_SHIFT, binding.name};
}
