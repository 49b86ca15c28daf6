// The keyboard: one table (KEY_BINDINGS, below) binds each key to its action and to its line
// of help, and it is the one list of the keys: the help, the page's buttons and the tests' key
// names are made from it, and docs/MANUAL.md and the manual page are checked against it. The
// keys change the view (the editor's, one value) and, through the editor's operations, the
// drawing.
//
// With Ctrl held only the table's Ctrl keys act: the toolkit hands Ctrl+H over as a Backspace
// and Ctrl+8 as a Delete, which would otherwise delete a point by surprise. Deleting a step
// takes both Ctrl and Shift, so no key pressed by a slip of the hand does it.
#include "internal.h"

#include "../document/document.h"
#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../platform/keys.h"
#include "../render/render.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned char KEY_CTRL_E = ctrl_key('e');  // what the toolkit hands over for Ctrl held with e
constexpr unsigned char KEY_CTRL_S = ctrl_key('s');
constexpr unsigned char KEY_CTRL_Y = ctrl_key('y');
constexpr unsigned char KEY_CTRL_Z = ctrl_key('z');
constexpr unsigned char KEY_CTRL_N = ctrl_key('n');
constexpr unsigned char KEY_CTRL_P = ctrl_key('p');
constexpr unsigned char KEY_CTRL_K = ctrl_key('k');
constexpr unsigned char KEY_CTRL_T = ctrl_key('t');
constexpr int NOT_SPECIAL = 0;

// The tangent scales [ and ] step through; 1 is the program's own rule, 0.5 Catmull-Rom's.
constexpr double TANGENT_SCALES[] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

// Hands the view, changed, back to its owner, and shows it.
void change_view(const View& view)
{
    set_view(view);
    glutPostRedisplay();
}

void choose_family(int family)
{
    View view = current_view();
    view.curve.family = static_cast<CurveFamily>(family);
    change_view(view);
}

bool family_chosen(int family)
{
    return current_view().curve.family == family;
}

void toggle(bool View::*overlay)
{
    View view = current_view();
    view.*overlay = !(view.*overlay);
    change_view(view);
}

// A switch of the view's table, by its place there. Switched on, the probe starts where the
// pointer rests, as a hover there would put it, and follows the pointer again though a number
// had put it somewhere.
void toggle_switch(int index)
{
    const ViewSwitch& s = VIEW_SWITCHES[index];
    // h closes the help whichever of its pages shows.
    if (s.field == &View::help && current_view().words) {
        View view = current_view();
        view.help = false;
        view.words = false;
        change_view(view);
        return;
    }
    toggle(s.field);
    if (s.field != &View::probe || !current_view().probe) {
        return;
    }
    probe_follow_pointer();
    Point2 at{};
    if (pointer_place(&at)) {
        probe_follow(static_cast<int>(at.x), static_cast<int>(at.y));
    }
}

bool switch_on(int index)
{
    return current_view().*(VIEW_SWITCHES[index].field);
}

constexpr int switch_index(bool View::*field)
{
    for (int i = 0; i < VIEW_SWITCH_COUNT; ++i) {
        if (VIEW_SWITCHES[i].field == field) {
            return i;
        }
    }
    return -1;
}
constexpr int HELP_SWITCH = switch_index(&View::help);
static_assert(HELP_SWITCH >= 0, "the help is a switch of the view");
constexpr int WORDS_SWITCH = switch_index(&View::words);
static_assert(WORDS_SWITCH >= 0, "the help's words are a switch of the view");

bool probe_is_moving(int) { return probe_moving(); }

// The probe's steps: the argument is how many samples (SAMPLES_PER_SEGMENT to a piece).
void step_probe(int samples)
{
    probe_step(static_cast<double>(samples) / SAMPLES_PER_SEGMENT);
}

void start_or_stop_probe(int)
{
    probe_start_or_stop();
}

void type_u(int)
{
    start_typing_u();
}

// c: the polygon a loop, and every curve with it; again, open.
void toggle_closed(int)
{
    if (editor_set_closed(!editor_closed())) {
        glutPostRedisplay();
    }
}

