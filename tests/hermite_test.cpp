// The Hermite curve's line strip: fixed sample values, the straight two-point case, the empty
// strip, and every vertex of a large random curve against an independent Bezier evaluation.
#include "editor_fixture.h"
#include "render/render.h"
#include "scene_now.h"

#include <random>

namespace {

using HermiteTest = EditorTest;

// The size check is an EXPECT, so a failing test continues to at(0), which throws on an empty
// record instead of reading out of bounds. The result refers into g_gl and must not be used after
// the record is reset.
const RecordedBatch& only_strip()
{
    EXPECT_EQ(g_gl.batches.size(), 1u);
    return g_gl.batches.at(0);
}

// A cubic Hermite segment is the Bezier curve with control points P0, P0 + T0/3, P1 - T1/3,
// P1; de Casteljau's construction evaluates it without the Hermite basis.
Point2 bezier_hermite(Point2 p0, Point2 p1, Point2 t0, Point2 t1, double t)
{
    Point2 c[4] = {p0,
                   {p0.x + t0.x / 3.0, p0.y + t0.y / 3.0},
                   {p1.x - t1.x / 3.0, p1.y - t1.y / 3.0},
                   p1};
    // Each pass replaces c[0..level-1] with blends of neighbours. Going left to right makes this
    // work in place, since c[i + 1] still holds the previous level's value when c[i] is written.
    // For (0,0) to (100,0) with tangents (100,0) and (100,100) at t = 0.5, the inner controls are
    // (33.3,0) and (66.7,-33.3), and c[0] ends at (50,-12.5).
    for (int level = 3; level > 0; --level) {
        for (int i = 0; i < level; ++i) {
            c[i] = {c[i].x + (c[i + 1].x - c[i].x) * t, c[i].y + (c[i + 1].y - c[i].y) * t};
        }
    }
    return c[0];
}

}  // namespace

TEST_F(HermiteTest, ThreePointCurveHasTheKnownSamples)
{
    set_points({{0, 0}, {100, 0}, {100, 100}});
    draw_curve_now();

    const RecordedBatch& strip = only_strip();
    EXPECT_EQ(strip.primitive, static_cast<GLenum>(GL_LINE_STRIP));
    // An ASSERT, because the table below indexes up to vertex 299.
    ASSERT_EQ(strip.vertices.size(), 300u);

    // Two segments share the 300 vertices, 150 each, so index 75 is t = 0.5 of the first. The
    // midpoint is (P0 + P1)/2 + (T0 - T1)/8: for index 225, (100,50) + (100,0)/8 = (112.5,50).
    // Index 299 is t = 149/150, just short of the last point, which is never sampled itself.
    const struct {
        size_t index;
        double x;
        double y;
    } samples[] = {
        {0, 0.0, 0.0},
        {75, 50.0, -12.5},
        {150, 100.0, 0.0},
        {225, 112.5, 50.0},
        {299, 100.0044148, 99.3333333},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE("vertex " + std::to_string(s.index));
        // The tolerance is half a unit in the seventh decimal, the precision to which the table is
        // rounded.
        EXPECT_NEAR(strip.vertices[s.index].x, s.x, 5e-8);
        EXPECT_NEAR(strip.vertices[s.index].y, s.y, 5e-8);
        EXPECT_FALSE(strip.vertices[s.index].whole_pixels);
    }
    EXPECT_FLOAT_EQ(strip.vertices[0].colour.r, CURVE_COLOUR.r);
    EXPECT_FLOAT_EQ(strip.vertices[0].colour.g, CURVE_COLOUR.g);
    EXPECT_FLOAT_EQ(strip.vertices[0].colour.b, CURVE_COLOUR.b);
}

TEST_F(HermiteTest, TwoPointsGiveTheChordInEqualSteps)
{
    const Point2 p0 = {40, 300};
    const Point2 p1 = {340, 150};
    set_points({p0, p1});
    draw_curve_now();

    const RecordedBatch& strip = only_strip();
    ASSERT_EQ(strip.vertices.size(), static_cast<size_t>(SAMPLES_PER_SEGMENT));
    // Both end tangents equal the chord p1 - p0, which reduces the cubic to a straight line at
    // constant speed.
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        const double t = static_cast<double>(j) / SAMPLES_PER_SEGMENT;
        EXPECT_NEAR(strip.vertices[j].x, p0.x + t * (p1.x - p0.x), 1e-9) << "sample " << j;
        EXPECT_NEAR(strip.vertices[j].y, p0.y + t * (p1.y - p0.y), 1e-9) << "sample " << j;
    }
}

TEST_F(HermiteTest, FewerThanTwoPointsGiveAnEmptyStrip)
{
    for (int count = 0; count < 2; ++count) {
        SCOPED_TRACE(count);
        // Without this the second pass would find two batches and only_strip() would fail.
        reset_gl_record();
        g_point_count = count;
        g_points[0] = {10, 10};
        draw_curve_now();
        EXPECT_TRUE(only_strip().vertices.empty());
        EXPECT_EQ(call_sequence(), "glColor3f glBegin(GL_LINE_STRIP) glEnd");
    }
}

TEST_F(HermiteTest, EveryVertexOfAFullCurveMatchesAnIndependentEvaluation)
{
    // The fixed seed keeps the points the same from run to run, so a failure can be repeated.
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> x(0, 699);
    std::uniform_int_distribution<int> y(0, 499);
    for (int i = 0; i < MAX_POINTS; ++i) {
        g_points[i] = Point2{static_cast<double>(x(rng)), static_cast<double>(y(rng))};
    }
    g_point_count = MAX_POINTS;
    draw_curve_now();

    const RecordedBatch& strip = only_strip();
    ASSERT_EQ(strip.vertices.size(), static_cast<size_t>(SAMPLES_PER_SEGMENT * (MAX_POINTS - 1)));
    const int n = MAX_POINTS;
    for (int i = 0; i + 1 < n; ++i) {
        const Point2* p = g_points;
        // Full central differences inside, one-sided at the two ends.
        const Point2 t0 = i == 0 ? Point2{p[1].x - p[0].x, p[1].y - p[0].y}
                                 : Point2{p[i + 1].x - p[i - 1].x, p[i + 1].y - p[i - 1].y};
        // The end cases also keep p[n] from being read. Elsewhere this equals the next segment's
        // t0, so neighbouring segments meet with one tangent.
        const Point2 t1 = i == n - 2 ? Point2{p[i + 1].x - p[i].x, p[i + 1].y - p[i].y}
                                     : Point2{p[i + 2].x - p[i].x, p[i + 2].y - p[i].y};
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            const Point2 expected =
                bezier_hermite(p[i], p[i + 1], t0, t1, static_cast<double>(j) / SAMPLES_PER_SEGMENT);
            const RecordedVertex& v = strip.vertices[static_cast<size_t>(i * SAMPLES_PER_SEGMENT + j)];
            ASSERT_NEAR(v.x, expected.x, 1e-9) << "segment " << i << ", sample " << j;
            ASSERT_NEAR(v.y, expected.y, 1e-9) << "segment " << i << ", sample " << j;
        }
        // Every control point but the last is hit exactly, by the first sample of its segment.
        EXPECT_EQ(strip.vertices[static_cast<size_t>(i * SAMPLES_PER_SEGMENT)].x, p[i].x);
        EXPECT_EQ(strip.vertices[static_cast<size_t>(i * SAMPLES_PER_SEGMENT)].y, p[i].y);
    }
}
