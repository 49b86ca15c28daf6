// Shared set-up for tests of the handlers and the renderer: every test starts from the
// editor's start-up state with an empty GL record.
#pragma once

#include "app/app.h"
#include "gl_recorder.h"

#include <gtest/gtest.h>

#include <initializer_list>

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
}

// Stores control points directly, as a series of placing clicks would.
inline void set_points(std::initializer_list<Point2> points)
{
    g_point_count = 0;
    for (Point2 p : points) {
        g_points[g_point_count++] = p;
    }
}

inline void set_triangle(Point2 a, Point2 b, Point2 c)
{
    g_triangle[0] = a;
    g_triangle[1] = b;
    g_triangle[2] = c;
    g_triangle_count = TRIANGLE_VERTICES;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_editor_state();
        reset_gl_record();
    }
};
