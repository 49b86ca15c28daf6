// The curve families against independent evaluations: Catmull-Rom's Hermite form with
// knot-scaled tangents against Barry and Goldman's pyramid, uniform Catmull-Rom against the program's curve at
// tangent scale 0.5, the B-spline's basis against de Boor's algorithm, the natural spline
// against a dense solve of its equations; two points give the chord, and coincident
// neighbours give no NaN, no infinity and no break in the curve.
#include "curve/curve.h"
#include "support/curve_reference.h"
#include "numeric/numeric.h"
#include "render/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int S = SAMPLES_PER_SEGMENT;

using Sampler = std::function<int(const std::vector<Point2>&, Point2*)>;

// The samples of a chain of pieces, as the curve draws them.
int sampled(const CubicSegment* pieces, int count, Point2* out)
{
    for (int i = 0; i < count; ++i) {
        segment_samples(pieces[i], out + i * S);
    }
    return count * S;
}

Sampler family_sampler(CurveFamily family)
{
    return [family](const std::vector<Point2>& p, Point2* out) {
        return curve_samples(ControlPolygon{p.data(), nullptr, static_cast<int>(p.size())}, CurveChoice{family, 1.0}, out);
    };
}

struct Family {
    const char* name;
    Sampler sample;
    bool interpolates;  // passes through every point
};

const Family FAMILIES[] = {
    {"centripetal Catmull-Rom", family_sampler(FAMILY_CENTRIPETAL), true},
    {"chordal Catmull-Rom", family_sampler(FAMILY_CHORDAL), true},
    {"uniform B-spline", family_sampler(FAMILY_B_SPLINE), false},
    {"natural spline", family_sampler(FAMILY_NATURAL), true},
};

std::vector<Point2> random_points(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(0.0, 700.0);
    std::uniform_real_distribution<double> y(0.0, 500.0);
    std::vector<Point2> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(Point2{std::round(x(rng)), std::round(y(rng))});
    }
    return points;
}

double distance(Point2 a, Point2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

Point2 scaled(Point2 a, double s)
{
    return Point2{a.x * s, a.y * s};
}

// Barry and Goldman's pyramid: non-uniform Catmull-Rom by repeated linear interpolation over
// the knots t0 .. t3 of the four points, at the fraction u of the way from t1 to t2. Where two
// knots coincide so do their points, and the interpolation between them is that point.
Point2 lerp_at(Point2 a, double ta, Point2 b, double tb, double t)
{
    if (tb == ta) {
        return a;
    }
    return plus(scaled(a, (tb - t) / (tb - ta)), scaled(b, (t - ta) / (tb - ta)));
}

Point2 catmull_rom_pyramid(const Point2 p[4], double alpha, double u)
{
    double t[4] = {0.0, 0.0, 0.0, 0.0};
    for (int k = 1; k < 4; ++k) {
        t[k] = t[k - 1] + std::pow(distance(p[k - 1], p[k]), alpha);
    }
    const double at = t[1] + (t[2] - t[1]) * u;
    const Point2 a1 = lerp_at(p[0], t[0], p[1], t[1], at);
    const Point2 a2 = lerp_at(p[1], t[1], p[2], t[2], at);
    const Point2 a3 = lerp_at(p[2], t[2], p[3], t[3], at);
    const Point2 b1 = lerp_at(a1, t[0], a2, t[2], at);
    const Point2 b2 = lerp_at(a2, t[1], a3, t[3], at);
    return lerp_at(b1, t[1], b2, t[2], at);
}

Point2 phantom_or_point(const std::vector<Point2>& p, int i)
{
    const int n = static_cast<int>(p.size());
    if (i < 0) {
        return minus(scaled(p[0], 2.0), p[1]);
    }
    if (i >= n) {
        return minus(scaled(p[n - 1], 2.0), p[n - 2]);
    }
    return p[i];
}

// The pieces in Hermite form against the pyramid, on random points and on points that
// coincide: where a knot step is zero the pyramid's limit and the Hermite form's rule (a
// term over a zero step counts as nothing) must agree.
TEST(CatmullRom, TheHermiteFormIsThePyramid)
{
    std::vector<std::vector<Point2>> point_sets;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        point_sets.push_back(random_points(7, seed));
    }
    point_sets.push_back({{100, 100}, {100, 100}, {300, 200}, {500, 100}});
    point_sets.push_back({{100, 100}, {300, 200}, {300, 200}, {500, 100}, {600, 300}});
    point_sets.push_back({{100, 100}, {300, 200}, {500, 100}, {500, 100}});
    for (double alpha : {0.5, 1.0}) {
        for (const std::vector<Point2>& points : point_sets) {
            const int count = static_cast<int>(points.size());
            CubicSegment pieces[MAX_CURVE_SEGMENTS];
            std::vector<Point2> out(MAX_CURVE_SAMPLES);
            ASSERT_EQ(catmull_rom_segments(points.data(), count, alpha, pieces), count - 1);
            sampled(pieces, count - 1, out.data());
            for (int i = 0; i + 1 < count; ++i) {
                const Point2 p[4] = {phantom_or_point(points, i - 1), points[i], points[i + 1], phantom_or_point(points, i + 2)};
                for (int j = 0; j < S; j += 7) {
                    const Point2 want = catmull_rom_pyramid(p, alpha, static_cast<double>(j) / S);
                    EXPECT_NEAR(out[i * S + j].x, want.x, 1e-9) << "alpha " << alpha << " segment " << i << " sample " << j;
                    EXPECT_NEAR(out[i * S + j].y, want.y, 1e-9) << "alpha " << alpha << " segment " << i << " sample " << j;
                }
            }
        }
    }
}

