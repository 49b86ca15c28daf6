// The keys of the Bezier curve and the B-spline on knots against the recording stand-in: { and }
// the degree, = and - a point's weight (shown beside it), e the Bezier curve's degree, n a knot at
// the probe, x every piece's Bezier polygon; each change undone as any other, the curve left where
// it was where the key promises it, and a key of another family's saying so and changing nothing.
#include "editor_fixture.h"
#include "explore/internal.h"
#include "render/render.h"
#include "support/curve_reference.h"

#include "platform/gl.h"
#include "platform/keys.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class CurveKeysTest : public EditorTest {};

void press(unsigned char key)
{
    on_key(key, 0, 0);
}

double distance(Point2 a, Point2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

const std::vector<Point2> SEVEN = {{80, 400}, {160, 120}, {260, 380}, {350, 110}, {450, 390}, {540, 130}, {630, 380}};

// The B-spline's point at every fortieth of its range, from the reference, with the editor's
// points, weights and knots as they stand.
std::vector<Point2> spline_now()
{
    const Drawing d = editor_drawing();
    const int n = d.point_count;
    const int degree = bspline_degree(d.degree, n);
    std::vector<Point2> p(d.points, d.points + n);
    std::vector<double> w(d.weights, d.weights + n);
    const std::vector<double> knots =
        d.knot_count > 0 ? std::vector<double>(d.knots, d.knots + d.knot_count) : reference::clamped_knots(n, degree);
    std::vector<Point2> out;
    const double lo = knots[static_cast<size_t>(degree)];
    const double hi = knots[static_cast<size_t>(n)];
    for (int k = 0; k <= 40; ++k) {
        out.push_back(reference::nurbs(p, w, degree, knots, lo + k * (hi - lo) / 40.0));
    }
    return out;
}

// The Hermite mode chosen from the menu, then the points placed as clicks place them.
void put(const std::vector<Point2>& points)
{
    editor_choose_mode(MODE_HERMITE);
    for (const Point2& p : points) {
        editor_place_point(p.x, p.y);
    }
    g_selected = NO_SELECTION;
}

bool shows(const std::string& text)
{
    for (const RecordedText& t : g_gl.texts) {
        if (t.text == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(CurveKeysTest, BracesStepTheDegreeWithinWhatThePointsAllowAndUndoTakesItBack)
{
    put(SEVEN);
    press('7');
    const auto pieces = [] { return curve_piece_count(editor_polygon(), current_view().curve); };
    EXPECT_EQ(pieces(), 7 - 3) << "degree 3 on clamped uniform knots: one piece a span";
    for (int want : {2, 1, 1}) {
        press('{');
        EXPECT_EQ(bspline_degree(editor_degree(), 7), want);
    }
    EXPECT_EQ(pieces(), 6) << "degree 1: the polygon itself, one piece a side";
    for (int k = 0; k < 8; ++k) {
        press('}');
    }
    EXPECT_EQ(bspline_degree(editor_degree(), 7), 6) << "at most the points less one";
    EXPECT_EQ(pieces(), 1) << "degree 6 on seven points: the Bezier curve";
    press('u');
    EXPECT_EQ(bspline_degree(editor_degree(), 7), 5) << "undo takes one step back";
    press('1');
    press('}');
    EXPECT_EQ(bspline_degree(editor_degree(), 7), 5) << "another family's curve takes no degree";
    EXPECT_NE(keeping_message(), nullptr);
}

TEST_F(CurveKeysTest, EqualsAndMinusWeighThePickedPointAndTheCurveComesNearer)
{
    put(SEVEN);
    press('7');
    g_selected = 3;
    const auto nearest = [] {
        CurvePiece pieces[MAX_CURVE_SEGMENTS];
        const int count = curve_pieces(editor_polygon(), current_view().curve, pieces);
        const double u = nearest_on_pieces(pieces, count, SEVEN[3]);
        const CurveParameter at = curve_parameter(u, count);
        return distance(piece_point(pieces[at.piece], at.t), SEVEN[3]);
    };
    const double before = nearest();
    for (int k = 0; k < 4; ++k) {
        press('=');
    }
    EXPECT_DOUBLE_EQ(editor_weight(3), std::pow(1.25, 4));
    EXPECT_LT(nearest(), before - 20.0) << "the heavier point pulls the curve towards it";
    reset_gl_record();
    on_display();
    EXPECT_TRUE(shows("w 2.44")) << "the weight beside the point";
    for (int k = 0; k < 4; ++k) {
        press('-');
    }
    EXPECT_NEAR(editor_weight(3), 1.0, 1e-12);
    press('u');
    EXPECT_NEAR(editor_weight(3), 1.25, 1e-12) << "undo gives the weight back";
    press('1');
    reset_gl_record();
    on_display();
    EXPECT_FALSE(shows("w 1.25")) << "the Hermite curve takes no weights and shows none";
}

TEST_F(CurveKeysTest, NInsertsAKnotAtTheProbeAndTheCurveStaysWhereItWas)
{
    put(SEVEN);
    press('7');
    g_selected = 2;
    press('=');
    press('p');
    probe_put(1.4);
    const std::vector<Point2> before = spline_now();
    press('n');
    ASSERT_EQ(g_point_count, 8) << "one point more";
    const Drawing d = editor_drawing();
    ASSERT_EQ(d.knot_count, 8 + 3 + 1);
    EXPECT_EQ(std::count(d.knots, d.knots + d.knot_count, 1.4), 1) << "the knot at u = 1.4 (u is the knot value)";
    const std::vector<Point2> after = spline_now();
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_NEAR(distance(before[k], after[k]), 0.0, 1e-9) << k;
    }
    press('u');
    EXPECT_EQ(g_point_count, 7) << "undo takes the knot and its point back";
}

TEST_F(CurveKeysTest, ERaisesTheBezierCurvesDegreeAndTheCurveStays)
{
    put({SEVEN[0], SEVEN[1], SEVEN[2], SEVEN[3]});
    press('6');
    const auto curve = [] {
        std::vector<Point2> out(MAX_CURVE_SAMPLES);
        out.resize(static_cast<size_t>(curve_samples(editor_polygon(), current_view().curve, out.data())));
        return out;
    };
    const std::vector<Point2> before = curve();
    press('e');
    ASSERT_EQ(g_point_count, 5);
    const std::vector<Point2> after = curve();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < before.size(); ++k) {
        ASSERT_NEAR(distance(before[k], after[k]), 0.0, 1e-9) << k;
    }
    for (int k = 0; k < 5; ++k) {
        press('e');
    }
    EXPECT_EQ(g_point_count, MAX_DEGREE + 1) << "up to degree 7";
}

// x: every piece as the Bezier curve it is. For the Hermite curve piece i's polygon is
// P(i), P(i) + T(i)/3, P(i+1) - T(i+1)/3, P(i+1), with T the central differences.
TEST_F(CurveKeysTest, XDrawsEachPiecesBezierPolygon)
{
    put({SEVEN[0], SEVEN[1], SEVEN[2], SEVEN[3]});
    press('x');
    reset_gl_record();
    on_display();
    std::vector<RecordedBatch> polygons;
    for (const RecordedBatch& b : batches_of(GL_LINE_STRIP)) {
        if (b.vertices.size() == 4 && b.vertices[0].colour.r == BEZIER_PIECE_COLOUR.r) {
            polygons.push_back(b);
        }
    }
    ASSERT_EQ(polygons.size(), 3u);
    const auto& p = SEVEN;
    const Point2 t1 = minus(p[2], p[0]);
    const Point2 t2 = minus(p[3], p[1]);
    EXPECT_NEAR(polygons[1].vertices[0].x, p[1].x, 1e-9);
    EXPECT_NEAR(polygons[1].vertices[1].x, p[1].x + t1.x / 3.0, 1e-9);
    EXPECT_NEAR(polygons[1].vertices[2].y, p[2].y - t2.y / 3.0, 1e-9);
    EXPECT_NEAR(polygons[1].vertices[3].y, p[2].y, 1e-9);
    press('x');
    reset_gl_record();
    on_display();
    for (const RecordedBatch& b : batches_of(GL_LINE_STRIP)) {
        EXPECT_FALSE(b.vertices.size() == 4 && b.vertices[0].colour.r == BEZIER_PIECE_COLOUR.r) << "x again: gone";
    }
}

// With k, each join of the B-spline on knots named by what holds there in its knots: a double
// knot at degree 3 is C1, a single one C2.
TEST_F(CurveKeysTest, TheJoinsOfTheBSplineAreNamedByTheirKnotsMultiplicity)
{
    put(SEVEN);
    press('7');
    const double knots[] = {0, 0, 0, 0, 1, 1, 2, 3, 3, 3, 3};
    ASSERT_TRUE(editor_set_knots(knots, 11));
    press('k');
    reset_gl_record();
    on_display();
    const Scene& s = frame_scene();
    ASSERT_EQ(s.joins, 2);
    EXPECT_STREQ(s.texts.join_texts[0], "C1") << "the double knot at 1";
    EXPECT_STREQ(s.texts.join_texts[1], "C2") << "the single knot at 2";
    // Spans of other lengths: in u every piece runs over 1, and the join's name there differs.
    const double uneven[] = {0, 0, 0, 0, 1, 1, 3, 4, 4, 4, 4};
    ASSERT_TRUE(editor_set_knots(uneven, 11));
    reset_gl_record();
    on_display();
    EXPECT_STREQ(frame_scene().texts.join_texts[1], "G1 (C2 in knots)");
}

// The knots' strip: a knot dragged onto its neighbour joins it (a double knot: the join there
// C1), the drag one change that undo takes back; ; steps through the presets.
TEST_F(CurveKeysTest, AKnotDraggedOntoAnotherRaisesItsMultiplicity)
{
    put(SEVEN);
    press('7');
    press('k');
    on_hover(695, 5);
    on_display();
    const KnotStrip strip = frame_scene().knot_strip;
    ASSERT_TRUE(strip.shown);
    ASSERT_EQ(strip.count, 11);
    const int y = static_cast<int>(strip.at.y + KNOT_STRIP_HEIGHT / 2);
    const int from = static_cast<int>(std::lround(knot_strip_x(strip, 1.0)));
    const int to = static_cast<int>(std::lround(knot_strip_x(strip, 2.0)));
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, from, y);
    for (int x = from; x <= to; x += 3) {
        on_drag(x, y);
    }
    on_drag(to, y);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, to, y);
    EXPECT_EQ(g_point_count, 7) << "no point placed on the strip";
    const Drawing d = editor_drawing();
    ASSERT_EQ(d.knot_count, 11);
    EXPECT_EQ(std::vector<double>(d.knots, d.knots + 11), (std::vector<double>{0, 0, 0, 0, 2, 2, 3, 4, 4, 4, 4}));
    on_display();
    ASSERT_EQ(frame_scene().joins, 2);
    EXPECT_STREQ(frame_scene().texts.join_texts[0], "G1 (C1 in knots)") << "the double knot";
    press('u');
    EXPECT_EQ(editor_drawing().knot_count, 0) << "one undo takes the whole drag back";

    const auto knots_now = [] {
        const Drawing now = editor_drawing();
        return std::vector<double>(now.knots, now.knots + now.knot_count);
    };
    press(';');
    double knots[MAX_KNOTS];
    floating_uniform_knots(7, 3, knots);
    EXPECT_EQ(knots_now(), std::vector<double>(knots, knots + 11));
    press(';');
    ASSERT_TRUE(bezier_knots(7, 3, knots));
    EXPECT_EQ(knots_now(), std::vector<double>(knots, knots + 11));
    EXPECT_EQ(curve_piece_count(editor_polygon(), current_view().curve), 2) << "two Bezier pieces";
    press(';');
    EXPECT_EQ(editor_drawing().knot_count, 0) << "and back to clamped uniform";
}

