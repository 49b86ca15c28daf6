// The frame renderer and the viewing set-up: the exact calls and vertices of a frame, its
// colours and drawing order, the mode rules it applies to the data, and the projection.
#include "editor_fixture.h"
#include "render/render.h"

#include <array>
#include <climits>
#include <string>

namespace {

using FrameTest = EditorTest;

// One vertex as a frame must have sent it. Dots and highlight corners, which go out as integer
// glVertex2i calls, expect whole_pixels true; the polygon line and the triangle fill expect false.
struct ExpectedVertex {
    double x;
    double y;
    bool whole_pixels;
    Colour colour;
};

struct ExpectedBatch {
    GLenum primitive;
    std::vector<ExpectedVertex> vertices;
};

// Compares the whole record with the expected batches, in drawing order, so an extra, absent or
// reordered batch fails as surely as a wrong vertex. Coordinates are compared exactly, which works
// because the tests use small whole numbers that doubles hold without rounding. A second frame in
// one test needs reset_gl_record first, or the batches of both would be counted.
void expect_batches(const std::vector<ExpectedBatch>& expected)
{
    // The count check has to be fatal: the loop below indexes the record by the expected length
    // and would run past the end of a shorter one. The same holds for the vertex count further
    // down.
    ASSERT_EQ(g_gl.batches.size(), expected.size());
    for (size_t b = 0; b < expected.size(); ++b) {
        SCOPED_TRACE("batch " + std::to_string(b));
        const RecordedBatch& got = g_gl.batches[b];
        EXPECT_EQ(got.primitive, expected[b].primitive);
        ASSERT_EQ(got.vertices.size(), expected[b].vertices.size());
        for (size_t v = 0; v < got.vertices.size(); ++v) {
            SCOPED_TRACE("vertex " + std::to_string(v));
            const ExpectedVertex& want = expected[b].vertices[v];
            EXPECT_EQ(got.vertices[v].x, want.x);
            EXPECT_EQ(got.vertices[v].y, want.y);
            EXPECT_EQ(got.vertices[v].whole_pixels, want.whole_pixels);
            EXPECT_TRUE(same_colour(got.vertices[v].colour, want.colour));
        }
    }
}

}  // namespace

// The frame clears the window grey: the colour in force when glClear paints, the program's
// first frame (after the start-up state) and every one after it.
TEST_F(FrameTest, EmptyFrameIsPlainGrey)
{
    init_gl_state();
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        const size_t cleared_before = g_gl.cleared_with.size();
        g_gl.calls.clear();
        on_display();
        EXPECT_EQ(call_sequence(),
                  "glClear glClearColor glPointSize glColor3f glBegin(GL_LINE_STRIP) glEnd "
                  "glFlush glutSwapBuffers");
        ASSERT_EQ(g_gl.cleared_with.size(), cleared_before + 1);
        const std::array<float, 4> painted = g_gl.cleared_with.back();
        EXPECT_EQ(painted, (std::array<float, 4>{BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY, 1.0f}));
        EXPECT_EQ(g_gl.point_size, 10.0f);
    }
}

TEST_F(FrameTest, ControlPointsDrawHighlightDotsThenPolygon)
{
    set_points({{50, 60}, {200, 80}, {120, 300}});
    g_selected = 1;
    on_display();
    // The highlight square reaches 10 pixels each way from the picked point: (200, 80) gives x
    // from 190 to 210 and y from 70 to 90. It comes directly before that point's own dot, so the
    // dot is painted over it and stays visible.
    expect_batches({
        {GL_POINTS, {{50, 60, true, CONTROL_POINT_COLOUR}}},
        {GL_QUADS,
         {{190, 70, true, HIGHLIGHT_COLOUR},
          {190, 90, true, HIGHLIGHT_COLOUR},
          {210, 90, true, HIGHLIGHT_COLOUR},
          {210, 70, true, HIGHLIGHT_COLOUR}}},
        {GL_POINTS, {{200, 80, true, CONTROL_POINT_COLOUR}}},
        {GL_POINTS, {{120, 300, true, CONTROL_POINT_COLOUR}}},
        {GL_LINE_STRIP,
         {{50, 60, false, CONTROL_POLYGON_COLOUR},
          {200, 80, false, CONTROL_POLYGON_COLOUR},
          {120, 300, false, CONTROL_POLYGON_COLOUR}}},
    });
    EXPECT_EQ(g_gl.batches[0].point_size, 10.0f);
    // The dot's colour is set inside its batch.
    EXPECT_NE(call_sequence().find("glBegin(GL_POINTS) glColor3f glVertex2i glEnd"), std::string::npos);
}