// Uniform knots give the tangent (P(i+1) - P(i-1)) / 2: the program's own curve at tangent
// scale 0.5, on every segment whose neighbours are real points.
TEST(CatmullRom, UniformIsTheProgramsCurveAtHalfTheTangent)
{
    const std::vector<Point2> points = random_points(8, 11);
    std::vector<Point2> families(MAX_CURVE_SAMPLES);
    std::vector<Point2> program(MAX_CURVE_SAMPLES);
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    sampled(pieces, catmull_rom_segments(points.data(), 8, 0.0, pieces), families.data());
    curve_samples(ControlPolygon{points.data(), nullptr, 8}, CurveChoice{FAMILY_HERMITE, 0.5}, program.data());
    for (int i = 1; i + 2 < 8; ++i) {
        for (int j = 0; j < S; ++j) {
            EXPECT_NEAR(families[i * S + j].x, program[i * S + j].x, 1e-9) << "segment " << i << " sample " << j;
            EXPECT_NEAR(families[i * S + j].y, program[i * S + j].y, 1e-9) << "segment " << i << " sample " << j;
        }
    }
}

// De Boor's algorithm for a uniform cubic B-spline: the point at parameter u in [k + 3, k + 4)
// from control points Q[k] .. Q[k + 3], knots at the integers.
Point2 de_boor(const Point2 q[4], double u, int k)
{
    Point2 d[4] = {q[0], q[1], q[2], q[3]};
    for (int r = 1; r <= 3; ++r) {
        for (int i = 3; i >= r; --i) {
            const double knot = k + i;  // the knot of control point k + i
            const double a = (u - knot) / (3 - r + 1);
            d[i] = plus(scaled(d[i - 1], 1.0 - a), scaled(d[i], a));
        }
    }
    return d[3];
}

TEST(BSpline, TheBasisIsDeBoorsAlgorithm)
{
    const std::vector<Point2> points = random_points(6, 3);
    std::vector<Point2> out(MAX_CURVE_SAMPLES);
    const int n = family_sampler(FAMILY_B_SPLINE)(points, out.data());
    ASSERT_EQ(n, 7 * S);
    std::vector<Point2> controls = {points[0], points[0]};
    controls.insert(controls.end(), points.begin(), points.end());
    controls.push_back(points[5]);
    controls.push_back(points[5]);
    for (int k = 0; k + 3 < static_cast<int>(controls.size()); ++k) {
        const Point2 q[4] = {controls[k], controls[k + 1], controls[k + 2], controls[k + 3]};
        for (int j = 0; j < S; j += 5) {
            const Point2 want = de_boor(q, k + 3 + static_cast<double>(j) / S, k);
            EXPECT_NEAR(out[k * S + j].x, want.x, 1e-9) << "segment " << k << " sample " << j;
            EXPECT_NEAR(out[k * S + j].y, want.y, 1e-9) << "segment " << k << " sample " << j;
        }
    }
    // It starts at P0 and passes through (P(i-1) + 4 P(i) + P(i+1)) / 6, not through P(i).
    EXPECT_NEAR(distance(out[0], points[0]), 0.0, 1e-9);
    for (int i = 1; i < 5; ++i) {
        const Point2 want = scaled(plus(plus(points[i - 1], scaled(points[i], 4.0)), points[i + 1]), 1.0 / 6.0);
        EXPECT_NEAR(distance(out[(i + 1) * S], want), 0.0, 1e-9) << "point " << i;
    }
    EXPECT_LT(distance(out[n - 1], points[5]), 0.01) << "it runs to the last point";
}