bool closed_on(int) { return editor_closed(); }

// The next scale of the table up (by +1) or down (by -1) from the one in force, whatever it is.
void step_scale(int by)
{
    View view = current_view();
    const double now = view.curve.tangent_scale;
    bool found = false;
    double next = now;
    for (double scale : TANGENT_SCALES) {
        const bool beyond = by > 0 ? scale > now : scale < now;
        const bool nearer = !found || (by > 0 ? scale < next : scale > next);
        if (beyond && nearer) {
            next = scale;
            found = true;
        }
    }
    if (found) {
        view.curve.tangent_scale = next;
        change_view(view);
    }
}

void scale_down(int) { step_scale(-1); }
void scale_up(int) { step_scale(1); }

// Back to the program's own picture: every overlay off, the Hermite curve at its own scale. The
// probe's place stays where it was, for the step and for the probe switched on again.
void everything_off(int)
{
    View view = DEFAULT_VIEW;
    view.probe_u = current_view().probe_u;
    view.probe_held = current_view().probe_held;
    change_view(view);
}

// Removes the point under the cursor; the points after it move up one place, so the
// polygon and the curve close up, and the selection goes with the point.
void delete_picked_point(int)
{
    if (editor_delete_point(g_selected)) {
        glutPostRedisplay();
    }
}

// The arrow keys: the argument is the step, one of the NUDGE_ values.
constexpr int NUDGE_LEFT = 0;
constexpr int NUDGE_RIGHT = 1;
constexpr int NUDGE_UP = 2;
constexpr int NUDGE_DOWN = 3;
constexpr int NUDGE_FAR = 4;  // added to the direction: ten pixels rather than one

void nudge(int argument)
{
    const int step = argument >= NUDGE_FAR ? NUDGE_FAR_STEP : NUDGE_NEAR_STEP;
    const int direction = argument % NUDGE_FAR;
    const int dx = direction == NUDGE_LEFT ? -step : direction == NUDGE_RIGHT ? step : 0;
    const int dy = direction == NUDGE_UP ? -step : direction == NUDGE_DOWN ? step : 0;
    nudge_picked_point(dx, dy);
}

// Gives the picked point back the tangent its neighbours make.
void free_picked_tangent(int)
{
    if (editor_free_tangent(g_selected)) {
        glutPostRedisplay();
    }
}

// The Bezier curve's and the B-spline's own keys act where that family is drawn, and say so
// elsewhere rather than change what no curve on screen shows.
bool family_drawn(CurveFamily a, CurveFamily b, const char* why)
{
    const CurveFamily family = current_view().curve.family;
    if (g_mode == MODE_HERMITE && (family == a || family == b)) {
        return true;
    }
    show_message(why);
    return false;
}

constexpr double WEIGHT_STEP = 1.25;  // = and - multiply and divide the picked point's weight by it

void step_degree(int by)
{
    if (family_drawn(FAMILY_NURBS, FAMILY_NURBS, "{ and } set the degree of the B-spline on knots (7)")) {
        const int now = bspline_degree(editor_degree(), g_point_count);
        // Up to what the points allow: a degree above it would draw the same curve.
        if (editor_set_degree(std::clamp(now + by, 1, std::max(1, bspline_degree(MAX_DEGREE, g_point_count))))) {
            glutPostRedisplay();
        }
    }
}

void scale_weight(int by)
{
    if (!family_drawn(FAMILY_BEZIER, FAMILY_NURBS, "= and - weigh a point of the Bezier curve (6) or the B-spline (7)")) {
        return;
    }
    if (g_selected == NO_SELECTION) {
        show_message("= and - weigh the picked point: hover over one");
        return;
    }
    const double w = editor_weight(g_selected);
    if (editor_set_weight(g_selected, by > 0 ? w * WEIGHT_STEP : w / WEIGHT_STEP)) {
        glutPostRedisplay();
    }
}

