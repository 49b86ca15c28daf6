// The editor, a room of its own under the input handlers, the renderer and the exploring
// layer alike. It owns three values and is the only writer of each:
//   the drawing      what the user entered: the mode, the control points with their hand-set
//                    tangents, the triangle (editor.cpp);
//   the view         how it is shown: every overlay switch, the curve family, all families at
//                    once, the tangent scale (view.cpp);
//   the interaction  what the hand is doing: the pointer's place, the pick, the buttons held
//                    and the drag under way and who holds it (interaction.cpp).
// Everyone else reads them and changes them through the operations below.
#pragma once

#include "../curve/curve.h"

// A point in homogeneous form (x, y, w); the barycentric probe uses w = 1.
struct QueryPoint {
    double x;
    double y;
    double w;
};

// Interaction modes. 1, 3 and 8 are also the values the menu entries pass to on_menu.
constexpr int MODE_NONE = -1;        // start-up and after a reset: edit points, no curve
constexpr int MODE_BARYCENTRIC = 1;  // enter a triangle and probe it with the cursor
constexpr int MODE_HERMITE = 3;      // edit points and draw the Hermite curve through them
constexpr int MODE_CLEAR = 8;        // the reset: chosen, it empties everything at once

constexpr int TRIANGLE_VERTICES = 3;   // capacity of g_triangle
constexpr int NO_SELECTION = -1;       // g_selected when no point is under the cursor
constexpr int PICK_HALF_SIZE = 10;     // pick box half-extent around a point, pixels

constexpr int INITIAL_WINDOW_WIDTH = 700;   // pixels
constexpr int INITIAL_WINDOW_HEIGHT = 500;  // pixels

// The mode menu on the right button, top to bottom. The labels are shown to the user exactly
// as written; the help and the tests read them from here too.
struct MenuEntry {
    const char* label;
    int mode;  // the value the entry passes to on_menu
};
constexpr MenuEntry MODE_MENU[] = {
    {"Piecewise cubic hermite interpolation", MODE_HERMITE},
    {"Barycentric Coodinates", MODE_BARYCENTRIC},
    {"Clear", MODE_CLEAR},
};
constexpr int MODE_MENU_ENTRIES = sizeof MODE_MENU / sizeof MODE_MENU[0];

// ---- The drawing and the window: live for the whole run. Everyone reads them; only the
// editor's operations write them, so every change of the data has one name and one place.
extern int g_mode;                          // one of the MODE_ values
extern int g_selected;                      // index of the point under the cursor, or NO_SELECTION
extern Point2 g_points[MAX_POINTS];         // control points in placing order
extern HandTangent g_hand_tangents[MAX_POINTS];  // entry i belongs to g_points[i]
extern int g_point_count;                   // entries 0 .. g_point_count - 1 are valid
extern Point2 g_triangle[TRIANGLE_VERTICES];  // triangle vertices in clicking order
extern int g_triangle_count;                // vertices entered, 0 to 3
extern QueryPoint g_query;                  // the cursor, homogeneous, for the barycentric probe
extern int g_window_width;                  // client width, pixels
extern int g_window_height;                 // client height, pixels

// The control points with their tangents, as the curve functions take them.
ControlPolygon editor_polygon();

// ---- The drawing's operations.
// Empties the control points and drops the selection with them.
void clear_control_points();
// Empties the triangle and zeroes the query point.
void clear_triangle();