// The natural spline's second derivatives from a dense solve with the program's own solver,
// then the spline evaluated from them.
TEST(NaturalSpline, AgreesWithADenseSolveAndIsNaturalAtBothEnds)
{
    constexpr int COUNT = 6;
    const std::vector<Point2> points = random_points(COUNT, 5);
    std::vector<Point2> out(MAX_CURVE_SAMPLES);
    ASSERT_EQ(family_sampler(FAMILY_NATURAL)(points, out.data()), (COUNT - 1) * S);

    constexpr int INNER = COUNT - 2;
    RealMatrix a = alloc_real_matrix(1, INNER, 1, INNER);
    RealMatrix b = alloc_real_matrix(1, INNER, 1, 2);
    for (int r = 1; r <= INNER; ++r) {
        a[r][r] = 4.0;
        if (r > 1) {
            a[r][r - 1] = 1.0;
        }
        if (r < INNER) {
            a[r][r + 1] = 1.0;
        }
        b[r][1] = 6.0 * (points[r + 1].x - 2.0 * points[r].x + points[r - 1].x);
        b[r][2] = 6.0 * (points[r + 1].y - 2.0 * points[r].y + points[r - 1].y);
    }
    ASSERT_EQ(solve_gauss_jordan(a, INNER, b, 2), 1);
    std::vector<Point2> m(COUNT, Point2{0.0, 0.0});
    for (int r = 1; r <= INNER; ++r) {
        m[r] = Point2{b[r][1], b[r][2]};
    }
    free_real_matrix(a, 1, INNER, 1, INNER);
    free_real_matrix(b, 1, INNER, 1, 2);

    for (int i = 0; i + 1 < COUNT; ++i) {
        for (int j = 0; j < S; j += 3) {
            const double t = static_cast<double>(j) / S;
            const double u = 1.0 - t;
            const double cu = (u * u * u - u) / 6.0, ct = (t * t * t - t) / 6.0;
            const Point2 want{u * points[i].x + t * points[i + 1].x + cu * m[i].x + ct * m[i + 1].x,
                              u * points[i].y + t * points[i + 1].y + cu * m[i].y + ct * m[i + 1].y};
            EXPECT_NEAR(out[i * S + j].x, want.x, 1e-9) << "segment " << i << " sample " << j;
            EXPECT_NEAR(out[i * S + j].y, want.y, 1e-9) << "segment " << i << " sample " << j;
        }
    }

    // Natural ends: the second differences of the samples vanish at the start, and at the
    // joins the second derivative (second difference over h squared) runs on across.
    const double h = 1.0 / S;
    auto second = [&](int k) {
        return Point2{(out[k + 1].x - 2 * out[k].x + out[k - 1].x) / (h * h),
                      (out[k + 1].y - 2 * out[k].y + out[k - 1].y) / (h * h)};
    };
    double largest = 0.0;
    for (int k = 1; k + 1 < (COUNT - 1) * S; ++k) {
        largest = std::fmax(largest, std::hypot(second(k).x, second(k).y));
    }
    EXPECT_LT(std::hypot(second(1).x, second(1).y), 0.02 * largest) << "the second derivative at the start";
    for (int i = 1; i + 1 < COUNT; ++i) {
        const Point2 before = second(i * S - 1), after = second(i * S + 1);
        EXPECT_LT(std::hypot(before.x - after.x, before.y - after.y), 0.05 * largest) << "join " << i;
        const Point2 slope_in = scaled(minus(out[i * S], out[i * S - 1]), S);
        const Point2 slope_out = scaled(minus(out[i * S + 1], out[i * S]), S);
        EXPECT_LT(distance(slope_in, slope_out), 2.0 * h * largest + 1e-6) << "join " << i;
    }
}