// *: the picked point's weight typed exactly, as g types u.
void type_weight(int)
{
    if (!family_drawn(FAMILY_BEZIER, FAMILY_NURBS, "* types a weight of the Bezier curve (6) or the B-spline (7)")) {
        return;
    }
    if (g_selected == NO_SELECTION) {
        show_message("* types the picked point's weight: hover over one");
        return;
    }
    start_typing_weight(g_selected);
}

void elevate_degree(int)
{
    if (family_drawn(FAMILY_BEZIER, FAMILY_BEZIER, "e raises the degree of the Bezier curve (6)")) {
        if (!editor_elevate_bezier()) {
            show_message("e: the Bezier curve is open and of degree 6 at most (7 points)");
        }
        glutPostRedisplay();
    }
}

// ;: the knots' next preset: clamped and uniform (the default), uniform and floating (the curve
// off its end points), every interior knot repeated degree times (the curve as Bezier pieces,
// where the points make whole pieces), round again.
void next_knot_preset(int)
{
    if (!family_drawn(FAMILY_NURBS, FAMILY_NURBS, "; sets the knots of the B-spline on knots (7)")) {
        return;
    }
    const Drawing d = editor_drawing();
    const int degree = bspline_degree(d.degree, d.point_count);
    if (degree == 0 || d.closed) {
        show_message("; : the B-spline's knots need two points and an open polygon");
        return;
    }
    double floating[MAX_KNOTS];
    double pieces[MAX_KNOTS];
    const int count = floating_uniform_knots(d.point_count, degree, floating);
    const bool is_floating = d.knot_count == count && std::equal(floating, floating + count, d.knots);
    const bool bezier = bezier_knots(d.point_count, degree, pieces);
    if (d.knot_count == 0) {
        editor_set_knots(floating, count);
        show_message("knots uniform and floating");
    } else if (is_floating && bezier) {
        editor_set_knots(pieces, count);
        show_message("knots: every interior one degree times, the curve as Bezier pieces");
    } else {
        editor_set_knots(nullptr, 0);
        show_message("knots clamped and uniform");
    }
    glutPostRedisplay();
}

// n: a knot where the probe stands, in the knots (u is piece + t; each piece a knot span).
void insert_knot_at_probe(int)
{
    if (!family_drawn(FAMILY_NURBS, FAMILY_NURBS, "n inserts a knot into the B-spline on knots (7)")) {
        return;
    }
    const double x = bspline_knot_at(polygon_bspline(editor_polygon()), probe_parameter());
    if (!editor_insert_knot(x)) {
        show_message("n: no knot there (open curve, inside its range, fewer than degree knots at one place)");
    }
    glutPostRedisplay();
}

void save(int)
{
    save_drawing_to_file();
}

void export_picture(int)
{
    export_picture_to_file();
}

// Undo and redo work within the step shown and, beneath its changes, on the lesson's last change
// of steps: the one history holds both.
void undo(int)
{
    history_undo();
}

void redo(int)
{
    history_redo();
}

// The lesson's steps: the argument is +1 for the next, -1 for the previous.
void go_to_step(int by)
{
    show_step(lesson_step_shown() + by);
}

void new_step(int)
{
    std::string why;
    if (!add_step(&why)) {
        show_message(why.c_str());
    }
}

void remove_step(int)
{
    delete_step();
}

void handout(int)
{
    write_handout_to_file();
}

void type_caption(int)
{
    start_typing_caption();
}

void type_title(int)
{
    start_typing_title();
}

// What a key does, handed the binding's argument (the family, for the keys that choose one).
using KeyAction = void (*)(int argument);
// Whether the help marks the binding's line as on (or chosen), handed the same argument.
using KeyShown = bool (*)(int argument);

// The modifiers a binding needs. Shift alone is told apart only for special keys (on the
// others it makes the capitals, which have bindings of their own).
constexpr int NO_CTRL = 0;
constexpr int CTRL = 1;
constexpr int CTRL_SHIFT = 2;
constexpr int SHIFT = 3;