TEST_F(FrameTest, PointsDraggedOffTheWindowStillDrawOnWholePixels)
{
    // Both coordinates are negative, so the square straddles the window's corner: -7 - 10 = -17
    // and -3 - 10 = -13 on one side, -7 + 10 = 3 and -3 + 10 = 7 on the other. Nothing may be
    // clamped to the window.
    set_points({{-7, -3}});
    g_selected = 0;
    on_display();
    // The at call throws if no square was drawn, which fails the test instead of reading an
    // element that is not there.
    const RecordedBatch quad = batches_of(GL_QUADS).at(0);
    EXPECT_EQ(quad.vertices[0].x, -17.0);
    EXPECT_EQ(quad.vertices[0].y, -13.0);
    EXPECT_EQ(quad.vertices[2].x, 3.0);
    EXPECT_EQ(quad.vertices[2].y, 7.0);
}

TEST_F(FrameTest, HermiteModeDrawsTheCurveLast)
{
    set_points({{0, 0}, {100, 0}, {100, 100}});
    g_mode = MODE_HERMITE;
    on_display();
    ASSERT_EQ(g_gl.batches.size(), 5u);  // three dots, polygon, curve
    EXPECT_EQ(g_gl.batches[3].vertices.size(), 3u);
    EXPECT_EQ(g_gl.batches[4].primitive, static_cast<GLenum>(GL_LINE_STRIP));
    // Three points give two curve segments, so the 300 vertices are 150 for each.
    EXPECT_EQ(g_gl.batches[4].vertices.size(), 300u);
    EXPECT_TRUE(same_colour(g_gl.batches[4].vertices[0].colour, CURVE_COLOUR));

    // Other control-point modes draw no curve.
    reset_gl_record();
    // Setting the mode directly, without on_menu, keeps the points in place, so the only batch
    // that may disappear is the curve.
    g_mode = MODE_NONE;
    on_display();
    EXPECT_EQ(g_gl.batches.size(), 4u);
}

TEST_F(FrameTest, BarycentricChoiceDropsControlPointsForGood)
{
    set_points({{10, 10}, {20, 20}});
    g_selected = 1;
    on_menu(MODE_BARYCENTRIC);
    EXPECT_EQ(g_point_count, 0) << "gone with the choice, before any frame";
    EXPECT_EQ(g_selected, NO_SELECTION);
    on_display();
    EXPECT_EQ(count_calls("glVertex2i") + count_calls("glVertex2d"), 0);

    on_menu(MODE_HERMITE);
    reset_gl_record();
    on_display();
    EXPECT_EQ(g_point_count, 0);
    // Vertices are counted rather than batches, because a frame without points can still open an
    // empty line strip.
    EXPECT_EQ(count_calls("glVertex2i") + count_calls("glVertex2d"), 0);
}

