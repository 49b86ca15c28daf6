// The editor's operations on their own: inserting and deleting keep the order of the other
// points, the data follows the mode with the outcome reported, snapshots come back whole, and
// the listener hears only settled data: never while a button is held or a mode is pending.
#include "editor_fixture.h"

#include <vector>

namespace {

using EditorOps = EditorTest;

// The listener takes no arguments and carries no state of its own, so what it hears is kept in
// globals, which the fixture clears before each listener test.
int g_heard = 0;  // calls of the test listener
std::vector<int> g_counts_heard;  // the point count at each call

// Reads the point count at the moment of the call, so a test can tell whether the listener ran
// before or after the data changed.
void count_calls()
{
    ++g_heard;
    g_counts_heard.push_back(g_point_count);
}

class ListenerTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the listener goes in last, so nothing done while
        // preparing the test is counted.
        EditorTest::SetUp();
        g_heard = 0;
        g_counts_heard.clear();
        listen(count_calls);
    }
    void TearDown() override { listen(nullptr); }
    // The layer as it is, with its `on_settled` this one.
    static void listen(EditorListener listener)
    {
        Layer l = layer();
        l.on_settled = listener;
        register_layer(l);
    }
};

// Reads only the live points, the first `g_point_count` slots. What a free slot holds has to be
// checked in `g_points` directly.
std::vector<double> xs()
{
    std::vector<double> out;
    for (int i = 0; i < g_point_count; ++i) {
        out.push_back(g_points[i].x);
    }
    return out;
}