TEST(Families, TwoPointsGiveTheChordAndFewerNothing)
{
    const std::vector<Point2> two = {{100, 200}, {400, 50}};
    for (const Family& family : FAMILIES) {
        SCOPED_TRACE(family.name);
        std::vector<Point2> out(MAX_CURVE_SAMPLES);
        const int n = family.sample(two, out.data());
        ASSERT_GT(n, 0);
        for (int k = 0; k < n; ++k) {
            // On the chord: the cross product with the chord's direction is zero.
            const double cross = (out[k].x - 100) * (50 - 200) - (out[k].y - 200) * (400 - 100);
            EXPECT_NEAR(cross, 0.0, 1e-6) << "sample " << k;
            EXPECT_TRUE(out[k].x >= 100 - 1e-9 && out[k].x <= 400 + 1e-9) << "sample " << k;
        }
        EXPECT_EQ(family.sample({{5, 5}}, out.data()), 0);
        EXPECT_EQ(family.sample({}, out.data()), 0);
    }
}

// A double click places two points on one spot; a point dragged onto its neighbour does the
// same: a zero knot interval. Every sample stays finite, the curve keeps every other
// segment, passes through every point where the family does, and never jumps.
TEST(Families, CoincidentNeighboursBreakNothing)
{
    const struct {
        const char* what;
        std::vector<Point2> points;
    } cases[] = {
        {"a double click at the start", {{100, 100}, {100, 100}, {300, 200}, {500, 100}}},
        {"a double click in the middle", {{100, 100}, {300, 200}, {300, 200}, {500, 100}}},
        {"a double click at the end", {{100, 100}, {300, 200}, {500, 100}, {500, 100}}},
        {"three on one spot", {{100, 100}, {300, 200}, {300, 200}, {300, 200}, {500, 100}}},
        {"every point on one spot", {{250, 250}, {250, 250}, {250, 250}}},
        {"two points on one spot", {{250, 250}, {250, 250}}},
        {"a point back on the one before its neighbour", {{100, 100}, {300, 200}, {100, 100}, {400, 300}}},
    };
    for (const auto& c : cases) {
        for (const Family& family : FAMILIES) {
            SCOPED_TRACE(std::string(c.what) + ", " + family.name);
            std::vector<Point2> out(MAX_CURVE_SAMPLES);
            const int n = family.sample(c.points, out.data());
            ASSERT_GT(n, 0);
            double longest_chord = 0.0;
            for (size_t i = 1; i < c.points.size(); ++i) {
                longest_chord = std::fmax(longest_chord, distance(c.points[i - 1], c.points[i]));
            }
            for (int k = 0; k < n; ++k) {
                ASSERT_TRUE(std::isfinite(out[k].x) && std::isfinite(out[k].y)) << "sample " << k;
                if (k > 0) {
                    EXPECT_LE(distance(out[k - 1], out[k]), 0.1 * longest_chord + 1e-9) << "a jump at sample " << k;
                }
            }
            if (family.interpolates) {
                for (size_t i = 0; i + 1 < c.points.size(); ++i) {
                    EXPECT_NEAR(distance(out[i * S], c.points[i]), 0.0, 1e-9) << "point " << i;
                }
            }
        }
    }
}

}  // namespace

// An S-shaped piece turns one way, then the other: the teeth stand on one side of the curve
// before the inflection and on the other after it, the most curved tooth at the full length.
TEST(Comb, ChangesSideWhereTheCurveInflects)
{
    // From (0, 0) to (300, 0), leaving upward and arriving upward: an S with its inflection
    // in the middle, by symmetry.
    const CubicSegment s{{0, 0}, {300, 0}, {0, 600}, {0, 600}};
    Point2 feet[MAX_CURVE_SAMPLES / 10 + 2];
    Point2 tips[MAX_CURVE_SAMPLES / 10 + 2];
    bool cut[MAX_CURVE_SAMPLES / 10 + 2];
    const CurvePiece piece = cubic_piece(s);
    const int teeth = comb_of_pieces(&piece, 1, 10, 40.0, feet, tips, cut);
    ASSERT_EQ(teeth, S / 10 + 1);
    double longest = 0.0;
    std::vector<int> before;  // the side of each tooth, +1 or -1
    std::vector<int> after;
    for (int k = 0; k < teeth; ++k) {
        const double t = (k + 1 == teeth ? S - 1 : 10 * k) / static_cast<double>(S);
        const Point2 on = segment_point(s, t);
        EXPECT_NEAR(feet[k].x, on.x, 1e-9);
        EXPECT_NEAR(feet[k].y, on.y, 1e-9);
        // Which side of the curve the tooth is on: the sign of its cross product with the
        // direction of travel.
        const Bend bend = segment_bend(s, t);
        const Point2 forward{bend.normal.y, -bend.normal.x};
        const double side = forward.x * (tips[k].y - feet[k].y) - forward.y * (tips[k].x - feet[k].x);
        if (t < 0.45) {
            before.push_back(side > 0 ? 1 : -1);
        } else if (t > 0.55) {
            after.push_back(side > 0 ? 1 : -1);
        }
        longest = std::fmax(longest, distance(feet[k], tips[k]));
    }
    ASSERT_EQ(before.size(), 7u);
    ASSERT_EQ(after.size(), 7u);
    EXPECT_EQ(before, std::vector<int>(7, before[0])) << "every tooth before the inflection on one side";
    EXPECT_EQ(after, std::vector<int>(7, -before[0])) << "every tooth after it on the other";
    EXPECT_NEAR(longest, 40.0, 1e-9);
}

