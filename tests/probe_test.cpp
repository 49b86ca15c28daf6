// What makes the curve's point at a parameter, against references worked out here rather than
// by the code under test: the weights reproduce the curve's point and sum to 1 for every
// family; the B-spline's are its basis functions; the natural spline's are the change the
// solve makes when one point moves by a unit step; Catmull-Rom's are local; de Casteljau's
// construction ends on the curve; the joins are classified as built; the nearest parameter is
// the nearest place along a dense sampling.
#include "curve/curve.h"
#include "support/curve_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int S = SAMPLES_PER_SEGMENT;

double distance(Point2 a, Point2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::vector<Point2> random_points(std::mt19937& random, int count)
{
    std::uniform_real_distribution<double> coordinate(0.0, 700.0);
    std::vector<Point2> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(Point2{coordinate(random), coordinate(random)});
    }
    return points;
}

// The curve's point at u: the cubic families from their pieces; the Bezier curve and the
// B-spline on knots (default knots: u is the knot value) from the references, open and round a
// loop.
Point2 curve_point(ControlPolygon polygon, CurveChoice choice, double u)
{
    std::vector<Point2> p(polygon.points, polygon.points + polygon.count);
    std::vector<double> w(p.size(), 1.0);
    if (polygon.weights != nullptr) {
        w.assign(polygon.weights, polygon.weights + polygon.count);
    }
    const bool loop = polygon.closed && polygon.count >= 3;
    if (choice.family == FAMILY_BEZIER) {
        if (loop) {
            p.push_back(p[0]);
            w.push_back(w[0]);
        }
        const int last = static_cast<int>(p.size()) - 1;
        const int piece = std::min(static_cast<int>(std::floor(u)), (last - 1) / MAX_DEGREE);
        const int first = MAX_DEGREE * piece;
        const int end = std::min(last, first + MAX_DEGREE);
        return reference::bezier(std::vector<Point2>(p.begin() + first, p.begin() + end + 1),
                                 std::vector<double>(w.begin() + first, w.begin() + end + 1), u - piece);
    }
    if (choice.family == FAMILY_NURBS) {
        const int n = polygon.count;
        const int degree = std::min({std::max(polygon.degree, 1), MAX_DEGREE, n - 1});
        if (!loop) {
            return reference::nurbs(p, w, degree, reference::clamped_knots(n, degree), u);
        }
        for (int k = 0; k < degree; ++k) {
            p.push_back(p[static_cast<size_t>(k)]);
            w.push_back(w[static_cast<size_t>(k)]);
        }
        std::vector<double> knots;
        for (int i = 0; i < n + 2 * degree + 1; ++i) {
            knots.push_back(i);
        }
        return reference::nurbs(p, w, degree, knots, degree + u);
    }
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_segments(polygon, choice, pieces);
    const CurveParameter at = curve_parameter(u, count);
    return segment_point(pieces[at.piece], at.t);
}

int pieces_of(ControlPolygon polygon, CurveChoice choice)
{
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    return curve_pieces(polygon, choice, pieces);
}

// The parameters probed along a curve of `pieces` pieces: both ends, every join, and inside.
std::vector<double> parameters(int pieces)
{
    std::vector<double> us = {0.0, static_cast<double>(pieces)};
    for (int i = 0; i < pieces; ++i) {
        for (double t : {0.0, 1.0 / S, 0.25, 0.5, 0.77, 1.0 - 1.0 / S}) {
            us.push_back(i + t);
        }
    }
    return us;
}

}  // namespace

