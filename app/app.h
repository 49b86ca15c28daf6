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

// ---- Editor state: lives for the whole run, written only by the handlers and the frame renderer.
extern int g_mode;                          // one of the MODE_ values
extern int g_selected;                      // index of the point under the cursor, or NO_SELECTION
extern Point2 g_points[MAX_POINTS];         // control points in placing order
extern int g_point_count;                   // entries 0 .. g_point_count - 1 are valid
extern Point2 g_triangle[TRIANGLE_VERTICES];  // triangle vertices in clicking order
extern int g_triangle_count;                // vertices entered, 0 to 3
extern QueryPoint g_query;                  // the cursor, homogeneous, for the barycentric probe
extern int g_window_width;                  // client width, pixels
extern int g_window_height;                 // client height, pixels

// Empties the control points and drops the selection with them.
void clear_control_points();
// Empties the triangle and zeroes the query point.
void clear_triangle();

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

// ---- Input handlers and the mode menu.
void on_menu(int value);
void on_mouse_button(int button, int state, int x, int y);
void on_drag(int x, int y);
void on_hover(int x, int y);
// The toolkit reports the menu opening and closing, with the pointer's window position.
void on_menu_status(int status, int x, int y);

// True when cursor (x, y) lies in the pick box of `point`.
bool point_in_pick_box(Point2 point, double x, double y);
