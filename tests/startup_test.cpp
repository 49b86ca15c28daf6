// The editor state as the program starts: its own executable, so that no other test has
// touched the variables before they are read.
#include "app/app.h"

#include <gtest/gtest.h>

TEST(StartUp, EditorStateHoldsItsInitialValues)
{
    EXPECT_EQ(g_mode, MODE_NONE);
    EXPECT_EQ(g_selected, NO_SELECTION);
    EXPECT_EQ(g_point_count, 0);
    EXPECT_EQ(g_triangle_count, 0);
    EXPECT_EQ(g_query.x, 0.0);
    EXPECT_EQ(g_query.y, 0.0);
    EXPECT_EQ(g_query.w, 0.0);
    EXPECT_EQ(g_window_width, 700);
    EXPECT_EQ(g_window_height, 500);
}