// Which of NO_CTRL, CTRL, CTRL_SHIFT and SHIFT the toolkit's modifier bits make.
int modifiers_held(int held, bool special)
{
    // A toolkit that cannot tell (a key handed over outside its own input events) answers
    // with a negative number: the key counts as pressed alone.
    if (held < 0) {
        return NO_CTRL;
    }
    const bool shift = (held & GLUT_ACTIVE_SHIFT) != 0;
    if ((held & GLUT_ACTIVE_CTRL) == 0) {
        return shift && special ? SHIFT : NO_CTRL;
    }
    return shift ? CTRL_SHIFT : CTRL;
}

struct KeyBinding {
    unsigned char key;  // an ordinary key, or 0
    int special;        // a special key (GLUT_KEY_...), or NOT_SPECIAL
    int with;           // NO_CTRL, CTRL or CTRL_SHIFT: the modifiers it needs
    KeyAction action;
    int argument;       // handed to the action: the family a family key chooses, else 0
    const char* name;   // the action's name, the same for every key bound to it
    const char* keys;   // how the help names the keys of this action (first binding only)
    const char* text;   // what the help says it does: a format, given `numbers` below
    KeyShown shown;     // when the help marks the line, or nullptr: never
    // The numbers the help text names, from the constants they are (none for most lines).
    int numbers[2] = {0, 0};
};

constexpr char ON[] = "(on)";
constexpr char CHOSEN[] = "(chosen)";

