// The input handlers and the mode menu: what each event changes in the editor state, and
// whether it renders a frame at once (a swap) or asks the toolkit for one (a posted redisplay).
#include "editor_fixture.h"
#include "render/render.h"

#include "platform/gl.h"

#include <string>
#include <vector>

namespace {

using InputTest = EditorTest;

int frames_rendered()
{
    return count_calls("glutSwapBuffers");
}

int redisplays_posted()
{
    return count_calls("glutPostRedisplay");
}

// Chooses a menu entry and lets the toolkit draw the frame it asked for.
void choose(int entry)
{
    on_menu(entry);
    on_display();
}

}  // namespace

TEST_F(InputTest, LeftPressPlacesAPointAndRendersAtOnce)
{
    for (int mode : {MODE_NONE, MODE_HERMITE}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        reset_editor_state();
        reset_gl_record();
        g_mode = mode;
        on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 120, 45);
        ASSERT_EQ(g_point_count, 1);
        EXPECT_EQ(g_points[0].x, 120.0);
        EXPECT_EQ(g_points[0].y, 45.0);
        EXPECT_EQ(frames_rendered(), 1);
        EXPECT_EQ(redisplays_posted(), 0);
    }
}

TEST_F(InputTest, OtherButtonEventsPlaceNothingButEachRendersAFrame)
{
    const struct {
        const char* name;
        int button;
        int state;
    } events[] = {
        {"left release", GLUT_LEFT_BUTTON, GLUT_UP},
        {"middle press", GLUT_MIDDLE_BUTTON, GLUT_DOWN},
        {"middle release", GLUT_MIDDLE_BUTTON, GLUT_UP},
        {"right press", GLUT_RIGHT_BUTTON, GLUT_DOWN},
    };
    int expected_frames = 0;
    for (const auto& e : events) {
        SCOPED_TRACE(e.name);
        on_mouse_button(e.button, e.state, 50, 50);
        EXPECT_EQ(g_point_count, 0);
        EXPECT_EQ(frames_rendered(), ++expected_frames);
    }
}

TEST_F(InputTest, TwoClicksOnOneSpotWithoutMovingPlaceTwoPoints)
{
    left_click(200, 200);
    left_click(200, 200);
    EXPECT_EQ(g_point_count, 2);
}

TEST_F(InputTest, PressOverTheSelectedPointStartsADragInsteadOfPlacing)
{
    left_click(200, 200);
    on_hover(205, 195);
    ASSERT_EQ(g_selected, 0);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 205, 195);
    EXPECT_EQ(g_point_count, 1);

    reset_gl_record();
    on_drag(260, 310);
    EXPECT_EQ(g_points[0].x, 260.0);
    EXPECT_EQ(g_points[0].y, 310.0);
    EXPECT_EQ(redisplays_posted(), 1);
    EXPECT_EQ(frames_rendered(), 0);

    // The cursor has left the pick box, but the same point keeps following it.
    on_drag(600, 20);
    EXPECT_EQ(g_points[0].x, 600.0);
    EXPECT_EQ(g_points[0].y, 20.0);
}

TEST_F(InputTest, MiddleButtonDragsTheSelectedPointToo)
{
    left_click(100, 100);
    on_hover(100, 100);
    on_mouse_button(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 100, 100);
    on_drag(130, 90);
    EXPECT_EQ(g_point_count, 1);
    EXPECT_EQ(g_points[0].x, 130.0);
    EXPECT_EQ(g_points[0].y, 90.0);
}

TEST_F(InputTest, DragWithNothingSelectedMovesNothingButPostsARedisplay)
{
    set_points({{10, 10}, {20, 20}});
    on_drag(15, 15);
    EXPECT_EQ(g_points[0].x, 10.0);
    EXPECT_EQ(g_points[1].x, 20.0);
    EXPECT_EQ(redisplays_posted(), 1);
}

