// The hand on the curve against the recording stand-in, through the real handlers: tangents
// set by dragging a handle end, given back by 0, carried by insert and delete, undone and
// redone; the handle end's pick box and its priority over a picked point; Shift+click
// inserting on each edge, ties and the limit; the arrows nudging to the window's edge; a
// triangle vertex dragged and the weights after it; each status prompt where it belongs.
#include "barycentric/barycentric.h"
#include "editor_fixture.h"
#include "explore/internal.h"
#include "render/render.h"

#include "platform/gl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using HandsTest = EditorTest;

void press(unsigned char key)
{
    on_key(key, 0, 0);
}

void press_special(int key, int modifiers = 0)
{
    g_gl.modifiers = modifiers;
    on_special_key(key, 0, 0);
    g_gl.modifiers = 0;
}

// A press, the moves, a release, with the pointer hovering at the start first.
void drag(int button, Point2 from, const std::vector<Point2>& path)
{
    on_hover(static_cast<int>(from.x), static_cast<int>(from.y));
    on_mouse_button(button, GLUT_DOWN, static_cast<int>(from.x), static_cast<int>(from.y));
    for (Point2 p : path) {
        on_drag(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    const Point2 end = path.empty() ? from : path.back();
    on_mouse_button(button, GLUT_UP, static_cast<int>(end.x), static_cast<int>(end.y));
}

void shift_click(int x, int y)
{
    g_gl.modifiers = GLUT_ACTIVE_SHIFT;
    on_hover(x, y);
    left_click(x, y);
    g_gl.modifiers = 0;
}

void place(std::initializer_list<Point2> points)
{
    for (Point2 p : points) {
        on_hover(static_cast<int>(p.x), static_cast<int>(p.y));
        left_click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    on_hover(690, 490);  // rest away from every point
}

void expect_points(const std::vector<Point2>& want)
{
    ASSERT_EQ(g_point_count, static_cast<int>(want.size()));
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(g_points[i].x, want[i].x) << "point " << i;
        EXPECT_EQ(g_points[i].y, want[i].y) << "point " << i;
    }
}

// The rule's tangent at point k, worked out here: the difference of its neighbours (of itself
// and its one neighbour at either end).
Point2 rule_tangent(int k)
{
    const Point2 before = g_points[k == 0 ? 0 : k - 1];
    const Point2 after = g_points[k == g_point_count - 1 ? k : k + 1];
    return Point2{after.x - before.x, after.y - before.y};
}

std::string status_line()
{
    reset_gl_record();
    on_display();
    for (const RecordedText& t : g_gl.texts) {
        if (t.y > g_window_height - 12) {
            return t.text;
        }
    }
    return "";
}

}  // namespace

// Dragging either end of a handle sets the tangent that puts that end under the hand, the
// handle stays symmetric, the curve follows, and the drag is one undo step.
TEST_F(HandsTest, DraggingAHandleEndSetsThatPointsTangent)
{
    editor_choose_mode(MODE_HERMITE);
    place({{100, 300}, {300, 100}, {500, 300}});
    press('t');
    const Point2 p = g_points[1];
    const Point2 t = rule_tangent(1);  // (400, 0)
    for (int side : {1, -1}) {
        SCOPED_TRACE(side > 0 ? "the end P + T/3" : "the end P - T/3");
        const Point2 end{p.x + side * t.x / 3.0, p.y + side * t.y / 3.0};
        const Point2 to{p.x + side * 60.0, p.y + side * 90.0};
        const int steps_before = undo_steps();
        drag(GLUT_LEFT_BUTTON, end, {{end.x + 5, end.y + 5}, to});
        ASSERT_TRUE(g_hand_tangents[1].set);
        EXPECT_EQ(g_hand_tangents[1].tangent.x, 180.0);
        EXPECT_EQ(g_hand_tangents[1].tangent.y, 270.0);
        EXPECT_EQ(undo_steps(), steps_before + 1) << "the drag is one step";
        expect_points({{100, 300}, {300, 100}, {500, 300}});
        // The curve's segments at point 1 use the hand's tangent there, the rule elsewhere.
        CubicSegment pieces[MAX_CURVE_SEGMENTS];
        ASSERT_EQ(curve_segments(editor_polygon(), current_view().curve, pieces), 2);
        EXPECT_EQ(pieces[0].t1.x, 180.0);
        EXPECT_EQ(pieces[1].t0.y, 270.0);
        EXPECT_EQ(pieces[0].t0.x, rule_tangent(0).x);
        press('0');  // nothing picked: the point is not under the pointer
        EXPECT_TRUE(g_hand_tangents[1].set);
        on_hover(300, 100);
        press('0');
        EXPECT_FALSE(g_hand_tangents[1].set) << "0 on the picked point gives back the rule";
        on_hover(690, 490);
    }
}

// Where a handle end lies inside a point's pick box, the end wins while t is on; with t
// off the same press drags the point, and a hand-set tangent stays drawn in its own colour.
TEST_F(HandsTest, AHandleEndWinsOverAPickedPointOnlyWhileTangentsShow)
{
    editor_choose_mode(MODE_HERMITE);
    place({{100, 300}, {112, 300}, {124, 300}});
    // Point 1's tangent is (24, 0): its ends are 8 pixels either side, inside its pick box.
    const Point2 end{120, 300};
    drag(GLUT_LEFT_BUTTON, end, {{150, 330}});
    expect_points({{100, 300}, {150, 330}, {124, 300}});
    EXPECT_FALSE(g_hand_tangents[1].set);
    press('u');
    expect_points({{100, 300}, {112, 300}, {124, 300}});

    press('t');
    // The plus end of point 0 is at 104, of point 1 at 120: the first in point order is
    // taken where two overlap, and here only point 1's is within reach of (120, 300).
    drag(GLUT_MIDDLE_BUTTON, end, {{130, 320}});
    expect_points({{100, 300}, {112, 300}, {124, 300}});
    ASSERT_TRUE(g_hand_tangents[1].set);
    EXPECT_EQ(g_hand_tangents[1].tangent.x, 54.0);
    EXPECT_EQ(g_hand_tangents[1].tangent.y, 60.0);
    reset_gl_record();
    on_display();
    EXPECT_FALSE(batches_in(GL_LINES, HAND_TANGENT_COLOUR).empty()) << "the hand-set tangent in its own colour";

    // Only the Hermite curve takes tangents from the hand: another family drags nothing.
    press('2');
    drag(GLUT_LEFT_BUTTON, Point2{100 + 4, 300}, {{200, 200}});
    EXPECT_EQ(g_points[0].x, 200.0) << "with another family the press drags the point";
}

// Hand-set tangents are entered data: they travel with their points through insert and
// delete, undo and redo bring them back, and Clear and a switch to the triangle drop them.
TEST_F(HandsTest, HandSetTangentsTravelWithTheirPoints)
{
    editor_choose_mode(MODE_HERMITE);
    place({{100, 300}, {300, 100}, {500, 300}, {650, 200}});
    editor_set_tangent(2, Point2{10, 20});
    shift_click(200, 200);  // on the first edge: a new point 1
    expect_points({{100, 300}, {200, 200}, {300, 100}, {500, 300}, {650, 200}});
    EXPECT_TRUE(g_hand_tangents[3].set);
    EXPECT_EQ(g_hand_tangents[3].tangent.y, 20.0);
    EXPECT_FALSE(g_hand_tangents[2].set);
    EXPECT_FALSE(g_hand_tangents[1].set);
    editor_delete_point(0);
    EXPECT_TRUE(g_hand_tangents[2].set) << "the tangent moves down with its point";
    EXPECT_FALSE(g_hand_tangents[3].set);
    press('u');
    press('u');
    EXPECT_TRUE(g_hand_tangents[2].set) << "undo back before the insert";
    EXPECT_EQ(g_point_count, 4);
    press('u');
    EXPECT_FALSE(g_hand_tangents[2].set) << "undo back before the tangent was set";
    press('r');
    EXPECT_TRUE(g_hand_tangents[2].set) << "redo";

    on_menu(MODE_CLEAR);
    on_display();
    place({{100, 100}, {200, 200}, {300, 100}});
    for (int k = 0; k < g_point_count; ++k) {
        EXPECT_FALSE(g_hand_tangents[k].set) << "Clear keeps no tangent for point " << k;
    }
}

// Shift+click within 6 pixels of an edge inserts between its ends, the lower edge winning a
// tie; farther away, or over a point, it is a plain click; at 100 points nothing is placed.
TEST_F(HandsTest, ShiftClickInsertsOnTheNearestEdgeInOrder)
{
    const std::vector<Point2> square = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    // Edges 0 and 2 of this one cross at (200, 200).
    const std::vector<Point2> crossed = {{100, 100}, {300, 300}, {300, 100}, {100, 300}};
    const struct {
        const char* what;
        std::vector<Point2> points;
        Point2 click;
        std::vector<Point2> after;
    } cases[] = {
        {"on the first edge", square, {200, 106}, {{100, 100}, {200, 106}, {300, 100}, {300, 300}, {100, 300}}},
        {"on the second edge, 6 pixels off", square, {306, 200}, {{100, 100}, {300, 100}, {306, 200}, {300, 300}, {100, 300}}},
        {"7 pixels off: a plain click", square, {307, 200}, {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {307, 200}}},
        {"on the last edge", square, {200, 297}, {{100, 100}, {300, 100}, {300, 300}, {200, 297}, {100, 300}}},
        {"on two edges at once: the lower one", crossed, {200, 200}, {{100, 100}, {200, 200}, {300, 300}, {300, 100}, {100, 300}}},
        {"on the later edge, within reach of an earlier one: the nearest", crossed, {203, 197},
         {{100, 100}, {300, 300}, {300, 100}, {203, 197}, {100, 300}}},
        {"over a point: a plain press, which drags it", square, {296, 104}, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_editor_state();
        editor_choose_mode(MODE_HERMITE);
        for (Point2 p : c.points) {
            on_hover(static_cast<int>(p.x), static_cast<int>(p.y));
            left_click(static_cast<int>(p.x), static_cast<int>(p.y));
        }
        on_hover(690, 490);
        shift_click(static_cast<int>(c.click.x), static_cast<int>(c.click.y));
        expect_points(c.after);
        // The polygon runs through the new point: no edge joins it to the last point.
        reset_gl_record();
        on_display();
        const RecordedBatch polygon = batches_of(GL_LINE_STRIP).at(0);
        ASSERT_EQ(polygon.vertices.size(), c.after.size());
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(polygon.vertices[i].x, c.after[i].x);
            EXPECT_EQ(polygon.vertices[i].y, c.after[i].y);
        }
    }

    reset_editor_state();
    editor_choose_mode(MODE_HERMITE);
    for (int i = 0; i < MAX_POINTS; ++i) {
        editor_place_point(100.0 + 40 * (i % 10), 50.0 + 40 * (i / 10));  // a grid, 40 pixels apart
    }
    press('i');
    shift_click(120, 53);  // on the first edge, clear of both its points
    EXPECT_EQ(g_point_count, MAX_POINTS);
    EXPECT_NE(status_line().find("100 of 100 points: no more can be placed"), std::string::npos) << status_line();
}

// c closes the polygon and the curve: both drawn as loops, the closing edge an edge like the
// others for Shift+click (the point goes after the last), the comb naming the closing join,
// the probe running once round, the status line saying so; undo opens it again, Clear too,
// and the triangle mode has nothing to close.
TEST_F(HandsTest, CClosesThePolygonAndEveryCurveAsOneChange)
{
    editor_choose_mode(MODE_HERMITE);
    place({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    press('c');
    ASSERT_TRUE(editor_closed());
    reset_gl_record();
    on_display();
    ASSERT_EQ(batches_of(GL_LINE_STRIP).size(), 0u) << "no open strip is left";
    const std::vector<RecordedBatch> loops = batches_of(GL_LINE_LOOP);
    ASSERT_EQ(loops.size(), 2u) << "the polygon and the curve, each a loop";
    EXPECT_EQ(loops[0].vertices.size(), 4u) << "the polygon through its four points";
    EXPECT_EQ(loops[1].vertices.size(), 4u * SAMPLES_PER_SEGMENT) << "the curve, a piece a side";

    press('k');
    press('i');
    reset_gl_record();
    on_display();
    EXPECT_EQ(frame_scene().joins, 4) << "four joins, the closing one included";
    EXPECT_NE(status_line().find("4 of 100 points, closed"), std::string::npos) << status_line();
    press('k');
    press('p');
    for (int i = 0; i < 5; ++i) {
        press('>');
    }
    EXPECT_DOUBLE_EQ(probe_parameter(), 4.0) << "u runs once round: four pieces";
    press('p');

    // Shift+click on the closing edge, from (100, 300) back to (100, 100).
    shift_click(104, 200);
    expect_points({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {104, 200}});
    // Undo: the point, then the loop.
    press('u');
    press('u');
    EXPECT_FALSE(editor_closed());
    press('r');
    EXPECT_TRUE(editor_closed());
    editor_choose_mode(MODE_CLEAR);
    EXPECT_FALSE(editor_closed()) << "Clear opens it with the points gone";
    editor_choose_mode(MODE_BARYCENTRIC);
    press('c');
    EXPECT_FALSE(editor_closed()) << "the triangle has no polygon to close";
}

// The arrows move the picked point a pixel, with Shift ten, never out of the window, each
// press an undo step; with nothing picked they do nothing.
TEST_F(HandsTest, ArrowsNudgeThePickedPointInsideTheWindow)
{
    editor_choose_mode(MODE_HERMITE);
    place({{100, 100}, {5, 495}});
    press_special(GLUT_KEY_LEFT);
    expect_points({{100, 100}, {5, 495}});
    on_hover(5, 495);
    const int steps = undo_steps();
    const struct {
        int key;
        int modifiers;
        Point2 at;
    } steps_taken[] = {
        {GLUT_KEY_LEFT, 0, {4, 495}},        {GLUT_KEY_UP, 0, {4, 494}},
        {GLUT_KEY_DOWN, GLUT_ACTIVE_SHIFT, {4, 499}}, {GLUT_KEY_LEFT, GLUT_ACTIVE_SHIFT, {0, 499}},
        {GLUT_KEY_RIGHT, GLUT_ACTIVE_SHIFT, {10, 499}}, {GLUT_KEY_RIGHT, 0, {11, 499}},
    };
    for (const auto& step : steps_taken) {
        press_special(step.key, step.modifiers);
        EXPECT_EQ(g_points[1].x, step.at.x);
        EXPECT_EQ(g_points[1].y, step.at.y);
    }
    EXPECT_EQ(undo_steps(), steps + 6) << "each press a step";
    press_special(GLUT_KEY_DOWN);  // at the bottom row already: nothing changes
    EXPECT_EQ(undo_steps(), steps + 6);
    press('u');
    EXPECT_EQ(g_points[1].x, 10.0);
}

// A point a drag left outside the window (or one the window shrank away from) moves a pixel
// inward with its arrow, and never the other way with an arrow pointing out.
TEST_F(HandsTest, AnArrowNeverMovesAPointTheOtherWay)
{
    editor_choose_mode(MODE_HERMITE);
    place({{330, 200}});
    on_reshape(325, 300);
    on_hover(324, 200);
    ASSERT_EQ(g_selected, 0);
    const struct {
        int key;
        int modifiers;
        Point2 at;
    } steps[] = {
        {GLUT_KEY_RIGHT, 0, {330, 200}},  {GLUT_KEY_RIGHT, GLUT_ACTIVE_SHIFT, {330, 200}},
        {GLUT_KEY_LEFT, 0, {329, 200}},   {GLUT_KEY_UP, 0, {329, 199}},
    };
    for (const auto& step : steps) {
        press_special(step.key, step.modifiers);
        EXPECT_EQ(g_points[0].x, step.at.x);
        EXPECT_EQ(g_points[0].y, step.at.y);
    }
    editor_move_point(0, -5, -7);
    on_hover(1, 2);
    ASSERT_EQ(g_selected, 0);
    press_special(GLUT_KEY_LEFT, GLUT_ACTIVE_SHIFT);
    press_special(GLUT_KEY_UP);
    EXPECT_EQ(g_points[0].x, -5.0);
    EXPECT_EQ(g_points[0].y, -7.0);
    press_special(GLUT_KEY_DOWN, GLUT_ACTIVE_SHIFT);
    EXPECT_EQ(g_points[0].y, 3.0) << "ten pixels down, into the window";
}

// After undo and redo the pick is what a hover at the pointer's place gives: the point back
// under the resting pointer is picked, and Delete removes it without a move first.
TEST_F(HandsTest, UndoAndRedoPickUnderThePointer)
{
    editor_choose_mode(MODE_HERMITE);
    place({{100, 100}, {200, 200}});
    on_hover(200, 200);
    press_special(GLUT_KEY_RIGHT, GLUT_ACTIVE_SHIFT);
    ASSERT_EQ(g_points[1].x, 210.0);
    press('u');
    EXPECT_EQ(g_points[1].x, 200.0);
    EXPECT_EQ(g_selected, 1) << "the point is back under the pointer";
    press('r');
    EXPECT_EQ(g_selected, 1) << "x = 210 still holds the pointer at 200 in its box";
    press('u');
    press(127);
    EXPECT_EQ(g_point_count, 1) << "Delete removes the point under the pointer";
    press('u');
    on_hover(600, 400);
    press('u');
    EXPECT_EQ(g_selected, NO_SELECTION) << "nothing under the pointer, nothing picked";
}

// With b on a complete triangle's vertex is dragged: nothing is printed while the button is
// held; the next movement prints the weights of the triangle as it now stands.
TEST_F(HandsTest, DraggingATriangleVertexPrintsNothingUntilTheNextMove)
{
    editor_choose_mode(MODE_BARYCENTRIC);
    on_display();
    for (Point2 v : {Point2{100, 100}, Point2{400, 100}, Point2{100, 400}}) {
        left_click(static_cast<int>(v.x), static_cast<int>(v.y));
    }
    press('b');
    testing::internal::CaptureStdout();
    drag(GLUT_LEFT_BUTTON, {400, 100}, {{450, 120}, {500, 100}});
    const std::string during = testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_triangle[1].x, 500.0);
    EXPECT_EQ(g_triangle[1].y, 100.0);
    // Only the hover before the press printed (the pointer over the old vertex).
    EXPECT_EQ(during, "( 0.00 , 1.00 , 0.00 )\n");

    testing::internal::CaptureStdout();
    on_hover(200, 200);
    const std::string after = testing::internal::GetCapturedStdout();
    // Against the triangle (100,100), (500,100), (100,400): areas by hand.
    double weights[3];
    const Point2 tri[3] = {{100, 100}, {500, 100}, {100, 400}};
    auto area = [](Point2 a, Point2 b, Point2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const Point2 q{200, 200};
    const double all = area(tri[0], tri[1], tri[2]);
    weights[0] = area(q, tri[1], tri[2]) / all;
    weights[1] = area(tri[0], q, tri[2]) / all;
    weights[2] = area(tri[0], tri[1], q) / all;
    char want[64];
    std::snprintf(want, sizeof want, "( %.2f , %.2f , %.2f )\n", weights[0], weights[1], weights[2]);
    EXPECT_EQ(after, want);

    // Without b the vertices stay where they are.
    press('b');
    drag(GLUT_LEFT_BUTTON, {500, 100}, {{600, 150}});
    EXPECT_EQ(g_triangle[1].x, 500.0);
}

// Each prompt in the state that calls for it.
TEST_F(HandsTest, TheStatusLineSaysWhatToDoNext)
{
    on_reshape(INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
    press('i');
    EXPECT_EQ(status_line(), "points  0 of 100 points  click to place points");
    on_hover(321, 234);
    EXPECT_EQ(status_line(), "points  0 of 100 points  (321, 234)  click to place points");
    editor_choose_mode(MODE_HERMITE);
    place({{100, 100}, {300, 200}});
    EXPECT_EQ(status_line(), "Hermite  2 of 100 points  (690, 490)  Shift+click on an edge inserts");
    on_hover(300, 200);
    EXPECT_EQ(status_line(), "Hermite  2 of 100 points  (300, 200)  drag moves point 2, Delete removes it")
        << "over a point: what a press does there";
    press('3');
    EXPECT_EQ(status_line(), "chordal Catmull-Rom  2 of 100 points  drag moves point 2, Delete removes it")
        << "the family drawn; the pointer's place gives way to the prompt";
    press('1');
    on_hover(690, 490);
    press('t');
    EXPECT_EQ(status_line(), "Hermite  2 of 100 points  (690, 490)  drag a handle end to set a tangent");
    on_hover(100 + 200 / 3, 100 + 100 / 3);
    EXPECT_EQ(status_line(), "Hermite  2 of 100 points  (166, 133)  drag to set point 1's tangent");
    on_reshape(520, 300);
    EXPECT_EQ(status_line(), "Hermite  2 of 100 points  drag to set point 1's tangent")
        << "in a narrow window the pointer's place gives way to the prompt";
    on_reshape(400, 300);
    EXPECT_EQ(status_line(), "Hermite  drag to set point 1's tangent") << "and then the count";
    on_reshape(INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
    on_drag(50, 60);
    EXPECT_NE(status_line().find("(50, 60)"), std::string::npos) << "the pointer during a drag";

    on_menu(MODE_BARYCENTRIC);
    on_display();
    EXPECT_EQ(status_line(), "triangle  0 of 3 vertices  (50, 60)  click 3 vertices of a triangle");
    for (int x : {100, 200, 300}) {
        left_click(x, 100);  // three in a line
    }
    EXPECT_EQ(status_line(), "triangle  3 of 3 vertices  (300, 100)  the triangle has no area: no weights");
    on_menu(MODE_BARYCENTRIC);
    reset_editor_state();
    on_reshape(INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
    press('i');
    editor_choose_mode(MODE_BARYCENTRIC);
    for (Point2 v : {Point2{100, 100}, Point2{400, 100}, Point2{100, 400}}) {
        left_click(static_cast<int>(v.x), static_cast<int>(v.y));
    }
    EXPECT_EQ(status_line(), "triangle  3 of 3 vertices  (100, 400)  b shows the printed weights here");
    press('b');
    EXPECT_EQ(status_line(), "triangle  3 of 3 vertices  (100, 400)  drag a vertex to move it");
    press('i');
    EXPECT_EQ(status_line(), "") << "i again takes it away";
}

// The help names every drag and what it works on, and the new keys, from the same table.
TEST_F(HandsTest, TheHelpNamesTheDragsAndTheKeys)
{
    on_reshape(INITIAL_WINDOW_WIDTH, INITIAL_WINDOW_HEIGHT);
    press('h');
    reset_gl_record();
    on_display();
    std::vector<std::string> shown;
    for (const RecordedText& t : g_gl.texts) {
        shown.push_back(t.text);
    }
    for (const char* text : {"click, Shift+click", "place a point (a vertex); on an edge: insert", "hover, drag",
                             "pick the point; drag it, a handle (t), a vertex (b)", "arrows",
                             "move the picked point 1 px (Shift: 10)", "0 [ ]", "own tangent again; tangent scale down, up", "i",
                             "status line: mode, points, pointer, hint", "w",
                             "thick lines and dots, for a projector"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << "the help lacks \"" << text << "\"";
    }
}

// The menu's opening ends every drag the hand had under way: after it, a press on empty canvas
// and moves with it held change nothing (the toolkit kept that press, as freeglut does), and
// the drag cut short is one undo step.
TEST_F(HandsTest, TheMenuEndsTheHandsDrags)
{
    struct Case {
        const char* name;
        bool triangle;
    } cases[] = {{"a handle drag", false}, {"a vertex drag", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_editor_state();
        Point2 grab{};
        if (c.triangle) {
            editor_choose_mode(MODE_BARYCENTRIC);
            for (Point2 v : {Point2{150, 380}, Point2{350, 200}, Point2{500, 420}}) {
                on_hover(static_cast<int>(v.x), static_cast<int>(v.y));
                left_click(static_cast<int>(v.x), static_cast<int>(v.y));
            }
            press('b');
            grab = g_triangle[1];
        } else {
            editor_choose_mode(MODE_HERMITE);
            place({{150, 300}, {350, 300}, {550, 300}});
            press('t');
            grab = Point2{350 + 400.0 / 3.0, 300};  // point 2's end P + T/3
        }
        const Drawing before = editor_drawing();
        const int steps = undo_steps();
        on_hover(static_cast<int>(grab.x), static_cast<int>(grab.y));
        on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, static_cast<int>(grab.x), static_cast<int>(grab.y));
        on_drag(static_cast<int>(grab.x), static_cast<int>(grab.y) - 20);
        on_menu_status(GLUT_MENU_IN_USE, static_cast<int>(grab.x), static_cast<int>(grab.y) - 20);
        on_menu_status(GLUT_MENU_NOT_IN_USE, 600, 120);
        EXPECT_EQ(interaction_drag().kind, DRAG_NOTHING);
        EXPECT_FALSE(editor_holding());
        EXPECT_EQ(undo_steps(), steps + 1) << "the drag cut short is one step";
        const Drawing cut = editor_drawing();
        for (int k = 1; k <= 7; ++k) {
            on_drag(600 - 5 * k, 120 + 7 * k);  // the press that closed the menu, held
        }
        on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 565, 169);
        EXPECT_TRUE(editor_holds(cut)) << "the moves after the menu changed the data";
        EXPECT_EQ(undo_steps(), steps + 1);
        press('u');
        EXPECT_TRUE(editor_holds(before));
    }
}

// While the hand holds a drag, the keys that change the data wait for its release: Delete on
// the picked point (whose box holds the handle end being dragged) removes nothing, so the drag
// never moves over to another point; the arrows and 0 do nothing either.
TEST_F(HandsTest, KeysThatChangeTheDataWaitForTheRelease)
{
    editor_choose_mode(MODE_HERMITE);
    place({{300, 300}, {260, 270}, {180, 210}});
    press('t');
    on_hover(300, 300);
    ASSERT_EQ(g_selected, 0);
    ASSERT_EQ(handle_end_at(300, 300).point, 1) << "test set-up: point 2's handle end lies on point 1";
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 300, 300);
    on_drag(310, 320);
    const Drawing during = editor_drawing();
    press(127);  // Delete
    press_special(GLUT_KEY_RIGHT);
    press('0');
    EXPECT_TRUE(editor_holds(during));
    on_drag(320, 340);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 320, 340);
    ASSERT_EQ(g_point_count, 3);
    EXPECT_TRUE(g_hand_tangents[1].set) << "the drag stayed on point 2";
    EXPECT_FALSE(g_hand_tangents[2].set);
    on_hover(300, 300);
    press(127);
    EXPECT_EQ(g_point_count, 2) << "after the release Delete works again";
}

// A key right behind a menu choice, before the choice's frame, is a change of its own: its
// undo keeps the mode chosen.
TEST_F(HandsTest, AKeyRightBehindAMenuChoiceIsAChangeOfItsOwn)
{
    place({{100, 300}, {300, 100}, {500, 300}});
    on_hover(300, 100);
    on_menu_status(GLUT_MENU_IN_USE, 300, 100);
    on_menu(MODE_HERMITE);
    on_menu_status(GLUT_MENU_NOT_IN_USE, 300, 100);
    ASSERT_EQ(g_selected, 1);
    press_special(GLUT_KEY_RIGHT);  // no frame drawn in between
    EXPECT_EQ(g_points[1].x, 301.0);
    press('u');
    EXPECT_EQ(g_points[1].x, 300.0);
    EXPECT_EQ(g_mode, MODE_HERMITE) << "undoing the nudge switched the curve off";
}