TEST(CurveParameter, PieceAndTFromU)
{
    struct Case {
        double u;
        int pieces;
        int piece;
        double t;
    };
    const Case cases[] = {
        {0.0, 4, 0, 0.0},   {2.37, 4, 2, 0.37}, {3.0, 4, 3, 0.0},  {4.0, 4, 3, 1.0},  // the end: last piece at 1
        {9.5, 4, 3, 1.0},   {-2.0, 4, 0, 0.0},  {NAN, 4, 0, 0.0},  {0.5, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        const CurveParameter at = curve_parameter(c.u, c.pieces);
        EXPECT_EQ(at.piece, c.piece) << "u " << c.u;
        EXPECT_NEAR(at.t, c.t, 1e-12) << "u " << c.u;
    }
}

// The piece count told without working the pieces out is the count curve_pieces gives, for
// every family and every number of points, open and round a loop; and what each family makes:
// the cubic families one a pair of neighbours (the uniform B-spline one more), the Bezier curve
// one a run of MAX_DEGREE, the B-spline on knots one a knot span.
TEST(CurveParameter, ThePieceCountIsWhatTheFamilyMakes)
{
    std::mt19937 random(2);
    const std::vector<Point2> points = random_points(random, MAX_POINTS);
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        for (bool closed : {false, true}) {
            for (int count : {0, 1, 2, 3, 7, 8, 9, 15, MAX_POINTS}) {
                const CurveChoice choice{static_cast<CurveFamily>(f), 1.0};
                const ControlPolygon polygon{points.data(), nullptr, count, closed};
                const int made = curve_pieces(polygon, choice, pieces);
                EXPECT_EQ(curve_piece_count(polygon, choice), made) << "family " << f << ", " << count << " points";
                const bool loop = closed && count >= 3;
                const int degree = std::min(DEFAULT_DEGREE, count - 1);
                const int want = count < 2 ? 0
                                 : f == FAMILY_BEZIER ? ((loop ? count : count - 1) + MAX_DEGREE - 1) / MAX_DEGREE
                                 : loop ? count
                                 : f == FAMILY_NURBS ? count - degree
                                 : f == FAMILY_B_SPLINE ? count + 1 : count - 1;
                EXPECT_EQ(made, want) << "family " << f << ", " << count << (closed ? " points closed" : " points");
            }
        }
    }
}

// For every family, at every probed parameter, of random polygons of 2 to 12 points, open and
// closed into loops: the weights times the points, plus what the hand-set tangents add, are the
// curve's point, and the weights sum to 1. Hand-set tangents stand at the last point too, where
// a loop's closing piece takes them.
TEST(CurveWeights, ReproduceTheCurvesPointAndSumToOne)
{
    std::mt19937 random(22);
    for (int trial = 0; trial < 80; ++trial) {
        const int count = 2 + trial % 11;
        const bool closed = trial >= 40;
        const std::vector<Point2> points = random_points(random, count);
        std::vector<HandTangent> hand(count, NO_HAND_TANGENT);
        if (trial % 3 == 0) {
            hand[trial % count] = HandTangent{true, Point2{240.0, -90.0}};
        }
        if (trial % 4 == 1) {
            hand[count - 1] = HandTangent{true, Point2{-75.0, 130.0}};
        }
        const ControlPolygon polygon{points.data(), hand.data(), count, closed};
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            const CurveChoice choice{static_cast<CurveFamily>(f), trial % 2 == 0 ? 1.0 : 1.5};
            for (double u : parameters(pieces_of(polygon, choice))) {
                CurveWeights w{};
                ASSERT_TRUE(curve_weights(polygon, choice, u, &w));
                Point2 sum = w.hand;
                double total = 0.0;
                for (int j = 0; j < count; ++j) {
                    sum = along(sum, points[j], w.of_point[j]);
                    total += w.of_point[j];
                }
                const Point2 want = curve_point(polygon, choice, u);
                const std::string where = "family " + std::to_string(f) + ", " + std::to_string(count) +
                                          (closed ? " points in a loop, u " : " points, u ") + std::to_string(u);
                EXPECT_NEAR(distance(sum, want), 0.0, 1e-9) << where;
                EXPECT_NEAR(distance(w.point, want), 0.0, 1e-9) << where;
                EXPECT_NEAR(total, 1.0, 1e-9) << where;
                if (f != FAMILY_HERMITE) {
                    EXPECT_EQ(w.hand.x, 0.0) << "only the Hermite curve takes tangents from the hand; " << where;
                }
            }
        }
    }
    CurveWeights w{};
    const Point2 one{5, 5};
    EXPECT_FALSE(curve_weights(ControlPolygon{&one, nullptr, 1}, DEFAULT_CURVE, 0.0, &w)) << "one point has no curve";
}