TEST_F(InputTest, PickBoxIsOneRowShortAtTheTop)
{
    const Point2 p = {300, 200};
    const struct {
        int dx;
        int dy;
        bool hit;
    } cases[] = {
        {0, 0, true},     {0, -10, false}, {0, -9, true},   {0, 10, true},   {0, 11, false},
        {-10, 0, true},   {10, 0, true},   {-11, 0, false}, {11, 0, false},  {-10, -9, true},
        {10, 10, true},   {10, -10, false}, {-11, 10, false}, {11, -9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("offset (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ")");
        EXPECT_EQ(point_in_pick_box(p, p.x + c.dx, p.y + c.dy), c.hit);

        reset_editor_state();
        reset_gl_record();
        set_points({p});
        on_hover(static_cast<int>(p.x) + c.dx, static_cast<int>(p.y) + c.dy);
        EXPECT_EQ(g_selected, c.hit ? 0 : NO_SELECTION);
        // A hit is drawn at once; a miss draws nothing.
        EXPECT_EQ(frames_rendered(), c.hit ? 1 : 0);
    }
}

TEST_F(InputTest, OverlappingPickBoxesSelectTheEarlierPoint)
{
    set_points({{100, 100}, {300, 300}, {108, 104}});
    on_hover(105, 102);
    EXPECT_EQ(g_selected, 0);
    on_hover(112, 112);  // only in the third point's box
    EXPECT_EQ(g_selected, 2);
}

// Dropping the pick draws one frame, without the square: a square left on screen would
// promise a pick that a click there no longer makes.
TEST_F(InputTest, MovingOffAPointDrawsOneFrameWithoutTheSquare)
{
    set_points({{100, 100}});
    on_hover(100, 100);
    reset_gl_record();
    on_hover(400, 400);
    EXPECT_EQ(g_selected, NO_SELECTION);
    EXPECT_EQ(frames_rendered(), 1);
    EXPECT_TRUE(batches_of(GL_QUADS).empty()) << "the frame still shows the square";
    reset_gl_record();
    on_hover(410, 420);
    on_hover(500, 300);
    EXPECT_EQ(frames_rendered(), 0) << "further moves over empty canvas draw nothing";
    left_click(400, 400);
    EXPECT_EQ(g_point_count, 2);
}

// No hover arrives when the window moves under a resting pointer, so a press can come at a
// place other than the last hover's: it then works on what is under it, as a hover there
// would have picked. At the hover's own place the design's rule holds unchanged.
TEST_F(InputTest, APressAwayFromTheLastHoverPicksWhereItIs)
{
    const struct {
        const char* what;
        int hover_x, hover_y;  // the last hover
        int press_x, press_y;  // where the press arrives, then a drag to (450, 80)
        int point_count;       // after the press
        Point2 first;          // the first point after the drag
    } cases[] = {
        {"picked, pressed on empty canvas: a new point, nothing dragged", 100, 100, 400, 400, 3, {100, 100}},
        {"nothing picked, pressed on a point: that point is dragged", 400, 400, 103, 98, 2, {450, 80}},
        {"picked, pressed at the hover's place: the picked point is dragged", 100, 100, 100, 100, 2, {450, 80}},
        {"picked, pressed elsewhere in its box: the same point is dragged", 100, 100, 105, 95, 2, {450, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_editor_state();
        set_points({{100, 100}, {300, 300}});
        on_hover(c.hover_x, c.hover_y);
        on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, c.press_x, c.press_y);
        EXPECT_EQ(g_point_count, c.point_count);
        on_drag(450, 80);
        on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 450, 80);
        EXPECT_EQ(g_points[0].x, c.first.x);
        EXPECT_EQ(g_points[0].y, c.first.y);
        EXPECT_EQ(g_points[1].x, 300.0) << "the other point moved";
    }
}

// A press with no hover before it (a drawing opened under the resting pointer) works on what
// is under it: the point there is dragged, not doubled. Two clicks on one spot with no move
// between them still place two points, the first press's pick standing for the second.
TEST_F(InputTest, APressBeforeAnyHoverPicksWhatIsUnderIt)
{
    reset_editor_state();
    set_points({{100, 100}, {300, 300}});
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    EXPECT_EQ(g_point_count, 2) << "a press on point 1 placed a point on top of it";
    EXPECT_EQ(g_selected, 0);
    on_drag(200, 150);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 200, 150);
    EXPECT_EQ(g_points[0].x, 200.0);
    EXPECT_EQ(g_points[0].y, 150.0);

    reset_editor_state();
    set_points({{100, 100}});
    left_click(500, 400);
    left_click(500, 400);
    EXPECT_EQ(g_point_count, 3) << "two clicks on one empty spot place two points";
}