// The keys beside the view's switches, which come first (below).
constexpr KeyBinding OTHER_BINDINGS[] = {
    {0, GLUT_KEY_F1, NO_CTRL, toggle_switch, HELP_SWITCH, "help", nullptr, nullptr, nullptr},
    {',', NOT_SPECIAL, NO_CTRL, step_probe, -1, "probe back", ", . < > g", "probe back, on: 1/%d, a piece; g: type u",
     nullptr, {SAMPLES_PER_SEGMENT, 0}},
    {'.', NOT_SPECIAL, NO_CTRL, step_probe, 1, "probe on", nullptr, nullptr, nullptr},
    {'<', NOT_SPECIAL, NO_CTRL, step_probe, -SAMPLES_PER_SEGMENT, "probe a piece back", nullptr, nullptr, nullptr},
    {'>', NOT_SPECIAL, NO_CTRL, step_probe, SAMPLES_PER_SEGMENT, "probe a piece on", nullptr, nullptr, nullptr},
    {'g', NOT_SPECIAL, NO_CTRL, type_u, 0, "type u", nullptr, nullptr, nullptr},
    {' ', NOT_SPECIAL, NO_CTRL, start_or_stop_probe, 0, "probe moving", "Space", "set the probe moving, stop it",
     probe_is_moving},
    {'c', NOT_SPECIAL, NO_CTRL, toggle_closed, 0, "closed", "c", "close the polygon and every curve, open it", closed_on},
    {'C', NOT_SPECIAL, NO_CTRL, toggle_closed, 0, "closed", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_LEFT, NO_CTRL, nudge, NUDGE_LEFT, "nudge", "arrows", "move the picked point %d px (Shift: %d)", nullptr,
     {NUDGE_NEAR_STEP, NUDGE_FAR_STEP}},
    {0, GLUT_KEY_RIGHT, NO_CTRL, nudge, NUDGE_RIGHT, "nudge", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_UP, NO_CTRL, nudge, NUDGE_UP, "nudge", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_DOWN, NO_CTRL, nudge, NUDGE_DOWN, "nudge", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_LEFT, SHIFT, nudge, NUDGE_FAR + NUDGE_LEFT, "nudge far", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_RIGHT, SHIFT, nudge, NUDGE_FAR + NUDGE_RIGHT, "nudge far", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_UP, SHIFT, nudge, NUDGE_FAR + NUDGE_UP, "nudge far", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_DOWN, SHIFT, nudge, NUDGE_FAR + NUDGE_DOWN, "nudge far", nullptr, nullptr, nullptr},
    {KEY_DELETE, NOT_SPECIAL, NO_CTRL, delete_picked_point, 0, "delete", "Delete, Backspace", "remove the picked point", nullptr},
    {KEY_BACKSPACE, NOT_SPECIAL, NO_CTRL, delete_picked_point, 0, "delete", nullptr, nullptr, nullptr},
    {'u', NOT_SPECIAL, NO_CTRL, undo, 0, "undo", "u, r, Ctrl+Z, Ctrl+Y", "undo, redo (points, drags, steps, Clear)", nullptr},
    {'U', NOT_SPECIAL, NO_CTRL, undo, 0, "undo", nullptr, nullptr, nullptr},
    {KEY_CTRL_Z, NOT_SPECIAL, CTRL, undo, 0, "undo", nullptr, nullptr, nullptr},
    {'r', NOT_SPECIAL, NO_CTRL, redo, 0, "redo", nullptr, nullptr, nullptr},
    {'R', NOT_SPECIAL, NO_CTRL, redo, 0, "redo", nullptr, nullptr, nullptr},
    {KEY_CTRL_Y, NOT_SPECIAL, CTRL, redo, 0, "redo", nullptr, nullptr, nullptr},
    {KEY_CTRL_Z, NOT_SPECIAL, CTRL_SHIFT, redo, 0, "redo", nullptr, nullptr, nullptr},
    {KEY_CTRL_S, NOT_SPECIAL, CTRL, save, 0, "save", "Ctrl+S, Ctrl+E, Ctrl+P", "save; the picture (SVG); the handout", nullptr},
    {KEY_CTRL_E, NOT_SPECIAL, CTRL, export_picture, 0, "export", nullptr, nullptr, nullptr},
    {KEY_CTRL_P, NOT_SPECIAL, CTRL, handout, 0, "handout", nullptr, nullptr, nullptr},
    {0, GLUT_KEY_PAGE_DOWN, NO_CTRL, go_to_step, 1, "next step", "PgDn, PgUp, Ctrl+N",
     "step on, back; a new step (Ctrl+Shift+Del deletes)", nullptr},
    {0, GLUT_KEY_PAGE_UP, NO_CTRL, go_to_step, -1, "previous step", nullptr, nullptr, nullptr},
    {KEY_CTRL_N, NOT_SPECIAL, CTRL, new_step, 0, "new step", nullptr, nullptr, nullptr},
    {KEY_DELETE, NOT_SPECIAL, CTRL_SHIFT, remove_step, 0, "delete step", nullptr, nullptr, nullptr},
    {KEY_CTRL_K, NOT_SPECIAL, CTRL, type_caption, 0, "type caption", "Ctrl+K, Ctrl+T", "type the step's caption, the title",
     nullptr},
    {KEY_CTRL_T, NOT_SPECIAL, CTRL, type_title, 0, "type title", nullptr, nullptr, nullptr},
    {KEY_BACKSPACE, NOT_SPECIAL, CTRL_SHIFT, remove_step, 0, "delete step", nullptr, nullptr, nullptr},
    {'0', NOT_SPECIAL, NO_CTRL, free_picked_tangent, 0, "free tangent", "0 [ ]", "own tangent again; tangent scale down, up",
     nullptr},
    {'[', NOT_SPECIAL, NO_CTRL, scale_down, 0, "scale down", nullptr, nullptr, nullptr},
    {']', NOT_SPECIAL, NO_CTRL, scale_up, 0, "scale up", nullptr, nullptr, nullptr},
    {'{', NOT_SPECIAL, NO_CTRL, step_degree, -1, "degree down", "{ } ;", "B-spline: degree down, up; ; the knots' preset",
     nullptr},
    {'}', NOT_SPECIAL, NO_CTRL, step_degree, 1, "degree up", nullptr, nullptr, nullptr},
    {';', NOT_SPECIAL, NO_CTRL, next_knot_preset, 0, "knots preset", nullptr, nullptr, nullptr},
    {'=', NOT_SPECIAL, NO_CTRL, scale_weight, 1, "weight up", "= - * e n",
     "weight x1.25, /1.25, typed; e degree up; n knot at u", nullptr},
    {'-', NOT_SPECIAL, NO_CTRL, scale_weight, -1, "weight down", nullptr, nullptr, nullptr},
    {'*', NOT_SPECIAL, NO_CTRL, type_weight, 0, "type weight", nullptr, nullptr, nullptr},
    {'e', NOT_SPECIAL, NO_CTRL, elevate_degree, 0, "raise degree", nullptr, nullptr, nullptr},
    {'n', NOT_SPECIAL, NO_CTRL, insert_knot_at_probe, 0, "insert knot", nullptr, nullptr, nullptr},
    {KEY_ESCAPE, NOT_SPECIAL, NO_CTRL, everything_off, 0, "off", "Escape", "all off: Hermite curve at scale 1", nullptr},
};
constexpr int OTHER_BINDING_COUNT = sizeof OTHER_BINDINGS / sizeof OTHER_BINDINGS[0];

