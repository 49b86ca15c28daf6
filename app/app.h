// The application shell: the editor state every callback shares, its two resets,
// the window's viewing set-up and the input handlers with the mode menu.
// Drawing lives in render/, the barycentric probe in barycentric/, the maths in numeric/.
#pragma once

// A point in window pixels: origin at the top-left of the client area, y downward,
// which is how the toolkit reports the mouse, so positions are stored as they arrive.
struct Point2 {
    double x;
    double y;
};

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
constexpr int MODE_CLEAR = 8;        // reset pending: the next frame wipes everything

constexpr int MAX_POINTS = 100;        // capacity of g_points
constexpr int TRIANGLE_VERTICES = 3;   // capacity of g_triangle
constexpr int NO_SELECTION = -1;       // g_selected when no point is under the cursor
constexpr int PICK_HALF_SIZE = 10;     // pick box half-extent around a point, pixels

constexpr int INITIAL_WINDOW_WIDTH = 700;   // pixels
constexpr int INITIAL_WINDOW_HEIGHT = 500;  // pixels
constexpr int WINDOW_X = 100;               // screen position of the window, pixels
constexpr int WINDOW_Y = 100;
constexpr char WINDOW_TITLE[] = "Spline";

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

// ---- Editor state: lives for the whole run. Everyone reads it; only the editor's operations
// below (app/editor.cpp) write it, so every change of the data has one name and one place.
extern int g_mode;                          // one of the MODE_ values
extern int g_selected;                      // index of the point under the cursor, or NO_SELECTION
extern Point2 g_points[MAX_POINTS];         // control points in placing order
extern int g_point_count;                   // entries 0 .. g_point_count - 1 are valid
extern Point2 g_triangle[TRIANGLE_VERTICES];  // triangle vertices in clicking order
extern int g_triangle_count;                // vertices entered, 0 to 3
extern QueryPoint g_query;                  // the cursor, homogeneous, for the barycentric probe
// A control point's tangent set by hand (the exploring keys' handle drag); unset, the curve
// takes the tangent from the point's neighbours. Entry i belongs to g_points[i].
struct HandTangent {
    bool set;
    Point2 tangent;
};
extern HandTangent g_hand_tangents[MAX_POINTS];
extern int g_window_width;                  // client width, pixels
extern int g_window_height;                 // client height, pixels

// ---- The editor's operations.
// Empties the control points and drops the selection with them.
void clear_control_points();
// Empties the triangle and zeroes the query point.
void clear_triangle();

// Appends a control point; false, changing nothing, when MAX_POINTS are stored.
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

// Chooses a mode; the data follows it only when editor_follow_mode runs (the next frame, or a
// button press before it).
void editor_choose_mode(int mode);
// What editor_follow_mode discarded.
constexpr int FOLLOWED_NOTHING = 0;
constexpr int FOLLOWED_DISCARDING_POINTS = 1;    // barycentric mode emptied the control points
constexpr int FOLLOWED_DISCARDING_TRIANGLE = 2;  // a control-point mode emptied the triangle
constexpr int FOLLOWED_RESET = 3;                // a pending reset emptied both, mode MODE_NONE
// Makes the data follow the mode: a control-point mode discards the triangle, barycentric mode
// the control points, and a pending reset discards both and returns to MODE_NONE.
int editor_follow_mode();
// True while the data does not follow the mode yet (a reset or a switch is pending).
bool editor_mode_pending();

// Selects the first point, in placing order, whose pick box holds (x, y); with none, drops
// the selection. Returns whether the selection changed.
bool editor_pick_at(double x, double y);
// Picks again at a press's place when it differs from where the pick was last made (by a
// hover or the menu closing): the window may have moved under a resting pointer, which
// reports no hover. With no pick made yet, or at the same place, nothing changes.
void editor_pick_at_press(double x, double y);
// Sets the barycentric query point to the cursor, in homogeneous form.
void editor_set_query(double x, double y);
// Stores the window's client size.
void editor_set_window_size(int width, int height);

// The entered data as a value: what undo and redo keep.
struct EditorData {
    int mode;                                // the mode the data belongs to
    Point2 points[MAX_POINTS];
    HandTangent tangents[MAX_POINTS];        // with the points
    int point_count;
    Point2 triangle[TRIANGLE_VERTICES];
    int triangle_count;
};
EditorData editor_snapshot();
// True when the editor holds exactly this data (mode aside); compared in place, no copy.
bool editor_holds(const EditorData& data);
// Puts the data back whole, mode included; drops the selection and zeroes the query point.
void editor_restore(const EditorData& data);
// Everything back to how the program starts (data, selection, query, window size, holds).
void editor_reset();

// Buttons held down: a click or a drag is under way from press to release, and the data is
// settled only at the release.
void editor_press(int button);
void editor_release(int button);
// Forgets every hold (a release the program never sees, for example one the menu took).
void editor_release_all();
bool editor_holding();

// A function told whenever the data may have settled into a new state: after a change made
// with no button held, at the release that ends a hold, and after the data followed the mode.
// One listener at most (the undo history registers itself); none by default.
using EditorListener = void (*)();
void editor_listen(EditorListener listener);

// ---- Process set-up, before anything else runs.
// Keeps freed memory in the process so frames do not fault pages in.
void tune_allocator();
// Opens the null device on any of descriptors 0, 1 and 2 that is closed, so the X
// connection can never take one of them.
void ensure_standard_streams();
// A reader of standard output that goes away makes writes fail instead of ending the program.
void ignore_broken_pipe();

// ---- Window and viewing.
void init_gl_state();
void on_reshape(int width, int height);

// A frame goes to the X server as one request of four bytes a pixel, and a request cannot
// reach 4 GiB: a window of more pixels than this (32767 by 32767, say) would end the program
// inside the buffer swap. 32767 by 30000 and below are drawn as they are.
constexpr long long MAX_FRAME_PIXELS = 1000000000LL;
// True while the window is larger than a frame can be; on_reshape has then asked the toolkit
// for a smaller window, and frames wait for it.
bool window_too_large_to_present();

// ---- Input handlers and the mode menu.
void on_menu(int value);
void on_mouse_button(int button, int state, int x, int y);
void on_drag(int x, int y);
void on_hover(int x, int y);
// The toolkit reports the menu opening and closing, with the pointer's window position.
void on_menu_status(int status, int x, int y);

// A layer over the mouse (the exploring keys' drags and Shift+click); none by default. The
// button and drag hooks see an event first: one that returns true has taken it, and the
// handler does nothing more with it than draw a taken button event at once. The hover hook
// is told of every hover after the handler and takes nothing.
struct MouseHooks {
    bool (*button)(int button, int state, int x, int y);
    bool (*drag)(int x, int y);
    void (*hover)(int x, int y);
};
void set_mouse_hooks(MouseHooks hooks);

// True when cursor (x, y) lies in the pick box of `point`.
bool point_in_pick_box(Point2 point, double x, double y);
