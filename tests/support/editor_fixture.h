// Shared set-up for tests of the handlers and the renderer: every test starts from the
// editor's start-up state with an empty GL record.
#pragma once

#include "app/app.h"
#include "editor_reset.h"
#include "gl_recorder.h"
#include "platform/gl.h"
#include "render/render.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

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

// A left press and release at one spot, as the toolkit delivers a click.
inline void left_click(int x, int y)
{
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

inline bool same_colour(RecordedColour got, Colour want)
{
    return got.r == want.r && got.g == want.g && got.b == want.b;
}

// The batches of one primitive whose first vertex has the given colour.
inline std::vector<RecordedBatch> batches_in(GLenum primitive, Colour colour)
{
    std::vector<RecordedBatch> out;
    for (const RecordedBatch& b : batches_of(primitive)) {
        if (!b.vertices.empty() && same_colour(b.vertices[0].colour, colour)) {
            out.push_back(b);
        }
    }
    return out;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_editor_state();
        reset_gl_record();
    }
};