constexpr bool letter(char key)
{
    return key >= 'a' && key <= 'z';
}

// The switches bound to a letter, which binds its capital too.
constexpr int lettered_switches()
{
    int count = 0;
    for (const ViewSwitch& s : VIEW_SWITCHES) {
        count += letter(s.key) ? 1 : 0;
    }
    return count;
}
constexpr int KEY_BINDING_COUNT = VIEW_SWITCH_COUNT + lettered_switches() + CURVE_FAMILIES + OTHER_BINDING_COUNT;

// Every key: each switch of the view's table with its key (and a letter's capital), each
// family of the families' table with its number, then the others.
struct KeyTable {
    KeyBinding at[KEY_BINDING_COUNT];
};

constexpr KeyTable make_key_table()
{
    KeyTable table{};
    int n = 0;
    for (int i = 0; i < VIEW_SWITCH_COUNT; ++i) {
        const ViewSwitch& s = VIEW_SWITCHES[i];
        const auto key = static_cast<unsigned char>(s.key);
        const auto capital = static_cast<unsigned char>(s.key - 'a' + 'A');
        // The help's pages are never marked on: they are on whenever their lines are seen.
        const KeyShown shown = i == HELP_SWITCH || i == WORDS_SWITCH ? nullptr : switch_on;
        table.at[n++] = KeyBinding{key, NOT_SPECIAL, NO_CTRL, toggle_switch, i, s.action, s.keys, s.help, shown, {s.number, 0}};
        if (letter(s.key)) {
            table.at[n++] = KeyBinding{capital, NOT_SPECIAL, NO_CTRL, toggle_switch, i, s.action, nullptr, nullptr, nullptr};
        }
    }
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        const FamilyFacts& family = FAMILIES[f];
        const auto key = static_cast<unsigned char>(family.key[0]);
        table.at[n++] = KeyBinding{key, NOT_SPECIAL, NO_CTRL, choose_family, f, family.action, family.key, family.help, family_chosen};
    }
    for (const KeyBinding& binding : OTHER_BINDINGS) {
        table.at[n++] = binding;
    }
    return table;
}
constexpr KeyTable KEY_TABLE = make_key_table();
constexpr const KeyBinding (&KEY_BINDINGS)[KEY_BINDING_COUNT] = KEY_TABLE.at;


// The mouse comes first in the help, then the menu's entries as the menu itself has them,
// then every key of the table.
const HelpLine MOUSE_HELP[] = {
    {"click, Shift+click", "place a point (a vertex); on an edge: insert", nullptr, false},
    {"hover, drag", "pick the point; drag it, a handle (t), a vertex (b)", nullptr, false},
    {"right button", "the menu:", nullptr, false},
};
constexpr int MOUSE_HELP_LINES = sizeof MOUSE_HELP / sizeof MOUSE_HELP[0];
// The menu's first entry stands on the right button's line, after "the menu:"; the others on
// the line below.
constexpr int MENU_HELP_END = MOUSE_HELP_LINES + (MODE_MENU_ENTRIES > 1 ? 1 : 0);

static_assert(MENU_HELP_END + KEY_BINDING_COUNT <= HELP_LINES_MAX, "the scene has room for every line of help");