// Curvature against a circle: a quarter circle of radius r as a cubic is close to it, and its
// curvature is within 3% of 1 / r everywhere (the cubic's own departure from the circle), positive turning one way and negative the other.
TEST(Comb, CurvatureOfAnArcIsOneOverItsRadius)
{
    const double r = 100.0;
    const double k = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0) * 3.0;  // the usual Bezier arc, as Hermite tangents
    const CubicSegment left{{r, 0}, {0, r}, {0, k * r}, {-k * r, 0}};
    const CubicSegment right{{0, r}, {r, 0}, {k * r, 0}, {0, -k * r}};
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        EXPECT_NEAR(segment_bend(left, t).curvature, 1.0 / r, 0.03 / r) << "t " << t;
        EXPECT_NEAR(segment_bend(right, t).curvature, -1.0 / r, 0.03 / r) << "t " << t;
    }
    // A piece that does not move has no direction and no curvature, rather than a NaN.
    const CubicSegment still{{5, 5}, {5, 5}, {0, 0}, {0, 0}};
    EXPECT_EQ(segment_bend(still, 0.5).curvature, 0.0);
}

// A straight curve has no teeth, whatever its direction, its length or its place: the second
// derivative of a straight piece is rounding noise pointing any way, which scaled up to the
// longest tooth would draw a zig-zag. Every family, every whole degree, two to four points
// unevenly spaced along the line.
TEST(Comb, AStraightCurveHasNoTeethAtAnyAngle)
{
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    Point2 feet[MAX_CURVE_SAMPLES / 10 + 2];
    Point2 tips[MAX_CURVE_SAMPLES / 10 + 2];
    bool cut[MAX_CURVE_SAMPLES / 10 + 2];
    for (int degree = 0; degree < 180; ++degree) {
        const double a = degree * M_PI / 180.0;
        const Point2 start{100.0 + degree, 100.0 + 0.5 * degree};
        const Point2 d{std::cos(a), std::sin(a)};
        const std::vector<std::vector<double>> spacings = {{0, 360}, {0, 90, 400}, {0, 37, 250, 251}};
        for (const std::vector<double>& spacing : spacings) {
            std::vector<Point2> points;
            for (double s : spacing) {
                points.push_back(Point2{start.x + s * d.x, start.y + s * d.y});
            }
            for (int f = 0; f < CURVE_FAMILIES; ++f) {
                const ControlPolygon polygon{points.data(), nullptr, static_cast<int>(points.size())};
                const int count = curve_pieces(polygon, CurveChoice{static_cast<CurveFamily>(f), 1.0}, pieces);
                const int teeth = comb_of_pieces(pieces, count, 10, 40.0, feet, tips, cut);
                ASSERT_GT(teeth, 0);
                double longest = 0.0;
                for (int i = 0; i < teeth; ++i) {
                    ASSERT_TRUE(std::isfinite(tips[i].x) && std::isfinite(tips[i].y));
                    longest = std::fmax(longest, distance(feet[i], tips[i]));
                }
                EXPECT_LT(longest, 1e-6) << "degree " << degree << ", family " << f << ", " << points.size() << " points";
            }
        }
    }
}