TEST_F(InputTest, PlacingClickOnAFullArrayPlacesNothing)
{
    for (int i = 0; i < MAX_POINTS; ++i) {
        left_click(i % 50 * 14, i / 50 * 30);
    }
    ASSERT_EQ(g_point_count, MAX_POINTS);
    const Point2 last = g_points[MAX_POINTS - 1];

    reset_gl_record();
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 650, 450);
    EXPECT_EQ(g_point_count, MAX_POINTS);
    EXPECT_EQ(g_points[MAX_POINTS - 1].x, last.x);
    EXPECT_EQ(g_points[MAX_POINTS - 1].y, last.y);
    EXPECT_EQ(frames_rendered(), 1);  // the click is still answered with a frame
}

TEST_F(InputTest, MenuSetsOnlyItsOwnModes)
{
    const struct {
        int value;
        int mode_after;
        int redisplays;
        int points_after;  // the data follows the chosen mode at once
    } cases[] = {
        {1, MODE_BARYCENTRIC, 1, 0}, {3, MODE_HERMITE, 1, 1}, {8, MODE_NONE, 1, 0},
        {0, MODE_NONE, 0, 1},        {2, MODE_NONE, 0, 1},    {-1, MODE_NONE, 0, 1},
        {4, MODE_NONE, 0, 1},        {9, MODE_NONE, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("menu value " + std::to_string(c.value));
        reset_editor_state();
        reset_gl_record();
        set_points({{10, 10}});
        on_menu(c.value);
        EXPECT_EQ(g_mode, c.mode_after);
        EXPECT_EQ(redisplays_posted(), c.redisplays);
        EXPECT_EQ(frames_rendered(), 0);
        EXPECT_EQ(g_point_count, c.points_after);
    }
}

TEST_F(InputTest, BarycentricClicksEnterThreeVerticesAndNoMore)
{
    choose(MODE_BARYCENTRIC);
    left_click(100, 100);
    left_click(300, 100);
    EXPECT_EQ(g_triangle_count, 2);
    left_click(100, 300);
    left_click(500, 400);
    EXPECT_EQ(g_triangle_count, 3);
    EXPECT_EQ(g_point_count, 0);
    EXPECT_EQ(g_triangle[0].x, 100.0);
    EXPECT_EQ(g_triangle[1].x, 300.0);
    EXPECT_EQ(g_triangle[2].y, 300.0);
}

TEST_F(InputTest, HoverProbesOnlyACompleteTriangleAndLeavesTheSelectionAlone)
{
    choose(MODE_BARYCENTRIC);
    left_click(100, 100);
    left_click(300, 100);

    testing::internal::CaptureStdout();
    on_hover(150, 150);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    left_click(100, 300);
    reset_gl_record();
    testing::internal::CaptureStdout();
    on_hover(150, 150);
    on_hover(400, 100);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "( 0.50 , 0.25 , 0.25 )\n( -0.50 , 1.50 , 0.00 )\n");
    EXPECT_EQ(g_query.x, 400.0);
    EXPECT_EQ(g_query.y, 100.0);
    EXPECT_EQ(g_query.w, 1.0);
    EXPECT_EQ(redisplays_posted(), 2);
    EXPECT_EQ(g_selected, NO_SELECTION);
}

TEST_F(InputTest, ClearDropsTheSelectionSoTheNextClickPlaces)
{
    left_click(200, 200);
    on_hover(200, 200);
    ASSERT_EQ(g_selected, 0);
    choose(MODE_CLEAR);
    EXPECT_EQ(g_selected, NO_SELECTION);

    // No mouse movement in between: the click still places a point.
    left_click(200, 200);
    EXPECT_EQ(g_point_count, 1);
}

TEST_F(InputTest, SelectionStandingWhenTheTriangleModeIsChosenDoesNotBlockIt)
{
    left_click(200, 200);
    on_hover(200, 200);
    ASSERT_EQ(g_selected, 0);
    choose(MODE_BARYCENTRIC);
    EXPECT_EQ(g_point_count, 0);
    EXPECT_EQ(g_selected, NO_SELECTION);

    left_click(200, 200);
    left_click(400, 200);
    left_click(200, 400);
    EXPECT_EQ(g_triangle_count, 3);

    // A drag now has no point to move and writes nothing into the emptied array.
    on_drag(50, 60);
    EXPECT_EQ(g_points[0].x, 0.0);
    EXPECT_EQ(g_points[0].y, 0.0);
}