TEST_F(EditorOps, InsertPutsThePointInPlaceAndKeepsTheOthersInOrder)
{
    struct Case {
        int index;
        bool inserted;
        std::vector<double> after;
    };
    const Case cases[] = {
        {0, true, {5, 10, 20, 30}},
        {1, true, {10, 5, 20, 30}},
        {3, true, {10, 20, 30, 5}},  // at the end, as placing would
        {4, false, {10, 20, 30}},    // beyond the end
        {-1, false, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        set_points({{10, 0}, {20, 0}, {30, 0}});
        // Index 1 names the point at 20. After an insertion at 0 the same index would name 10, and
        // after one at 1 the new 5. The selection must go even for index 3, where no point moves.
        g_selected = 1;
        EXPECT_EQ(editor_insert_point(c.index, 5, 0), c.inserted) << "index " << c.index;
        EXPECT_EQ(xs(), c.after) << "index " << c.index;
        if (c.inserted) {
            EXPECT_EQ(g_selected, NO_SELECTION) << "a selection must not name a moved point";
        }
    }
}

TEST_F(EditorOps, PlacingAndInsertingStopAtTheLimit)
{
    // Each point's x equals its index, so a refused insertion at 0 that still shifted the array
    // would show: slot 0 would hold 1 and the last slot MAX_POINTS - 2.
    for (int i = 0; i < MAX_POINTS; ++i) {
        ASSERT_TRUE(editor_place_point(i, i));
    }
    EXPECT_FALSE(editor_place_point(1, 1));
    EXPECT_FALSE(editor_insert_point(0, 1, 1));
    EXPECT_EQ(g_point_count, MAX_POINTS);
    EXPECT_EQ(g_points[0].x, 0.0);
    EXPECT_EQ(g_points[MAX_POINTS - 1].x, MAX_POINTS - 1.0);
}

TEST_F(EditorOps, DeleteAndMoveTouchOnlyLivePointsInTheirModes)
{
    set_points({{10, 0}, {20, 0}, {30, 0}});
    editor_move_point(3, 99, 99);  // beyond the count: nothing
    editor_move_point(NO_SELECTION, 99, 99);
    EXPECT_EQ(xs(), (std::vector<double>{10, 20, 30}));
    // Index 3 is the first free slot, which `xs()` does not read, so a stray write there needs
    // this check of its own.
    EXPECT_EQ(g_points[3].x, 0.0);

    // The mode is set directly because `editor_choose_mode` would drop the points, and the refusal
    // has to be seen with points present.
    g_mode = MODE_BARYCENTRIC;
    EXPECT_FALSE(editor_delete_point(0)) << "no point is deleted in the triangle mode";
    g_mode = MODE_HERMITE;
    EXPECT_FALSE(editor_delete_point(3));
    EXPECT_TRUE(editor_delete_point(0));
    EXPECT_EQ(xs(), (std::vector<double>{20, 30}));
    EXPECT_EQ(g_points[2].x, 0.0) << "the freed slot is zeroed";
}

TEST_F(EditorOps, ChoosingAModeMakesTheDataFollowAtOnce)
{
    struct Case {
        int mode;
        bool with_points;
        bool with_triangle;
        int mode_after;
    };
    const Case cases[] = {
        {MODE_NONE, true, false, MODE_NONE},
        {MODE_HERMITE, true, true, MODE_HERMITE},
        {MODE_BARYCENTRIC, false, true, MODE_BARYCENTRIC},
        {MODE_BARYCENTRIC, true, true, MODE_BARYCENTRIC},
        {MODE_CLEAR, true, true, MODE_NONE},
        {MODE_CLEAR, false, false, MODE_NONE},
    };
    for (const Case& c : cases) {
        // Every row starts from an empty editor, so data kept by one choice cannot pass for data
        // of the next.
        reset_editor_state();
        if (c.with_points) {
            set_points({{10, 10}, {20, 20}});
            g_selected = 1;
        }
        if (c.with_triangle) {
            set_triangle({1, 1}, {50, 1}, {1, 50});
            g_query = QueryPoint{5, 5, 1};
        }
        editor_choose_mode(c.mode);
        EXPECT_EQ(g_mode, c.mode_after) << "mode " << c.mode;
        const bool keeps_points = c.mode == MODE_NONE || c.mode == MODE_HERMITE;
        // Comparing two truth values checks both directions: points must survive where the mode
        // keeps them, and none may appear where there were none. For MODE_HERMITE with both kinds
        // of data, the points stay and the triangle goes.
        EXPECT_EQ(g_point_count != 0, c.with_points && keeps_points) << "mode " << c.mode;
        EXPECT_EQ(g_triangle_count != 0, c.with_triangle && c.mode == MODE_BARYCENTRIC) << "mode " << c.mode;
        if (c.with_points && !keeps_points) {
            EXPECT_EQ(g_selected, NO_SELECTION) << "the selection goes with the points, mode " << c.mode;
        }
        if (c.with_triangle && c.mode != MODE_BARYCENTRIC) {
            EXPECT_EQ(g_query.w, 0.0) << "the query point goes with the triangle, mode " << c.mode;
        }
    }
}

TEST_F(EditorOps, TheDrawingComesBackWholeWithoutTheSelection)
{
    set_points({{10, 10}, {20, 20}});
    g_mode = MODE_HERMITE;
    const Drawing kept = editor_drawing();
    EXPECT_TRUE(editor_holds(kept));
    editor_place_point(30, 30);
    editor_move_point(0, 1, 1);
    EXPECT_FALSE(editor_holds(kept));
    // Selection 2 names the third point, which the two-point snapshot lacks. Left alone, it would
    // point past the end after the restore.
    g_selected = 2;
    editor_set_query(4, 5);
    // Leaves the Hermite mode, so finding it again below shows that the mode comes from the
    // snapshot.
    editor_choose_mode(MODE_NONE);

    editor_replace_drawing(kept);
    EXPECT_TRUE(editor_holds(kept));
    EXPECT_EQ(g_mode, MODE_HERMITE);
    EXPECT_EQ(g_selected, NO_SELECTION);
    EXPECT_EQ(g_query.w, 0.0);
    EXPECT_EQ(g_points[2].x, 0.0) << "slots beyond the restored count are zeroed";
}

TEST_F(ListenerTest, HearsEveryChangeMadeWithNoButtonHeld)
{
    editor_place_point(10, 10);
    editor_insert_point(0, 5, 5);
    editor_move_point(0, 6, 6);
    editor_delete_point(1);
    // Placing gives 1, inserting 2, moving leaves 2 and deleting gives 1. A listener called before
    // each change would have read 0, 1, 2, 2.
    EXPECT_EQ(g_counts_heard, (std::vector<int>{1, 2, 2, 1}));
}

TEST_F(ListenerTest, AHoldIsHeardOnceAtItsRelease)
{
    editor_press(GLUT_LEFT_BUTTON);
    editor_place_point(10, 10);
    editor_move_point(0, 20, 20);
    // The two holds overlap, so releasing the left button still leaves one, and the data counts as
    // settled only when the last is gone.
    editor_press(GLUT_MIDDLE_BUTTON);
    editor_release(GLUT_LEFT_BUTTON);
    EXPECT_EQ(g_heard, 0) << "the middle button still holds";
    editor_release(GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(g_heard, 1);
    EXPECT_FALSE(editor_holding());
    editor_release(GLUT_MIDDLE_BUTTON);  // a release with nothing held says nothing new
    EXPECT_EQ(g_heard, 1);
}

TEST_F(ListenerTest, EndingTheInteractionSettlesTheData)
{
    editor_press(GLUT_LEFT_BUTTON);
    interaction_begin_drag(Drag{DRAG_HANDLE, 0, 1, GLUT_MIDDLE_BUTTON});
    // No point exists here, so this move changes nothing. The single call expected below comes
    // from ending the interaction, not from changed data.
    editor_move_point(0, 20, 20);
    interaction_end();
    EXPECT_FALSE(editor_holding());
    EXPECT_EQ(interaction_drag().kind, DRAG_NOTHING) << "the drag ends with the holds";
    EXPECT_EQ(g_heard, 1);
    // With no hold left to end, a second call must stay silent.
    interaction_end();
    EXPECT_EQ(g_heard, 1);
}

TEST_F(ListenerTest, AnUnannouncedHoldIsOneChangeEndedByTheNextButtonEvent)
{
    set_points({{10, 10}});
    g_heard = 0;
    editor_hold_unannounced();
    editor_move_point(0, 20, 20);
    // Two moves under one hold must add up to a single call when it ends.
    editor_move_point(0, 30, 30);
    EXPECT_EQ(g_heard, 0) << "no step while the hold lasts";
    EXPECT_TRUE(editor_holding());
    editor_end_unannounced_hold();
    EXPECT_EQ(g_heard, 1);
    EXPECT_FALSE(editor_holding());
}

TEST_F(ListenerTest, AMenuChoiceIsHeardAtOnceWithTheDataItLeaves)
{
    set_points({{10, 10}});
    editor_choose_mode(MODE_CLEAR);
    EXPECT_EQ(g_counts_heard, (std::vector<int>{0})) << "the reset is done, not pending";
    editor_move_point(0, 20, 20);  // the point is gone: nothing moves and nothing is heard
    EXPECT_EQ(g_heard, 1);

    editor_choose_mode(MODE_BARYCENTRIC);
    editor_place_vertex(1, 1);
    // One call came from Clear, one from choosing the triangle mode and one from placing the
    // vertex.
    EXPECT_EQ(g_heard, 3);
}

}  // namespace