// One near-cusp does not flatten the rest: the teeth are scaled from the curvatures well up
// their range, not the sharpest, and the few longer ones are cut to the longest length and
// marked as cut.
TEST(Comb, OneSharpBendDoesNotFlattenTheRest)
{
    // A gentle arc, then a point almost on top of the next: the piece between turns sharply.
    const std::vector<Point2> points = {{100, 300}, {200, 220}, {300, 200}, {400, 220}, {401, 221}, {500, 300}};
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_segments(ControlPolygon{points.data(), nullptr, 6}, DEFAULT_CURVE, pieces);
    CurvePiece chain[MAX_CURVE_SEGMENTS];
    ASSERT_EQ(curve_pieces(ControlPolygon{points.data(), nullptr, 6}, DEFAULT_CURVE, chain), count);
    Point2 feet[MAX_CURVE_SAMPLES / 10 + 2];
    Point2 tips[MAX_CURVE_SAMPLES / 10 + 2];
    bool cut[MAX_CURVE_SAMPLES / 10 + 2];
    const int teeth = comb_of_pieces(chain, count, 10, 40.0, feet, tips, cut);
    int cuts = 0;
    double first_piece_longest = 0.0;
    for (int i = 0; i < teeth; ++i) {
        const double length = distance(feet[i], tips[i]);
        EXPECT_LE(length, 40.0 + 1e-9) << "tooth " << i;
        if (cut[i]) {
            ++cuts;
            EXPECT_NEAR(length, 40.0, 1e-9) << "a cut tooth is cut at the longest length";
        }
        if (i * 10 < SAMPLES_PER_SEGMENT) {
            first_piece_longest = std::fmax(first_piece_longest, length);
        }
    }
    // The sharpest place, found independently: the largest |curvature| at the teeth's samples.
    double sharpest = 0.0;
    double gentle = 0.0;
    for (int i = 0; i < count * SAMPLES_PER_SEGMENT; i += 10) {
        const double k = std::fabs(segment_bend(pieces[i / SAMPLES_PER_SEGMENT], (i % SAMPLES_PER_SEGMENT) / 150.0).curvature);
        sharpest = std::fmax(sharpest, k);
        if (i < SAMPLES_PER_SEGMENT) {
            gentle = std::fmax(gentle, k);
        }
    }
    ASSERT_GT(sharpest, 50.0 * gentle) << "the fixture has one bend far sharper than the arc";
    EXPECT_GT(cuts, 0) << "the sharp bend's teeth are cut";
    EXPECT_LT(cuts, teeth / 5) << "only the few sharpest teeth are cut";
    EXPECT_GT(first_piece_longest, 4.0) << "the arc's teeth stay visible beside the sharp bend";
}

TEST(Length, OfAStraightLineAndOfAHalfCircle)
{
    const std::vector<Point2> line = {{0, 0}, {30, 40}, {60, 80}, {90, 120}};
    EXPECT_DOUBLE_EQ(polyline_length(line.data(), 4), 150.0);
    EXPECT_EQ(polyline_length(line.data(), 1), 0.0);
    EXPECT_EQ(polyline_length(line.data(), 0), 0.0);

    // N chords of a half circle of radius r, each 2 r sin(pi / 2N); toward pi r as N grows.
    const double r = 200.0;
    const int n = 600;
    std::vector<Point2> arc;
    for (int i = 0; i <= n; ++i) {
        const double a = M_PI * i / n;
        arc.push_back(Point2{r * std::cos(a), r * std::sin(a)});
    }
    EXPECT_NEAR(polyline_length(arc.data(), n + 1), 2.0 * r * n * std::sin(M_PI / (2.0 * n)), 1e-9);
    EXPECT_NEAR(polyline_length(arc.data(), n + 1), M_PI * r, 0.001);
}

// ---- Closed curves: every family round a loop, against computations of its own here.

// The point at u of the loop through `p` as the program draws it (closed, three points on).
Point2 closed_point(CurveFamily family, const std::vector<Point2>& p, double u)
{
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    const ControlPolygon polygon{p.data(), nullptr, static_cast<int>(p.size()), true};
    const int count = curve_pieces(polygon, CurveChoice{family, 1.0}, pieces);
    const CurveParameter at = curve_parameter(u, count);
    return piece_point(pieces[at.piece], at.t);
}