// The frame only draws: whatever the state, drawing it leaves it exactly as it was, and tells
// the editor's listener nothing.
// In every mode, with the view at its default and with every overlay on (the probe, the
// families, the comb, the help, the status line ...): a frame changes neither the drawing, the
// view, the pick nor the query point, tells the listener nothing, and the same frame drawn
// again issues the same calls.
TEST_F(FrameTest, AFrameChangesNothing)
{
    int heard = 0;
    static int* counter = nullptr;
    counter = &heard;
    Layer listening = layer();
    listening.on_settled = [] { ++*counter; };
    register_layer(listening);
    View everything = DEFAULT_VIEW;
    for (const ViewSwitch& overlay : VIEW_SWITCHES) {
        everything.*(overlay.field) = true;
    }
    everything.curve = CurveChoice{FAMILY_NATURAL, 1.0};
    for (const View& view : {DEFAULT_VIEW, everything}) {
        for (int mode : {MODE_NONE, MODE_HERMITE, MODE_BARYCENTRIC, MODE_CLEAR}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (view.help ? ", every overlay on" : ""));
            set_points({{10, 10}, {200, 120}, {320, 60}, {420, 300}});
            set_triangle({100, 100}, {300, 100}, {100, 300});
            set_view(view);
            g_selected = 1;
            g_query = QueryPoint{150, 150, 1};
            g_mode = mode;
            const Drawing before = editor_drawing();
            reset_gl_record();
            on_display();
            const std::vector<std::string> calls = g_gl.calls;
            EXPECT_TRUE(editor_holds(before));
            EXPECT_EQ(g_mode, mode);
            EXPECT_EQ(g_selected, 1);
            EXPECT_EQ(g_query.x, 150.0);
            EXPECT_EQ(g_query.w, 1.0);
            EXPECT_EQ(current_view().help, view.help);
            EXPECT_EQ(current_view().probe, view.probe);
            EXPECT_EQ(current_view().curve.family, view.curve.family);
            reset_gl_record();
            on_display();
            EXPECT_EQ(g_gl.calls, calls) << "the same frame drawn again";
        }
    }
    EXPECT_EQ(heard, 0);
}

TEST_F(FrameTest, TriangleShowsDotsAndIsFilledOnceComplete)
{
    g_mode = MODE_BARYCENTRIC;
    g_triangle[0] = {100, 100};
    g_triangle[1] = {300, 100};
    g_triangle_count = 2;
    on_display();
    // Triangle vertices share a single GL_POINTS batch, unlike control points, which get one batch
    // each. With two of the three vertices placed there is no fill yet.
    expect_batches({{GL_POINTS,
                     {{100, 100, true, TRIANGLE_VERTEX_COLOUR},
                      {300, 100, true, TRIANGLE_VERTEX_COLOUR}}}});

    reset_gl_record();
    set_triangle({100, 100}, {300, 100}, {100, 300});
    on_display();
    expect_batches({
        {GL_POINTS,
         {{100, 100, true, TRIANGLE_VERTEX_COLOUR},
          {300, 100, true, TRIANGLE_VERTEX_COLOUR},
          {100, 300, true, TRIANGLE_VERTEX_COLOUR}}},
        {GL_TRIANGLES,
         {{100, 100, false, TRIANGLE_FILL_COLOUR},
          {300, 100, false, TRIANGLE_FILL_COLOUR},
          {100, 300, false, TRIANGLE_FILL_COLOUR}}},
    });
    // One clear for the frame shows that dots and fill are drawn onto the same canvas, with
    // nothing wiped between them.
    EXPECT_EQ(count_calls("glClear"), 1);
}

TEST_F(FrameTest, ControlPointChoiceDropsTheTriangleAndTheQuery)
{
    for (int mode : {MODE_HERMITE, MODE_CLEAR}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        g_mode = MODE_BARYCENTRIC;
        set_triangle({100, 100}, {300, 100}, {100, 300});
        g_query = QueryPoint{150, 150, 1};
        on_menu(mode);
        reset_gl_record();
        on_display();
        EXPECT_EQ(g_triangle_count, 0);
        EXPECT_EQ(g_query.x, 0.0);
        EXPECT_EQ(g_query.y, 0.0);
        EXPECT_EQ(g_query.w, 0.0);
        EXPECT_TRUE(batches_of(GL_TRIANGLES).empty());
    }
}