// The actions that change the drawing. While a button is held the hand is at work on it (a
// drag may hold the picked point's handle, or the point itself), so they wait for its release.
bool changes_drawing(KeyAction action)
{
    return action == delete_picked_point || action == nudge || action == free_picked_tangent || action == undo ||
           action == redo || action == toggle_closed || action == go_to_step || action == new_step ||
           action == remove_step || action == handout || action == step_degree || action == scale_weight ||
           action == elevate_degree || action == insert_knot_at_probe || action == next_knot_preset ||
           action == type_weight;
}

void run_binding(unsigned char key, int special, int modifiers)
{
    const int with = modifiers_held(modifiers, special != NOT_SPECIAL);
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (binding.key == key && binding.special == special && binding.with == with) {
            if (!(editor_holding() && changes_drawing(binding.action))) {
                binding.action(binding.argument);
            }
            return;
        }
    }
}

}  // namespace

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
    probe_settle();  // a key acts on the probe where the pointer last put it
    forget_keeping_message();
    if (typing_u()) {
        type_u_key(key, special);  // while u is typed every key is the typing's
        return;
    }
    if (typing_words()) {
        type_words_key(key, special);  // and while words are typed
        return;
    }
    run_binding(key, special, modifiers);
}

void reset_exploring()
{
    reset_typing_u();
    reset_typing_words();
    forget_lesson();
    everything_off(0);
    reset_probe();
    reset_history();
    reset_hands();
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
    HelpLine line{"", "", nullptr, false};
    if (i < MOUSE_HELP_LINES) {
        line.keys = MOUSE_HELP[i].keys;
        const bool menu = i + 1 == MOUSE_HELP_LINES;
        std::snprintf(line.text, sizeof line.text, "%s%s%s", MOUSE_HELP[i].text, menu ? " " : "", menu ? MODE_MENU[0].label : "");
        return line;
    }
    if (i < MENU_HELP_END) {
        for (int entry = 1; entry < MODE_MENU_ENTRIES; ++entry) {
            const size_t at = std::strlen(line.text);
            std::snprintf(line.text + at, sizeof line.text - at, "%s%s", entry > 1 ? ", " : "", MODE_MENU[entry].label);
        }
        return line;
    }
    int at = MENU_HELP_END;
    for (const KeyBinding& binding : KEY_BINDINGS) {
        if (binding.keys != nullptr && at++ == i) {
            line.keys = binding.keys;
            line.mark = binding.shown == nullptr ? nullptr : binding.action == choose_family ? CHOSEN : ON;
            line.marked = line.mark != nullptr && binding.shown(binding.argument);
            std::snprintf(line.text, sizeof line.text, binding.text, binding.numbers[0], binding.numbers[1]);
            return line;
        }
    }
    return line;
}

int key_binding_count()
{
    return KEY_BINDING_COUNT;
}

// The bindings that are the first of their action, in the table's order: one button each.
bool first_of_its_action(int i)
{
    for (int k = 0; k < i; ++k) {
        if (std::strcmp(KEY_BINDINGS[k].name, KEY_BINDINGS[i].name) == 0) {
            return false;
        }
    }
    return true;
}

int key_button_count()
{
    int count = 0;
    for (int i = 0; i < KEY_BINDING_COUNT; ++i) {
        count += first_of_its_action(i) ? 1 : 0;
    }
    return count;
}

// Whether binding i's line of help speaks of other actions too (", . and < >" of four, "[ and
// ]" of two): the bindings after it that have no line of their own are described by it.
// (A binding of an action that came before, F1 for the help, belongs to that action's line.)
bool line_shared(int i)
{
    for (int k = i + 1; k < KEY_BINDING_COUNT && KEY_BINDINGS[k].keys == nullptr; ++k) {
        if (std::strcmp(KEY_BINDINGS[k].name, KEY_BINDINGS[i].name) != 0 && first_of_its_action(k)) {
            return true;
        }
    }
    return false;
}

