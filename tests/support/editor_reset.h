// Puts the editor state back to how the program starts, for tests and storms that run many
// sequences in one process.
#pragma once

#include "app/app.h"
#include "barycentric/barycentric.h"
#include "explore/explore.h"

// Puts every editor variable back to its start-up value.
inline void reset_editor_state()
{
    g_mode = MODE_NONE;
    g_selected = NO_SELECTION;
    for (Point2& p : g_points) {
        p = Point2{0.0, 0.0};
    }
    g_point_count = 0;
    for (Point2& p : g_triangle) {
        p = Point2{0.0, 0.0};
    }
    g_triangle_count = 0;
    g_query = QueryPoint{0.0, 0.0, 0.0};
    g_window_width = INITIAL_WINDOW_WIDTH;
    g_window_height = INITIAL_WINDOW_HEIGHT;
    reset_barycentric_output();
    reset_exploring();
}
