// The editor state and its two resets. Everything the program knows lives here,
// statically initialised, for the whole run; nothing is saved.
#include "app.h"

int g_mode = MODE_NONE;
int g_selected = NO_SELECTION;
Point2 g_points[MAX_POINTS] = {};
int g_point_count = 0;
Point2 g_triangle[TRIANGLE_VERTICES] = {};
int g_triangle_count = 0;
QueryPoint g_query = {0.0, 0.0, 0.0};
int g_window_width = INITIAL_WINDOW_WIDTH;
int g_window_height = INITIAL_WINDOW_HEIGHT;

void clear_control_points()
{
    for (int i = 0; i < g_point_count; ++i) {
        g_points[i] = Point2{0.0, 0.0};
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