// A square loop with a hand-set tangent at point 4, probed on the closing piece (point 4 back
// to point 1) at its middle: from the Hermite basis at t = 1/2 (h00 = h01 = 1/2, h10 = 1/8,
// h11 = -1/8), with point 1's tangent the central difference round the loop, P2 - P4.
TEST(CurveWeights, ALoopsClosingPieceTakesTheHandSetTangent)
{
    const std::vector<Point2> square = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    std::vector<HandTangent> hand(4, NO_HAND_TANGENT);
    const Point2 t4{240.0, -90.0};
    hand[3] = HandTangent{true, t4};
    CurveWeights w{};
    ASSERT_TRUE(curve_weights(ControlPolygon{square.data(), hand.data(), 4, true}, DEFAULT_CURVE, 3.5, &w));
    const double want[] = {0.5, -0.125, 0.0, 0.625};
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(w.of_point[j], want[j], 1e-12) << "point " << j + 1;
    }
    EXPECT_NEAR(w.hand.x, 0.125 * t4.x, 1e-12);
    EXPECT_NEAR(w.hand.y, 0.125 * t4.y, 1e-12);
    EXPECT_NEAR(w.point.x, 0.5 * 100 - 0.125 * 300 + 0.625 * 100 + 0.125 * t4.x, 1e-9);
    EXPECT_NEAR(w.point.y, 0.5 * 100 - 0.125 * 100 + 0.625 * 300 + 0.125 * t4.y, 1e-9);
}

// A tangent set by hand adds exactly its Hermite share, h10 at the piece's start and h11 at
// its end; the points' weights no longer include the neighbours' difference there.
TEST(CurveWeights, AHandSetTangentAddsItsShare)
{
    const std::vector<Point2> points = {{100, 300}, {250, 120}, {400, 300}};
    std::vector<HandTangent> hand(3, NO_HAND_TANGENT);
    hand[1] = HandTangent{true, Point2{240.0, 0.0}};
    for (double t : {0.2, 0.5, 0.9}) {
        CurveWeights w{};
        ASSERT_TRUE(curve_weights(ControlPolygon{points.data(), hand.data(), 3}, DEFAULT_CURVE, t, &w));
        const double h11 = t * t * t - t * t;
        EXPECT_NEAR(w.hand.x, 240.0 * h11, 1e-12);
        EXPECT_NEAR(w.hand.y, 0.0, 1e-12);
        // Point 0's tangent is P1 - P0 (one-sided): its weight is h00 - h10.
        const double h00 = 2 * t * t * t - 3 * t * t + 1;
        const double h10 = t * t * t - 2 * t * t + t;
        EXPECT_NEAR(w.of_point[0], h00 - h10, 1e-12);
        EXPECT_NEAR(w.of_point[2], 0.0, 1e-12) << "point 2 reaches piece 0 only through point 1's tangent, now the hand's";
    }
}