// Each family's loop worked out here, at u in piece i = floor(u): the Hermite curve from the
// basis with the tangents of the neighbours round the loop; Catmull-Rom by the pyramid over
// P(i-1) .. P(i+2) round the loop; the periodic B-spline by de Boor's algorithm on the control
// points round the loop; the periodic spline from a dense solve of its cyclic system.
Point2 closed_reference(CurveFamily family, const std::vector<Point2>& p, double u)
{
    const int n = static_cast<int>(p.size());
    const int i = std::min(static_cast<int>(std::floor(u)), n - 1);
    const double t = u - i;
    const auto at = [&](int k) { return p[((k % n) + n) % n]; };
    switch (family) {
    case FAMILY_HERMITE: {
        const Point2 t0 = minus(at(i + 1), at(i - 1));
        const Point2 t1 = minus(at(i + 2), at(i));
        const double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t;
        const double h01 = -2 * t * t * t + 3 * t * t, h11 = t * t * t - t * t;
        return plus(plus(scaled(at(i), h00), scaled(t0, h10)), plus(scaled(at(i + 1), h01), scaled(t1, h11)));
    }
    case FAMILY_CENTRIPETAL:
    case FAMILY_CHORDAL: {
        const Point2 q[4] = {at(i - 1), at(i), at(i + 1), at(i + 2)};
        return catmull_rom_pyramid(q, family == FAMILY_CENTRIPETAL ? 0.5 : 1.0, t);
    }
    case FAMILY_B_SPLINE: {
        const Point2 q[4] = {at(i - 1), at(i), at(i + 1), at(i + 2)};
        return de_boor(q, 3.0 + t, 0);
    }
    case FAMILY_NATURAL: {
        RealMatrix a = alloc_real_matrix(1, n, 1, n);
        RealMatrix b = alloc_real_matrix(1, n, 1, 2);
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) {
                a[r][c] = 0.0;
            }
            a[r][r] = 4.0;
            a[r][r % n + 1] += 1.0;            // the next point round the loop
            a[r][(r + n - 2) % n + 1] += 1.0;  // the one before
            const int k = r - 1;
            b[r][1] = 6.0 * (at(k + 1).x - 2.0 * at(k).x + at(k - 1).x);
            b[r][2] = 6.0 * (at(k + 1).y - 2.0 * at(k).y + at(k - 1).y);
        }
        EXPECT_EQ(solve_gauss_jordan(a, n, b, 2), 1);
        const Point2 m0{b[i + 1][1], b[i + 1][2]};
        const Point2 m1{b[(i + 1) % n + 1][1], b[(i + 1) % n + 1][2]};
        free_real_matrix(a, 1, n, 1, n);
        free_real_matrix(b, 1, n, 1, 2);
        const double v = 1.0 - t;
        const double cv = (v * v * v - v) / 6.0, ct = (t * t * t - t) / 6.0;
        return plus(plus(scaled(at(i), v), scaled(at(i + 1), t)), plus(scaled(m0, cv), scaled(m1, ct)));
    }
    case FAMILY_BEZIER: {
        // Round the loop back to its first point: one piece of degree n up to MAX_DEGREE.
        std::vector<Point2> q(p);
        q.push_back(p[0]);
        const std::vector<double> w(q.size(), 1.0);
        return n <= MAX_DEGREE ? reference::bezier(q, w, std::fmin(u, 1.0)) : Point2{0.0, 0.0};
    }
    case FAMILY_NURBS: {
        // The periodic B-spline of degree 3 (at most the points less one): the first `degree`
        // points again at the end, uniform knots.
        const int degree = std::min(DEFAULT_DEGREE, n - 1);
        std::vector<Point2> q(p);
        for (int k = 0; k < degree; ++k) {
            q.push_back(p[static_cast<size_t>(k)]);
        }
        const std::vector<double> w(q.size(), 1.0);
        std::vector<double> knots;
        for (int k = 0; k < n + 2 * degree + 1; ++k) {
            knots.push_back(k);
        }
        return reference::nurbs(q, w, degree, knots, degree + u);
    }
    }
    return Point2{0.0, 0.0};
}

TEST(ClosedCurves, EveryFamilysLoopIsItsOwnFormula)
{
    for (const int count : {3, 4, 7}) {
        const std::vector<Point2> points = random_points(count, 40 + static_cast<unsigned>(count));
        for (const CurveFamily family : {FAMILY_HERMITE, FAMILY_CENTRIPETAL, FAMILY_CHORDAL, FAMILY_B_SPLINE, FAMILY_NATURAL,
                                         FAMILY_NURBS}) {
            SCOPED_TRACE(std::string(family_name(family)) + ", " + std::to_string(count) + " points");
            const ControlPolygon polygon{points.data(), nullptr, count, true};
            EXPECT_EQ(curve_piece_count(polygon, CurveChoice{family, 1.0}), count) << "one piece a side of the loop";
            for (double u = 0.0; u < count; u += 0.37) {
                const Point2 got = closed_point(family, points, u);
                const Point2 want = closed_reference(family, points, u);
                EXPECT_NEAR(got.x, want.x, 1e-8) << "u = " << u;
                EXPECT_NEAR(got.y, want.y, 1e-8) << "u = " << u;
            }
            // Round the loop: the end is the start again.
            EXPECT_LT(distance(closed_point(family, points, count), closed_point(family, points, 0.0)), 1e-9);
        }
    }
}