// How a button names a key of its own: its character, with Ctrl (and Shift) where it needs them,
// or the key's name.
void key_label(const KeyBinding& b, char* out, size_t size)
{
    const char* held = b.with == CTRL_SHIFT ? "Ctrl+Shift+" : b.with == CTRL ? "Ctrl+" : "";
    if (b.special == GLUT_KEY_PAGE_DOWN || b.special == GLUT_KEY_PAGE_UP) {
        std::snprintf(out, size, "%s", b.special == GLUT_KEY_PAGE_DOWN ? "PgDn" : "PgUp");
    } else if (b.key == KEY_DELETE || b.key == KEY_BACKSPACE) {
        std::snprintf(out, size, "%s%s", held, b.key == KEY_DELETE ? "Del" : "Backspace");
    } else if (b.with == CTRL || b.with == CTRL_SHIFT) {
        std::snprintf(out, size, "%s%c", held, 'A' + b.key - 1);
    } else {
        std::snprintf(out, size, "%c", b.key);
    }
}

// The job a key's action does, which names the page's group of controls it stands in: the
// curve (its family, closing it, its degree, knots, weights and tangents), what to show, the
// probe, the lesson's steps, and undoing and the points.
const char* key_group(const KeyBinding& b)
{
    if (b.action == toggle_switch) {
        return VIEW_SWITCHES[b.argument].field == &View::probe ? "probe" : "show";
    }
    if (b.action == step_probe || b.action == start_or_stop_probe || b.action == type_u) {
        return "probe";
    }
    if (b.action == go_to_step || b.action == new_step || b.action == remove_step || b.action == type_caption ||
        b.action == type_title || b.action == handout) {
        return "lesson";
    }
    if (b.action == undo || b.action == redo || b.action == delete_picked_point || b.action == everything_off ||
        b.action == nudge || b.action == save || b.action == export_picture) {
        return "edit";
    }
    return "curve";
}

KeyButton key_button(int n)
{
    constexpr int KEY_LABEL_MAX = 24;
    static char keys[KEY_BINDING_COUNT][KEY_LABEL_MAX];  // a key named by the button alone: its character
    int at = 0;
    for (int i = 0; i < KEY_BINDING_COUNT; ++i) {
        if (!first_of_its_action(i) || at++ != n) {
            continue;
        }
        const KeyBinding& b = KEY_BINDINGS[i];
        HelpLine line{b.name, "", nullptr, false};
        std::snprintf(line.text, sizeof line.text, "%s", b.name);
        // The action's line of help, where it has one of its own; else its one key and its name,
        // so a button names exactly the key it presses and does all its label says.
        int help = MENU_HELP_END;
        for (int k = 0; k < i; ++k) {
            help += KEY_BINDINGS[k].keys != nullptr ? 1 : 0;
        }
        const HelpLine own = b.keys != nullptr ? help_line(help) : line;
        if (b.keys != nullptr && !line_shared(i)) {
            line = own;
        } else if (b.key != 0 || b.special == GLUT_KEY_PAGE_DOWN || b.special == GLUT_KEY_PAGE_UP) {
            key_label(b, keys[i], KEY_LABEL_MAX);
            line.keys = keys[i];
            line.mark = own.mark;
            line.marked = own.marked;
        }
        // Not the saves (a page keeps drawings its own way), the arrows (a drag moves a point
        // where there is no keyboard) nor typing u (a page has a field for it).
        // The handout too: the page has a button of its own that downloads it; and it has fields
        // for the caption and the title.
        const bool offered = b.action != save && b.action != export_picture && b.action != handout &&
                             b.action != nudge && b.action != type_u && b.action != type_caption &&
                             b.action != type_title;
        return KeyButton{line, b.name, key_group(b), offered, b.key, b.special, b.with == CTRL || b.with == CTRL_SHIFT,
                         b.with == CTRL_SHIFT || b.with == SHIFT};
    }
    return KeyButton{HelpLine{"", "", nullptr, false}, "", "", false, 0, NOT_SPECIAL, false, false};
}

KeyFact key_binding(int i)
{
    const KeyBinding& binding = KEY_BINDINGS[i];
    return KeyFact{binding.key, binding.special, binding.with == CTRL_SHIFT, binding.with == SHIFT, binding.name};
}