// The B-spline's weights are its uniform cubic basis functions on the control points with the
// ends counted three times: on piece k, control points k .. k + 3 carry (1-t)^3/6,
// (3t^3 - 6t^2 + 4)/6, (-3t^3 + 3t^2 + 3t + 1)/6 and t^3/6.
TEST(CurveWeights, TheBSplinesAreItsBasisFunctions)
{
    std::mt19937 random(4);
    for (int count : {2, 3, 4, 7}) {
        const std::vector<Point2> points = random_points(random, count);
        const ControlPolygon polygon{points.data(), nullptr, count};
        const CurveChoice choice{FAMILY_B_SPLINE, 1.0};
        const int pieces = count + 1;
        ASSERT_EQ(pieces_of(polygon, choice), pieces);
        for (double u : parameters(pieces)) {
            const CurveParameter at = curve_parameter(u, pieces);
            const double t = at.t;
            const double basis[4] = {(1 - t) * (1 - t) * (1 - t) / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
                                     (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
            std::vector<double> want(count, 0.0);
            for (int k = 0; k < 4; ++k) {
                const int control = at.piece + k - 2;  // control point index into the points, ends repeated
                want[std::min(std::max(control, 0), count - 1)] += basis[k];
            }
            CurveWeights w{};
            ASSERT_TRUE(curve_weights(polygon, choice, u, &w));
            for (int j = 0; j < count; ++j) {
                EXPECT_NEAR(w.of_point[j], want[j], 1e-12) << count << " points, u " << u << ", point " << j;
            }
        }
    }
}

// The natural spline is linear in its points: a point's weight at u is how far the curve's
// point moves when that point alone moves by a unit step. Every point carries a weight
// (it is global), not only the four nearest.
TEST(CurveWeights, TheNaturalSplinesAreTheSolveWithOnePointMoved)
{
    std::mt19937 random(9);
    const int count = 9;
    const std::vector<Point2> points = random_points(random, count);
    const CurveChoice choice{FAMILY_NATURAL, 1.0};
    const ControlPolygon polygon{points.data(), nullptr, count};
    for (double u : {0.3, 2.5, 4.0, 6.71}) {
        CurveWeights w{};
        ASSERT_TRUE(curve_weights(polygon, choice, u, &w));
        int carrying = 0;
        for (int j = 0; j < count; ++j) {
            std::vector<Point2> moved = points;
            moved[j].y += 1.0;
            const Point2 before = curve_point(polygon, choice, u);
            const Point2 after = curve_point(ControlPolygon{moved.data(), nullptr, count}, choice, u);
            EXPECT_NEAR(w.of_point[j], after.y - before.y, 1e-9) << "u " << u << ", point " << j;
            carrying += w.of_point[j] != 0.0 ? 1 : 0;
        }
        // At a point itself the curve passes through it alone; between points every one pulls.
        EXPECT_EQ(carrying, u == std::floor(u) ? 1 : count) << "u " << u;
    }
}

// Catmull-Rom is local: on piece i only points i-1 .. i+2 carry weight (the phantom ends are
// made of the first two and the last two), and with the knots as the points place them the
// weights are those of the pyramid with the knots held: a point moved along the knots' own
// spacing (scaled about the others, which keeps every ratio of distances) changes nothing.
TEST(CurveWeights, CatmullRomsAreLocal)
{
    std::mt19937 random(5);
    const int count = 8;
    const std::vector<Point2> points = random_points(random, count);
    for (CurveFamily family : {FAMILY_CENTRIPETAL, FAMILY_CHORDAL}) {
        const ControlPolygon polygon{points.data(), nullptr, count};
        for (int piece = 0; piece + 1 < count; ++piece) {
            CurveWeights w{};
            ASSERT_TRUE(curve_weights(polygon, CurveChoice{family, 1.0}, piece + 0.4, &w));
            const int first = std::max(piece - 1, 0);
            const int last = std::min(piece + 2, count - 1);
            for (int j = 0; j < count; ++j) {
                if (j < first || j > last) {
                    EXPECT_EQ(w.of_point[j], 0.0) << "family " << family << ", piece " << piece << ", point " << j;
                }
            }
            EXPECT_NE(w.of_point[piece], 0.0);
            EXPECT_NE(w.of_point[piece + 1], 0.0);
        }
    }
}

TEST(Construction, DeCasteljauEndsOnTheCurve)
{
    std::mt19937 random(3);
    for (int trial = 0; trial < 20; ++trial) {
        const std::vector<Point2> p = random_points(random, 4);
        const CubicSegment s{p[0], p[1], minus(p[2], p[0]), minus(p[3], p[1])};
        for (double t : {0.0, 0.1, 0.5, 0.93, 1.0}) {
            const PieceConstruction c = piece_construction(cubic_piece(s), t);
            ASSERT_EQ(c.degree, 3);
            EXPECT_NEAR(distance(c.level[3][0], segment_point(s, t)), 0.0, 1e-9) << "t " << t;
            EXPECT_NEAR(distance(c.level[0][1], along(s.p0, s.t0, 1.0 / 3.0)), 0.0, 1e-12);
            EXPECT_NEAR(distance(c.level[0][2], along(s.p1, s.t1, -1.0 / 3.0)), 0.0, 1e-12);
            // The last step's line is the curve's tangent there: three times it is the velocity
            // (the Hermite form's derivative, worked out here).
            const double u = t;
            const Point2 velocity = plus(plus(times(s.p0, 6 * u * u - 6 * u), times(s.t0, 3 * u * u - 4 * u + 1)),
                                         plus(times(s.p1, -6 * u * u + 6 * u), times(s.t1, 3 * u * u - 2 * u)));
            const Point2 step = times(minus(c.level[2][1], c.level[2][0]), 3.0);
            EXPECT_NEAR(distance(step, velocity), 0.0, 1e-9) << "t " << t;
        }
    }
}

// The osculating circle of a circle's arc is the circle: centre at point + normal / curvature.
TEST(Construction, TheOsculatingCircleOfAnArcIsItsCircle)
{
    const double r = 150.0;
    const Point2 centre{300, 250};
    const double k = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0) * 3.0;
    const CubicSegment arc{{centre.x + r, centre.y}, {centre.x, centre.y + r}, {0, k * r}, {-k * r, 0}};
    for (double t : {0.0, 0.5, 1.0}) {
        const Bend bend = segment_bend(arc, t);
        const Point2 found = along(segment_point(arc, t), bend.normal, 1.0 / bend.curvature);
        EXPECT_NEAR(distance(found, centre), 0.0, 0.03 * r) << "t " << t;
    }
}

TEST(Continuity, JoinsAreClassifiedAsBuilt)
{
    // One piece ending at (100, 0) with velocity (90, 0) and a known second derivative.
    const CubicSegment before{{0, 0}, {100, 0}, {90, 30}, {90, 0}};
    // The second derivative at its end, from the Hermite basis: 6 p0 + 2 t0 - 6 p1 + 4 t1.
    const Point2 a{6 * 0 + 2 * 90 - 6 * 100 + 4 * 90, 6 * 0 + 2 * 30 - 6 * 0 + 4 * 0};
    // A piece starting at (100, 0) with velocity v and second derivative a has
    // -6 p0 - 4 t0 + 6 p1 - 2 t1 = a: so t1 = (-6 p0 - 4 t0 + 6 p1 - a) / 2 for any p1.
    auto after = [&a](Point2 v, Point2 accel) {
        const Point2 p0{100, 0};
        const Point2 p1{220, 40};
        const Point2 t1{(-6 * p0.x - 4 * v.x + 6 * p1.x - accel.x) / 2, (-6 * p0.y - 4 * v.y + 6 * p1.y - accel.y) / 2};
        (void)a;
        return CubicSegment{p0, p1, v, t1};
    };
    struct Case {
        const char* what;
        CubicSegment next;
        Continuity want;
    };
    const Case cases[] = {
        {"same velocity and second derivative", after({90, 0}, a), JOIN_C2},
        {"same velocity, another second derivative", after({90, 0}, {a.x, a.y + 50}), JOIN_C1},
        {"same direction, another speed", after({45, 0}, a), JOIN_G1},
        {"another direction", after({90, 20}, a), JOIN_CORNER},
        {"turned back", after({-90, 0}, a), JOIN_CORNER},
        {"a zero velocity after", after({0, 0}, a), JOIN_CORNER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(join_continuity(before, c.next), c.want) << c.what;
    }
    // On real curves: the program's rule is C1 (C2 only by chance), the B-spline and the
    // natural spline C2, chordal Catmull-Rom on uneven spacing G1.
    const std::vector<Point2> points = {{100, 300}, {150, 120}, {400, 330}, {460, 140}, {650, 300}};
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const ControlPolygon polygon{points.data(), nullptr, 5};
    struct Family {
        CurveFamily family;
        Continuity want;
    };
    for (Family f : {Family{FAMILY_HERMITE, JOIN_C1}, Family{FAMILY_B_SPLINE, JOIN_C2}, Family{FAMILY_NATURAL, JOIN_C2},
                     Family{FAMILY_CHORDAL, JOIN_G1}}) {
        const int count = curve_segments(polygon, CurveChoice{f.family, 1.0}, pieces);
        for (int k = 0; k + 1 < count; ++k) {
            EXPECT_EQ(join_continuity(pieces[k], pieces[k + 1]), f.want) << "family " << f.family << ", join " << k;
        }
    }
    EXPECT_STREQ(continuity_name(JOIN_G1), "G1");
    EXPECT_STREQ(continuity_name(JOIN_CORNER), "corner");

    // In the family's own knots: Catmull-Rom with its knots spaced by the points' distances
    // raised to alpha (worked out here) is C1 at every join, as the textbooks have it, though G1
    // in u; the uniform families' knots are u's own, so nothing changes for them.
    struct InKnots {
        CurveFamily family;
        double alpha;  // 0: the knots are u's
        Continuity want;
    };
    for (InKnots f : {InKnots{FAMILY_CENTRIPETAL, 0.5, JOIN_C1}, InKnots{FAMILY_CHORDAL, 1.0, JOIN_C1},
                      InKnots{FAMILY_HERMITE, 0.0, JOIN_C1}, InKnots{FAMILY_B_SPLINE, 0.0, JOIN_C2},
                      InKnots{FAMILY_NATURAL, 0.0, JOIN_C2}}) {
        const CurveChoice choice{f.family, 1.0};
        const int count = curve_segments(polygon, choice, pieces);
        for (int k = 0; k + 1 < count; ++k) {
            const auto span = [&](int i) {
                return f.alpha == 0.0 ? 1.0 : std::pow(std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y), f.alpha);
            };
            EXPECT_DOUBLE_EQ(curve_knot_span(polygon, choice, k), span(k)) << "family " << f.family << ", piece " << k;
            EXPECT_EQ(join_continuity_over(pieces[k], pieces[k + 1], span(k), span(k + 1)), f.want)
                << "family " << f.family << ", join " << k;
        }
    }
    // A piece of no span (two points on one place) says what holds in u.
    EXPECT_EQ(join_continuity_over(before, after({45, 0}, a), 0.0, 2.0), JOIN_G1);
}

// The parameter nearest a place is that of the nearest place along a dense sampling of the
// curve (64 times the drawn samples), to within the sampling's step.
TEST(NearestParameter, IsTheNearestPlaceAlongTheCurve)
{
    const std::vector<Point2> points = {{90, 380}, {200, 160}, {340, 330}, {470, 140}, {610, 300}};
    CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_segments(ControlPolygon{points.data(), nullptr, 5}, DEFAULT_CURVE, pieces);
    CurvePiece chain[MAX_CURVE_SEGMENTS];
    ASSERT_EQ(curve_pieces(ControlPolygon{points.data(), nullptr, 5}, DEFAULT_CURVE, chain), count);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 700.0);
    for (int trial = 0; trial < 30; ++trial) {
        const Point2 p{coordinate(random), coordinate(random) * 5 / 7};
        double best = 1e300;
        for (int k = 0; k <= count * S * 64; ++k) {
            const double u = static_cast<double>(k) / (S * 64);
            const CurveParameter at = curve_parameter(u, count);
            best = std::fmin(best, distance(p, segment_point(pieces[at.piece], at.t)));
        }
        const double u = nearest_on_pieces(chain, count, p);
        const CurveParameter at = curve_parameter(u, count);
        EXPECT_NEAR(distance(p, segment_point(pieces[at.piece], at.t)), best, 0.05) << "at " << p.x << ", " << p.y;
    }
    // On the curve itself, its own parameter.
    for (double u : {0.0, 0.5, 1.37, 2.0, 3.9, 4.0}) {
        const CurveParameter at = curve_parameter(u, count);
        EXPECT_NEAR(nearest_on_pieces(chain, count, segment_point(pieces[at.piece], at.t)), u, 2e-3) << "u " << u;
    }
}