// Appends a control point; false, changing nothing, when MAX_POINTS are stored (the editor
// then remembers the refusal: editor_click_refused).
bool editor_place_point(double x, double y);
// Appends a triangle vertex; false, changing nothing, when the triangle is complete.
bool editor_place_vertex(double x, double y);
// Inserts a control point at `index` (0 to g_point_count), moving the later ones up one
// place; false, changing nothing, when the index is out of range or MAX_POINTS are stored.
bool editor_insert_point(int index, double x, double y);
// Moves a live control point; a stale or empty selection moves nothing.
void editor_move_point(int index, double x, double y);
// Removes a live control point in a control-point mode: the later ones move down one place,
// so the polygon closes up, and the selection is dropped. False when there was none to remove.
bool editor_delete_point(int index);
// Sets a live control point's tangent by hand, or gives it back the curve's own rule
// (false when it had none set). Inserting and deleting points keep each tangent with its point.
void editor_set_tangent(int index, Point2 tangent);
bool editor_free_tangent(int index);
// Moves an entered triangle vertex.
void editor_move_vertex(int index, double x, double y);
// True while the last placing click was refused because every place is taken (and still is).
bool editor_click_refused();
// Whether the control polygon is a loop (the last point joined to the first; every curve
// closes with it from three points on), and closing or opening it: a change of its own,
// refused in the triangle mode (false) or when it is so already. Discarding the points opens
// it again.
bool editor_closed();
bool editor_set_closed(bool closed);

// The Bezier curve's and the B-spline's own data, each a change of its own (false: refused, or
// nothing changed). A point's weight (positive and finite); the B-spline's degree (1 to
// MAX_DEGREE; custom knots are kept valid: remade as the clamped uniform ones when they no
// longer fit); its knots as a whole (count 0: the clamped uniform ones; a vector that is not
// one of the points at the degree is refused). Placing, inserting or deleting a point, or
// closing the polygon, puts the knots back to the clamped uniform ones, which every count of
// points has.
double editor_weight(int index);
bool editor_set_weight(int index, double weight);
int editor_degree();
bool editor_set_degree(int degree);
bool editor_set_knots(const double* knots, int count);
// The knot x inserted (Boehm): one more point, the same curve; refused where it cannot go.
bool editor_insert_knot(double x);
// The Bezier curve one degree higher: one more point, the same curve; refused past MAX_DEGREE.
bool editor_elevate_bezier();

// Chooses a mode from the menu, and the data follows it at once: a control-point mode
// discards the triangle, barycentric mode the control points, and MODE_CLEAR discards both
// and returns to MODE_NONE. Nothing is left for a frame to decide.
void editor_choose_mode(int mode);

// Stores the window's client size.
void editor_set_window_size(int width, int height);

// A frame goes to the X server as one request of four bytes a pixel, and a request cannot
// reach 4 GiB: a window of more pixels than this (32767 by 32767, say) would end the program
// inside the buffer swap. 32767 by 30000 and below are drawn as they are.
constexpr long long MAX_FRAME_PIXELS = 1000000000LL;
// True while the window is larger than a frame can be; frames wait for it to shrink.
bool window_too_large_to_present();

// The drawing as a value: what undo and redo keep, and what is written out and read back.
struct Drawing {
    int mode;                                // the mode the data belongs to
    Point2 points[MAX_POINTS];
    HandTangent tangents[MAX_POINTS];        // with the points
    int point_count;
    Point2 triangle[TRIANGLE_VERTICES];
    int triangle_count;
    bool closed;                             // the points make a loop (with three or more)
    // What the Bezier curve and the B-spline on knots take besides: each point's weight (while
    // `weighted`; otherwise every weight is 1), the B-spline's degree as asked (kept to what the
    // points allow where it is used), and its knots (knot_count 0: the clamped uniform ones).
    bool weighted = false;
    double weights[MAX_POINTS] = {};
    int degree = DEFAULT_DEGREE;
    int knot_count = 0;
    double knots[MAX_KNOTS] = {};
};
// The polygon a drawing's points make, with their tangents, weights, degree and knots.
ControlPolygon drawing_polygon(const Drawing& drawing);
// Hands the drawing out whole.
Drawing editor_drawing();
// True when the editor holds exactly this data (mode aside); compared in place, no copy.
bool editor_holds(const Drawing& drawing);
// Replaces the drawing whole, mode included; drops the selection and zeroes the query point.
void editor_replace_drawing(const Drawing& drawing);
// The same as a change of its own (a drawing opened from a file): the listener hears of it,
// so it can be undone.
void editor_load_drawing(const Drawing& drawing);
// Everything back to how the program starts (drawing, view, interaction, window size).
void editor_reset();