// *: the picked point's weight typed exactly, as g types u; what is no positive number is refused
// and nothing changes.
TEST_F(CurveKeysTest, AsteriskTypesThePickedPointsWeight)
{
    put(SEVEN);
    press('6');
    g_selected = 2;
    for (unsigned char key : {'*', '0', '.', '5'}) {
        press(key);
    }
    press(KEY_ENTER);
    EXPECT_DOUBLE_EQ(editor_weight(2), 0.5);
    for (unsigned char key : {'*', '-', '2'}) {
        press(key);
    }
    press(KEY_ENTER);
    EXPECT_DOUBLE_EQ(editor_weight(2), 0.5) << "a weight is positive";
    EXPECT_NE(keeping_message(), nullptr);
    press('u');
    EXPECT_DOUBLE_EQ(editor_weight(2), 1.0) << "undo takes the typed weight back";
}

// The weights' plot of the B-spline on knots runs in its knots: a span twice as long takes twice
// the width, the probe's line stands at its knot value, each tick at its knot.
TEST_F(CurveKeysTest, ThePlotOfTheBSplineRunsInItsKnots)
{
    put(SEVEN);
    press('7');
    const double knots[] = {0, 0, 0, 0, 1, 1, 3, 4, 4, 4, 4};  // spans 1, 2 and 1
    ASSERT_TRUE(editor_set_knots(knots, 11));
    press('p');
    probe_put(1.5);  // half-way along the middle piece: the knot value 2
    on_display();
    const ProbeScene& p = frame_scene().probe;
    ASSERT_TRUE(p.in_knots);
    EXPECT_DOUBLE_EQ(p.piece_at[1], 0.25);
    EXPECT_DOUBLE_EQ(p.piece_at[2], 0.75);
    EXPECT_DOUBLE_EQ(p.u_at, 0.5);
    EXPECT_DOUBLE_EQ(p.knot_at[2], 3.0);
    // The plot's middle column is the knot value 2: every point's weight there, from the reference.
    std::vector<double> r;
    std::vector<Point2> points(SEVEN);
    reference::nurbs(points, std::vector<double>(7, 1.0), 3, std::vector<double>(knots, knots + 11), 2.0, &r);
    for (int j = 0; j < 7; ++j) {
        EXPECT_NEAR(p.plot[j][(BASIS_PLOT_COLUMNS - 1) / 2], r[static_cast<size_t>(j)], 1e-6) << "point " << j;
    }
    // De Boor's construction there ends at the curve's point at the knot value 2.
    const Point2 want = reference::nurbs(points, std::vector<double>(7, 1.0), 3, std::vector<double>(knots, knots + 11), 2.0);
    ASSERT_EQ(p.construction_degree, 3);
    EXPECT_NEAR(distance(p.construction[3][0], want), 0.0, 1e-9);
    EXPECT_NEAR(distance(p.marker, want), 0.0, 1e-9);
}