TEST_F(FrameTest, ClearWipesEverythingAndReturnsToStartUp)
{
    set_points({{10, 10}, {50, 50}});
    g_selected = 0;
    g_mode = MODE_HERMITE;
    on_menu(MODE_CLEAR);
    on_display();

    EXPECT_EQ(g_mode, MODE_NONE);
    EXPECT_EQ(g_point_count, 0);
    EXPECT_EQ(g_triangle_count, 0);
    EXPECT_EQ(g_selected, NO_SELECTION);
    // This slot held 50, so the clear zeroes the stored coordinates as well as the count.
    EXPECT_EQ(g_points[1].x, 0.0);
    // The frame after it is the empty canvas.
    EXPECT_EQ(count_calls("glVertex2i") + count_calls("glVertex2d"), 0);
}

TEST_F(FrameTest, ResetsLeaveTheStatesTheirUsersRelyOn)
{
    set_points({{10, 10}, {50, 50}});
    g_selected = 1;
    clear_control_points();
    EXPECT_EQ(g_point_count, 0);
    EXPECT_EQ(g_selected, NO_SELECTION);
    EXPECT_EQ(g_points[0].x, 0.0);
    EXPECT_EQ(g_points[1].y, 0.0);

    set_triangle({1, 2}, {3, 4}, {5, 6});
    g_query = QueryPoint{7, 8, 1};
    // The query point is reset together with the triangle, since its weights mean nothing without
    // one.
    clear_triangle();
    EXPECT_EQ(g_triangle_count, 0);
    EXPECT_EQ(g_query.x, 0.0);
    EXPECT_EQ(g_query.y, 0.0);
    EXPECT_EQ(g_query.w, 0.0);
}