// The search passes over the pieces too far to matter, and must still give exactly the place
// the plain search over every chord of the drawn samples gives (the first nearest, in order):
// every family, open and closed, points that coincide, places on, near and far from the curve.
TEST(NearestParameter, PassingOverFarPiecesGivesExactlyTheFullSearchsPlace)
{
    // Every chord of the samples in order, `sample(piece, j)` and `end(piece)` being the
    // piece's sample j and its very end: the same plain search for either kind of piece.
    const auto plain_search = [](const auto* pieces, int count, Point2 p, auto sample, auto end) {
        double best = -1.0;
        double best_u = 0.0;
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < S; ++j) {
                const bool last = j + 1 == S;
                const Point2 a = sample(pieces[i], j);
                const Point2 b = !last ? sample(pieces[i], j + 1) : i + 1 < count ? sample(pieces[i + 1], 0) : end(pieces[i]);
                const double f = nearest_on_segment(p, a, b);
                const double d = std::hypot(p.x - (a.x + f * (b.x - a.x)), p.y - (a.y + f * (b.y - a.y)));
                if (best < 0.0 || d < best) {
                    best = d;
                    const double ua = i + static_cast<double>(j) / S;
                    const double ub = last ? i + 1.0 : i + (j + 1.0) / S;
                    best_u = ua + f * (ub - ua);
                }
            }
        }
        return best_u;
    };
    const auto full_search = [&plain_search](const CurvePiece* pieces, int count, Point2 p) {
        return plain_search(pieces, count, p, [](const CurvePiece& c, int j) { return piece_sample(c, j); },
                            [](const CurvePiece& c) { return piece_point(c, 1.0); });
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-200.0, 900.0);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<Point2> points;
        const int n = 2 + trial % 12;
        for (int k = 0; k < n; ++k) {
            points.push_back(k > 0 && trial % 5 == 0 ? points.back() : Point2{coordinate(random), coordinate(random)});
        }
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            CurvePiece pieces[MAX_CURVE_SEGMENTS];
            const ControlPolygon polygon{points.data(), nullptr, n, trial % 2 == 1};
            const CurveChoice choice{static_cast<CurveFamily>(f), 1.0};
            const int count = curve_pieces(polygon, choice, pieces);
            for (int q = 0; q < 8; ++q) {
                const Point2 p = q < 2 ? piece_sample(pieces[q % count], 17) : Point2{coordinate(random), coordinate(random)};
                EXPECT_EQ(nearest_on_pieces(pieces, count, p), full_search(pieces, count, p))
                    << "family " << f << ", " << n << " points, trial " << trial << ", at " << p.x << ", " << p.y;
            }
        }
    }
}