// A function told whenever the data may have settled into a new state: after a change made
// with no button held, at the release that ends a hold, and after a menu choice (the layer's
// `on_settled`, below).
using EditorListener = void (*)();

// ---- The view (view.cpp): how the drawing is shown. One value, nothing derived kept beside it;
// every switch is off in the program's own picture.
struct View {
    bool help = false;          // the help panel
    bool tangents = false;      // the tangents the curve uses, as handles
    bool samples = false;       // the curve's samples
    bool barycentric = false;   // the triangle's numbers, edges and weights
    bool all_families = false;  // every family beneath the chosen one
    bool comb = false;          // the curvature comb and the curve's length
    bool probe = false;         // the curve's point at a parameter and what makes it; the triangle's areas
    bool status = false;        // the status line at the bottom of the window
    bool thick_lines = false;   // line widths and dots twice as large, for a projector
    bool bezier_pieces = false; // each piece's Bezier control polygon
    bool words = false;         // the help's other page: what its words mean (C1, G1, the table)
    CurveChoice curve = DEFAULT_CURVE;  // the family drawn and the Hermite rule's tangent scale
    // The probe's place: its parameter along the curve as last set (taken into the curve where
    // it is read), and whether it is held there, put at a number (a lesson's step that gives
    // one, g, the page's field), so that a hover does not move it.
    double probe_u = 0.0;
    bool probe_held = false;
};
constexpr View DEFAULT_VIEW{};

// Every switch of the view, once: its name in a file (and on the page), its key, its line of
// help, and whether a lesson's step keeps it. What the file, view_is_default, the keys, the help,
// the page's buttons and the tests read, so a new overlay is one row here and its drawing.
// The table's order is the help's order and the file's.
struct ViewSwitch {
    const char* name;    // its key in a drawing's file
    bool View::*field;
    char key;            // the key that switches it (its capital too)
    const char* action;  // the action's name: the page's button, the tests' key names
    const char* keys;    // how the help names its keys (nullptr: no line of its own)
    const char* help;    // what the help says it shows: a format given `number`
    int number;          // the number the help names (0: none)
    // Kept with each step of a lesson and in its file; a switch that is not (thick lines, for
    // the room the lesson is shown in) stays as the window has it from step to step.
    bool per_step;
};
constexpr ViewSwitch VIEW_SWITCHES[] = {
    {"help", &View::help, 'h', "help", nullptr, nullptr, 0, true},  // its title names h and F1
    {"tangents", &View::tangents, 't', "tangents", "t", "tangent handles, P - T/3 to P + T/3", 0, true},
    {"samples", &View::samples, 's', "samples", "s", "samples: every %dth, segment starts marked", SAMPLE_STRIDE, true},
    {"barycentric", &View::barycentric, 'b', "barycentric", "b", "triangle: numbers, edge lines, weights", 0, true},
    {"all_families", &View::all_families, 'a', "all families", "a", "all %d families, with a legend", CURVE_FAMILIES, true},
    {"comb", &View::comb, 'k', "comb", "k", "comb, length, joins in u = piece + t", 0, true},
    {"probe", &View::probe, 'p', "probe", "p", "probe: the curve's point at u and its weights", 0, true},
    {"status", &View::status, 'i', "status", "i", "status line: mode, points, pointer, hint", 0, true},
    {"bezier_pieces", &View::bezier_pieces, 'x', "bezier pieces", "x", "each piece as a Bezier curve: its polygon", 0, true},
    {"thick_lines", &View::thick_lines, 'w', "thick lines", "w", "thick lines and dots, for a projector", 0, false},
    {"words", &View::words, '?', "words", nullptr, nullptr, 0, true},  // the help's title names ?
};
constexpr int VIEW_SWITCH_COUNT = sizeof VIEW_SWITCHES / sizeof VIEW_SWITCHES[0];
View current_view();
void set_view(const View& view);
// True when the view shows nothing but the program's own picture: every switch off, the
// program's own curve at its own scale (wherever the probe, switched off, stands).
bool view_is_default(const View& view);
// Whether two views show the same, field by field, the probe's place included.
bool same_view(const View& a, const View& b);
// A step's view as the window shows it: the step's own switches, with the window's (`now`) for
// those a step does not keep.
View view_for_step(const View& step, const View& now);