TEST_F(FrameTest, ReshapeKeepsOneUnitPerPixelWithYDownward)
{
    const struct {
        int width;
        int height;
    } sizes[] = {{700, 500}, {1280, 200}, {1, 1}, {0, 300}, {400, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        reset_gl_record();
        on_reshape(s.width, s.height);
        EXPECT_EQ(g_window_width, s.width);
        EXPECT_EQ(g_window_height, s.height);
        EXPECT_EQ(g_gl.viewport[0], 0);
        EXPECT_EQ(g_gl.viewport[1], 0);
        EXPECT_EQ(g_gl.viewport[2], s.width);
        EXPECT_EQ(g_gl.viewport[3], s.height);
        // left 0, right the width, bottom the height, top 0
        EXPECT_EQ(g_gl.ortho[0], 0.0);
        EXPECT_EQ(g_gl.ortho[1], static_cast<double>(s.width));
        // Passing the height as bottom and 0 as top turns OpenGL's upward y axis over, so drawing
        // uses the same coordinates as the pointer, with (0, 0) at the top left.
        EXPECT_EQ(g_gl.ortho[2], static_cast<double>(s.height));
        EXPECT_EQ(g_gl.ortho[3], 0.0);
        // The order matters: the projection is reset before gluOrtho2D multiplies into it, and the
        // modelview matrix is left selected so that later matrix calls do not alter the
        // projection.
        EXPECT_EQ(call_sequence(),
                  "glClearColor glViewport glMatrixMode(GL_PROJECTION) glLoadIdentity gluOrtho2D "
                  "glMatrixMode(GL_MODELVIEW) glLoadIdentity");
    }
}

TEST_F(FrameTest, InitialGlStateIsGreyWithAFreshProjection)
{
    init_gl_state();
    // No viewport or bounds are set here, because they depend on the window's size and come with
    // on_reshape.
    EXPECT_EQ(call_sequence(), "glClearColor glMatrixMode(GL_PROJECTION) glLoadIdentity");
    EXPECT_EQ(g_gl.clear_colour[0], BACKGROUND_GREY);
}

// A window too large to present (a frame goes to the X server as one request, which cannot
// reach 4 GiB) is asked to shrink to the tallest it can be at its width, and no frame is
// drawn until the toolkit reports the smaller size; up to the limit nothing changes.
TEST_F(FrameTest, AWindowTooLargeToPresentIsAskedToShrink)
{
    // The expected values follow a limit of 1,000,000,000 pixels. At width 32767 that allows 30518
    // rows (999,983,306 pixels), while one more row goes over. At INT_MAX even a single row is too
    // large, so the width is cut as well, leaving 1000000000 by 1; the product of those two sides
    // would also overflow an int.
    const struct {
        int width, height;
        int asked_width, asked_height;  // 0, 0: nothing asked
    } cases[] = {
        {32767, 32767, 32767, 30518},
        {32767, 30518, 0, 0},
        {32767, 30000, 0, 0},
        {1000000, 1001, 1000000, 1000},
        {INT_MAX, INT_MAX, 1000000000, 1},
        {700, 500, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        reset_editor_state();
        set_points({{100, 100}, {200, 150}});
        reset_gl_record();
        on_reshape(c.width, c.height);
        EXPECT_EQ(g_window_width, c.width) << "the size is stored as reported";
        EXPECT_EQ(g_gl.reshape_request[0], c.asked_width);
        EXPECT_EQ(g_gl.reshape_request[1], c.asked_height);
        on_display();
        // The swap count tells whether a frame was presented: none while a smaller size is
        // awaited, one otherwise.
        EXPECT_EQ(g_gl.swaps, c.asked_width == 0 ? 1 : 0);
        if (c.asked_width != 0) {
            // The request alone does not change the size the editor holds, so the test plays the
            // toolkit's part and reports the new size itself.
            on_reshape(c.asked_width, c.asked_height);
            on_display();
            EXPECT_EQ(g_gl.swaps, 1) << "the frame follows once the smaller size is reported";
            EXPECT_EQ(g_gl.reshape_request[0], c.asked_width) << "nothing more is asked";
        }
    }
}

// A frame is made from values: a scene built from a drawing and a view that are not the
// editor's draws that drawing, twice over the very same calls, and the editor's drawing, view,
// pick and cursor are as they were.
TEST_F(FrameTest, ASceneIsMadeFromTheValuesHandedInAlone)
{
    set_points({{50, 60}, {200, 80}, {120, 300}});
    g_mode = MODE_HERMITE;
    g_selected = 1;
    const Drawing editor_before = editor_drawing();
    Drawing other{};
    other.mode = MODE_BARYCENTRIC;
    other.triangle[0] = Point2{10, 20};
    other.triangle[1] = Point2{300, 40};
    other.triangle[2] = Point2{150, 250};
    other.triangle_count = 3;
    static Scene scene;
    std::string frames[2];
    for (std::string& calls : frames) {
        build_scene(plain_scene_inputs(other, DEFAULT_VIEW, 400, 300), &scene);
        reset_gl_record();
        draw_scene(scene);
        calls = call_sequence();
        expect_batches({{GL_POINTS,
                         {{10, 20, true, TRIANGLE_VERTEX_COLOUR},
                          {300, 40, true, TRIANGLE_VERTEX_COLOUR},
                          {150, 250, true, TRIANGLE_VERTEX_COLOUR}}},
                        {GL_TRIANGLES,
                         {{10, 20, false, TRIANGLE_FILL_COLOUR},
                          {300, 40, false, TRIANGLE_FILL_COLOUR},
                          {150, 250, false, TRIANGLE_FILL_COLOUR}}}});
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(scene.width, 400);
    EXPECT_TRUE(editor_holds(editor_before)) << "building and drawing a scene changed the editor's drawing";
    EXPECT_EQ(g_mode, MODE_HERMITE);
    EXPECT_EQ(g_selected, 1);
}