// Each point's weight on a loop: the family's own formula with that point at 1 and the others
// at 0 (linear in the points; Catmull-Rom's knots held where the points put them), and the
// weights sum to 1.
TEST(ClosedCurves, EachPointsWeightIsTheLoopWithThatPointAlone)
{
    const std::vector<Point2> points = random_points(6, 77);
    const ControlPolygon polygon{points.data(), nullptr, 6, true};
    for (const CurveFamily family : {FAMILY_HERMITE, FAMILY_B_SPLINE, FAMILY_NATURAL, FAMILY_CENTRIPETAL}) {
        SCOPED_TRACE(family_name(family));
        for (double u : {0.0, 0.5, 2.25, 5.75}) {
            CurveWeights w{};
            ASSERT_TRUE(curve_weights(polygon, CurveChoice{family, 1.0}, u, &w));
            double sum = 0.0;
            Point2 made{0.0, 0.0};
            for (int j = 0; j < 6; ++j) {
                sum += w.of_point[j];
                made = plus(made, scaled(points[j], w.of_point[j]));
                if (family != FAMILY_CENTRIPETAL) {  // linear in the points as they are
                    std::vector<Point2> alone(6, Point2{0.0, 0.0});
                    alone[j] = Point2{1.0, 0.0};
                    EXPECT_NEAR(w.of_point[j], closed_reference(family, alone, u).x, 1e-9) << "point " << j << ", u " << u;
                }
            }
            EXPECT_NEAR(sum, 1.0, 1e-9) << "u = " << u;
            const Point2 at = closed_reference(family, points, u);
            EXPECT_NEAR(made.x, at.x, 1e-8) << "the weighted points are the curve's point, u = " << u;
            EXPECT_NEAR(made.y, at.y, 1e-8) << "u = " << u;
        }
    }
}

// The periodic spline is C2 everywhere, the join that closes the loop included; the periodic
// B-spline too; the loop's length is the length of its drawn strip, closed.
TEST(ClosedCurves, ThePeriodicSplineIsC2WhereTheLoopCloses)
{
    const std::vector<Point2> points = random_points(5, 91);
    const ControlPolygon polygon{points.data(), nullptr, 5, true};
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    for (const CurveFamily family : {FAMILY_NATURAL, FAMILY_B_SPLINE}) {
        const int count = curve_segments(polygon, CurveChoice{family, 1.0}, pieces);
        ASSERT_EQ(count, 5);
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(join_continuity(pieces[k], pieces[(k + 1) % count]), JOIN_C2) << family_name(family) << ", join " << k;
        }
        // Independently: second differences across the closing join, from the reference.
        const double h = 1e-4;
        const auto second = [&](double u) {
            const Point2 a = closed_reference(family, points, u - h), b = closed_reference(family, points, u),
                         c = closed_reference(family, points, u + h);
            return Point2{(a.x - 2 * b.x + c.x) / (h * h), (a.y - 2 * b.y + c.y) / (h * h)};
        };
        const Point2 before = second(5.0 - 2 * h);
        const Point2 after = second(0.0 + 2 * h);
        EXPECT_LT(distance(before, after), 1e-2 * (1.0 + std::hypot(before.x, before.y))) << family_name(family);
    }
    // The length: the loop's strip as drawn, closed, against a fine sampling of the reference.
    std::vector<Point2> strip(MAX_CURVE_SAMPLES);
    const int n = curve_samples(polygon, CurveChoice{FAMILY_NATURAL, 1.0}, strip.data());
    strip.resize(static_cast<size_t>(n));
    strip.push_back(strip.front());
    double drawn = 0.0;
    for (size_t k = 1; k < strip.size(); ++k) {
        drawn += distance(strip[k - 1], strip[k]);
    }
    double fine = 0.0;
    Point2 last = closed_reference(FAMILY_NATURAL, points, 0.0);
    for (int k = 1; k <= 5 * 4000; ++k) {
        const Point2 p = closed_reference(FAMILY_NATURAL, points, std::min(k / 4000.0, 5.0 - 1e-12));
        fine += distance(last, p);
        last = p;
    }
    EXPECT_NEAR(drawn, fine, 0.001 * fine) << "the drawn strip is the loop's length to a thousandth";
}