// ---- The interaction (interaction.cpp): the hand's one place.

// True when cursor (x, y) lies in the pick box of `point`.
bool point_in_pick_box(Point2 point, double x, double y);

// The pointer's last place in the window, from any mouse event; false before the first.
void interaction_pointer_at(int x, int y);
bool pointer_place(Point2* at);

// Selects the first point, in placing order, whose pick box holds (x, y); with none, drops
// the selection. Returns whether the selection changed.
bool editor_pick_at(double x, double y);
// Picks at a press's place unless the pick was last made there (by a hover or the menu
// closing) and the pointer has not moved since: the window may have moved under a resting
// pointer, which reports no hover, and a press before any hover (a drawing opened from a file
// under the resting pointer) works on what is under it too. Two presses on one spot with no
// move between them keep the pick the first left, so the second places a point of its own.
void editor_pick_at_press(double x, double y);
// Sets the barycentric query point to the cursor, in homogeneous form.
void editor_set_query(double x, double y);

// Buttons held down: a click or a drag is under way from press to release, and the data is
// settled only at the release.
void editor_press(int button);
void editor_release(int button);
bool editor_holding();
// Motion with a button held that no press announced (the toolkit kept the press that closed
// its menu): the hold it makes keeps the data unsettled, so the drag is one change, until the
// next button event, hover or menu.
void editor_hold_unannounced();
void editor_end_unannounced_hold();

// What a held button drags when a layer took its press: a tangent's handle end or a triangle
// vertex. A plain drag of the picked point needs no record: the pick is the point.
enum DragKind { DRAG_NOTHING, DRAG_HANDLE, DRAG_VERTEX, DRAG_KNOT };
struct Drag {
    DragKind kind;
    int index;   // the point whose handle, the vertex, or the knot (its index in the knots)
    int side;    // for a handle: -1 for P - T/3, +1 for P + T/3
    int button;  // the button that holds it
};
constexpr Drag NO_DRAG = {DRAG_NOTHING, -1, 0, -1};
// Starts a drag held by its button (a hold, so the drag is one change), and the drag now.
void interaction_begin_drag(Drag drag);
Drag interaction_drag();
// Ends the drag at its button's release; the data settles.
void interaction_end_drag();
// Ends everything the hand had under way, every hold and every drag, at once: the menu
// opening takes the pointer and every release with it.
void interaction_end();
// The menu's opening (which ends everything under way) and its closing; and whether it is open.
void interaction_menu_opened();
void interaction_menu_closed();
bool menu_open();

// A layer over the mouse (the exploring keys' drags and Shift+click); none by default. The
// button and drag hooks see an event first: one that returns true has taken it, and the
// handler does nothing more with it than draw a taken button event at once. The hover hook
// is told of every hover after the handler and takes nothing.
struct MouseHooks {
    bool (*button)(int button, int state, int x, int y);
    bool (*drag)(int x, int y);
    void (*hover)(int x, int y);
};
MouseHooks mouse_hooks();

// ---- The layer above the core (the exploring keys, with the undo history and the lesson):
// every call the core makes up into it, handed over in one registration, the layer's own
// (register_exploring_keys). Any part may be empty; the whole is empty by default, and then
// the program is exactly its own.
struct SceneInputs;
struct Scene;
struct Layer {
    EditorListener on_settled;              // the data may have settled (the undo history)
    MouseHooks mouse;                       // what a press, a drag and a hover do first (the hands)
    void (*on_scene_inputs)(SceneInputs* in);  // what a frame's scene takes from the layer
    void (*on_overlays)(const Scene& scene);   // the overlays, over the frame, last
    void (*on_step_shown)();                   // another step of the lesson shown, or the lesson replaced
};
void register_layer(const Layer& layer);
const Layer& layer();