TEST_F(InputTest, HoverDrawsOnlyWhenTheSelectionChanges)
{
    set_points({{100, 100}, {300, 300}, {108, 104}});
    const struct {
        const char* what;
        int x;
        int y;
        int selected;
        int frames;
    } steps[] = {
        {"onto the first point", 100, 100, 0, 1},
        {"within the same pick box", 101, 102, 0, 0},
        {"again within it", 95, 108, 0, 0},
        {"onto the third point only", 112, 112, 2, 1},
        {"off every point", 400, 400, NO_SELECTION, 1},
        {"again off every point", 410, 390, NO_SELECTION, 0},
        {"back onto the third point", 112, 112, 2, 1},
        {"onto the second point", 300, 300, 1, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        reset_gl_record();
        on_hover(step.x, step.y);
        EXPECT_EQ(g_selected, step.selected);
        EXPECT_EQ(frames_rendered(), step.frames);
    }
}

TEST_F(InputTest, AThousandHoversInOnePickBoxDrawOneFrame)
{
    set_points({{200, 200}});
    g_mode = MODE_HERMITE;
    for (int i = 0; i < 1000; ++i) {
        on_hover(200 + i % 7, 200 + i % 5);
    }
    EXPECT_EQ(g_selected, 0);
    EXPECT_EQ(frames_rendered(), 1);
}

// The menu gets the pointer from the platform as it opens (so a release on an entry chooses
// it), once, and not as it closes.
TEST_F(InputTest, TheOpeningMenuIsHandedThePointerOnce)
{
    on_menu_status(GLUT_MENU_IN_USE, 400, 300);
    EXPECT_EQ(g_gl.menu_openings, 1);
    EXPECT_EQ(g_gl.menu_closings, 0);
    on_menu_status(GLUT_MENU_NOT_IN_USE, 400, 300);
    EXPECT_EQ(g_gl.menu_openings, 1) << "the closing menu hands nothing over";
    EXPECT_EQ(g_gl.menu_closings, 1);
}

TEST_F(InputTest, ClosingTheMenuSelectsWhatAHoverAtThePointerWould)
{
    const struct {
        const char* what;
        int mode;
        int selected_before;
        int status;
        int x;
        int y;
        int selected_after;
        int redisplays;
    } cases[] = {
        {"closed away from the selected point", MODE_NONE, 0, GLUT_MENU_NOT_IN_USE, 400, 300, NO_SELECTION, 1},
        {"closed over the selected point", MODE_HERMITE, 0, GLUT_MENU_NOT_IN_USE, 102, 104, 0, 0},
        {"closed over another point", MODE_NONE, 0, GLUT_MENU_NOT_IN_USE, 250, 250, 1, 1},
        {"closed over a point with none selected", MODE_HERMITE, NO_SELECTION, GLUT_MENU_NOT_IN_USE, 250, 250, 1, 1},
        {"closed away with none selected", MODE_NONE, NO_SELECTION, GLUT_MENU_NOT_IN_USE, 400, 300, NO_SELECTION, 0},
        {"opening changes nothing", MODE_NONE, 0, GLUT_MENU_IN_USE, 400, 300, 0, 0},
        {"closed with Clear pending", MODE_CLEAR, 0, GLUT_MENU_NOT_IN_USE, 400, 300, NO_SELECTION, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_editor_state();
        reset_gl_record();
        set_points({{100, 100}, {250, 250}});
        g_mode = c.mode;
        g_selected = c.selected_before;
        on_menu_status(c.status, c.x, c.y);
        EXPECT_EQ(g_selected, c.selected_after);
        EXPECT_EQ(redisplays_posted(), c.redisplays);
        EXPECT_EQ(frames_rendered(), 0);
        EXPECT_EQ(g_point_count, 2);
    }
}

TEST_F(InputTest, ClosingTheMenuInBarycentricModeLeavesTheSelectionAlone)
{
    set_triangle({100, 100}, {300, 100}, {100, 300});
    g_mode = MODE_BARYCENTRIC;
    g_selected = NO_SELECTION;
    on_menu_status(GLUT_MENU_NOT_IN_USE, 150, 150);
    EXPECT_EQ(g_selected, NO_SELECTION);
    EXPECT_EQ(redisplays_posted(), 0);
}

TEST_F(InputTest, AClickWithoutMovingAfterTheMenuClosedAwayPlacesAPoint)
{
    set_points({{100, 100}});
    on_hover(100, 100);
    ASSERT_EQ(g_selected, 0);
    // The menu is opened over the point and dismissed with the pointer elsewhere.
    on_menu_status(GLUT_MENU_IN_USE, 100, 100);
    on_menu_status(GLUT_MENU_NOT_IN_USE, 300, 200);
    left_click(300, 200);
    ASSERT_EQ(g_point_count, 2);
    EXPECT_EQ(g_points[1].x, 300.0);
    EXPECT_EQ(g_points[1].y, 200.0);
    EXPECT_EQ(g_points[0].x, 100.0);  // a drag from here would not pull the old point
    on_drag(310, 210);
    EXPECT_EQ(g_points[0].x, 100.0);
}

// A click handled before the frame that a menu choice asked for counts in the new mode, and
// the frame it draws is the frame it would have drawn had that frame come first.
TEST_F(InputTest, AClickRightAfterAMenuChoiceCountsInTheNewMode)
{
    const struct {
        const char* what;
        int start_mode;
        int entry;
        bool selection_standing;
        int points_after;
        int triangle_after;
        int mode_after;
    } cases[] = {
        {"after Clear the new point stays", MODE_HERMITE, MODE_CLEAR, false, 1, 0, MODE_NONE},
        {"after Clear, over a standing selection", MODE_NONE, MODE_CLEAR, true, 1, 0, MODE_NONE},
        {"after the triangle entry the vertex is entered", MODE_NONE, MODE_BARYCENTRIC, true, 0, 1, MODE_BARYCENTRIC},
        {"after Hermite the old triangle goes and the point is placed", MODE_BARYCENTRIC, MODE_HERMITE, false, 1, 0, MODE_HERMITE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RecordedBatch> frame_after_the_frame;
        for (bool frame_first : {true, false}) {
            reset_editor_state();
            reset_gl_record();
            g_mode = c.start_mode;
            if (c.start_mode == MODE_BARYCENTRIC) {
                set_triangle({100, 100}, {300, 100}, {100, 300});
            } else {
                set_points({{100, 100}, {200, 150}});
                g_selected = c.selection_standing ? 0 : NO_SELECTION;
            }
            on_menu(c.entry);
            if (frame_first) {
                on_display();
            }
            reset_gl_record();
            on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 420, 330);
            EXPECT_EQ(g_point_count, c.points_after) << "frame first: " << frame_first;
            EXPECT_EQ(g_triangle_count, c.triangle_after) << "frame first: " << frame_first;
            EXPECT_EQ(g_mode, c.mode_after) << "frame first: " << frame_first;
            if (frame_first) {
                frame_after_the_frame = g_gl.batches;
                continue;
            }
            ASSERT_EQ(g_gl.batches.size(), frame_after_the_frame.size());
            for (size_t b = 0; b < g_gl.batches.size(); ++b) {
                EXPECT_EQ(g_gl.batches[b].primitive, frame_after_the_frame[b].primitive);
                ASSERT_EQ(g_gl.batches[b].vertices.size(), frame_after_the_frame[b].vertices.size());
                for (size_t v = 0; v < g_gl.batches[b].vertices.size(); ++v) {
                    EXPECT_EQ(g_gl.batches[b].vertices[v].x, frame_after_the_frame[b].vertices[v].x);
                    EXPECT_EQ(g_gl.batches[b].vertices[v].y, frame_after_the_frame[b].vertices[v].y);
                }
            }
        }
    }
}

// A change of pick draws at once, unless more input already waits behind the hover: then the
// frame is posted, and the toolkit draws the last one once the queue is empty.
TEST_F(InputTest, AHoverWithInputWaitingPostsItsFrame)
{
    set_points({{100, 100}, {200, 200}});
    const struct {
        bool waiting;
        Point2 at;
        int frames;
        int redisplays;
    } cases[] = {
        {true, {100, 100}, 0, 1},   // picked, more input waits: posted
        {true, {200, 200}, 0, 1},   // picked another
        {false, {105, 100}, 1, 0},  // the last of a burst: drawn at once
        {true, {400, 400}, 0, 1},   // dropped, more waits
        {false, {100, 100}, 1, 0},
    };
    for (const auto& c : cases) {
        reset_gl_record();
        g_gl.input_waiting = c.waiting;
        on_hover(static_cast<int>(c.at.x), static_cast<int>(c.at.y));
        EXPECT_EQ(frames_rendered(), c.frames) << c.at.x;
        EXPECT_EQ(redisplays_posted(), c.redisplays) << c.at.x;
    }
    EXPECT_EQ(g_selected, 0);
}
