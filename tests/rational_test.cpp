// The one curve form against independent references (tests/support/curve_reference.h): the
// B-spline of every degree on clamped, floating and uneven knots with weights, the Bezier curve
// of every degree, the exact circle; knot insertion and degree elevation leaving the curve where
// it was; the continuity at knots of every multiplicity; the knot vectors refused; de Boor's and
// de Casteljau's constructions; the cubic families in the form, sample for sample.
#include "curve/curve.h"
#include "document/document.h"
#include "support/curve_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Sample j of a piece stands for the local parameter t = j / S. Loops here run j from 0 to S - 1,
// so t = 1 is never among the samples; a curve's last point needs a check of its own.
constexpr int S = SAMPLES_PER_SEGMENT;

// The tests compare this with 0, so one tolerance bounds the error in both coordinates at once.
double distance(Point2 a, Point2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The engine comes by reference and moves on with each call, so later data in a test depends on
// every draw before it. Adding or reordering a call changes all the points, weights and knots that
// follow from the same seed.
std::vector<Point2> random_points(std::mt19937& random, int n)
{
    std::uniform_real_distribution<double> x(20.0, 680.0);
    std::uniform_real_distribution<double> y(20.0, 480.0);
    std::vector<Point2> points;
    for (int i = 0; i < n; ++i) {
        // The braces matter: a braced list is evaluated left to right, so x is drawn before y on
        // every compiler. Ordinary function arguments would leave that order open.
        points.push_back(Point2{x(random), y(random)});
    }
    return points;
}

// The weights are strictly positive, so the denominator of the rational curve, an average of them,
// stays at or above 0.3 and cannot vanish.
std::vector<double> random_weights(std::mt19937& random, int n)
{
    std::uniform_real_distribution<double> w(0.3, 3.0);
    std::vector<double> weights;
    for (int i = 0; i < n; ++i) {
        weights.push_back(w(random));
    }
    return weights;
}

// Knots of n points at degree p with interior knots of random multiplicity (at most p) at
// uneven places, clamped at the ends.
std::vector<double> uneven_knots(std::mt19937& random, int n, int p)
{
    // A gap of at least 0.2 keeps distinct knots apart, so no span between two different values is
    // close to empty.
    std::uniform_real_distribution<double> gap(0.2, 2.0);
    std::vector<double> knots(static_cast<size_t>(p + 1), 0.0);
    double at = 0.0;
    // The whole vector has n + p + 1 knots and the two clamped ends take p + 1 each, which leaves
    // n - p - 1. For n = 12 and p = 3 that is 8 interior knots of 16. With n = p + 1 none are left
    // and the curve is a single span.
    int interior = n - p - 1;
    while (interior > 0) {
        at += gap(random);
        // The draw gives 1 to p and needs p to be at least 1. The minimum trims the last group so
        // that the interior count comes out exactly: with 2 left and a draw of 3, two are placed.
        const int m = std::min(interior, 1 + static_cast<int>(random() % static_cast<unsigned>(p)));
        for (int k = 0; k < m; ++k) {
            knots.push_back(at);
        }
        interior -= m;
    }
    // One more gap sets the end knot strictly after the last interior one. Without it the end
    // value would merge with that group and be repeated more than p + 1 times.
    at += gap(random);
    for (int k = 0; k <= p; ++k) {
        knots.push_back(at);
    }
    return knots;
}

// Every sample of the spline's pieces against the reference at the knot values they stand for.
void expect_pieces_follow_reference(const std::vector<Point2>& p, const std::vector<double>& w, int degree,
                                    const std::vector<double>& knots, const std::string& what)
{
    // An ASSERT that fails returns from this helper only, so the calling test goes on to its next
    // knot vector; the text in what tells the cases apart.
    const BSpline spline{p.data(), w.data(), static_cast<int>(p.size()), degree, knots.data(), false};
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    const int count = bspline_pieces(spline, pieces);
    double starts[MAX_KNOTS + 1];
    // There is one more boundary than there are pieces, which is what makes starts[i + 1] valid
    // for the last piece.
    ASSERT_EQ(bspline_piece_knots(spline, starts), count + 1) << what;
    for (int i = 0; i < count; ++i) {
        // A step of 7 takes a spread of samples from each piece, starting with its first point,
        // and saves evaluating the reference at the others.
        for (int j = 0; j < S; j += 7) {
            const double t = static_cast<double>(j) / S;
            // The local parameter is mapped linearly onto the piece's knot interval. For a piece
            // from 1 to 3, t = 0.25 becomes x = 1.5.
            const double x = starts[i] + t * (starts[i + 1] - starts[i]);
            const Point2 want = reference::nurbs(p, w, degree, knots, x);
            // The sampled point and the one evaluated directly at t are both held to the
            // reference, so the two ways of reading a piece cannot drift apart.
            ASSERT_NEAR(distance(piece_sample(pieces[i], j), want), 0.0, 1e-9) << what << ", piece " << i << ", t " << t;
            ASSERT_NEAR(distance(piece_point(pieces[i], t), want), 0.0, 1e-9) << what << ", piece " << i << ", t " << t;
        }
    }
    // The loop stops short of t = 1, so the curve's end is checked here, at the last boundary.
    ASSERT_NEAR(distance(piece_point(pieces[count - 1], 1.0), reference::nurbs(p, w, degree, knots, starts[count])), 0.0,
                1e-9)
        << what << ", the end";
}

}  // namespace

TEST(BSpline, EveryDegreeOnEveryKindOfKnotsIsTheCoxDeBoorCurve)
{
    std::mt19937 random(41);
    for (int degree = 1; degree <= MAX_DEGREE; ++degree) {
        // With degree + 1 points there is just one span and with degree + 2 there are two; 12 and
        // 30 give many spans for every degree tested.
        for (int n : {degree + 1, degree + 2, 12, 30}) {
            SCOPED_TRACE("degree " + std::to_string(degree) + ", " + std::to_string(n) + " points");
            const std::vector<Point2> p = random_points(random, n);
            const std::vector<double> ones(static_cast<size_t>(n), 1.0);
            const std::vector<double> w = random_weights(random, n);
            // Floating knots are not repeated at the ends, so the curve covers only the range from
            // knots[degree] to knots[n]. This is the case that shows whether pieces and boundaries
            // are taken from that range and not from the whole vector.
            std::vector<double> floating(static_cast<size_t>(n + degree + 1));
            floating_uniform_knots(n, degree, floating.data());
            expect_pieces_follow_reference(p, ones, degree, reference::clamped_knots(n, degree), "clamped, unweighted");
            expect_pieces_follow_reference(p, w, degree, reference::clamped_knots(n, degree), "clamped, weighted");
            expect_pieces_follow_reference(p, w, degree, floating, "floating, weighted");
            expect_pieces_follow_reference(p, w, degree, uneven_knots(random, n, degree), "uneven, weighted");
        }
    }
}

// Seven points at degree 3 need 7 + 3 + 1 = 11 knots. Clamping uses four at each end, and the
// three left over are 1, 2 and 3.
TEST(BSpline, TheDefaultKnotsAreClampedAndUniform)
{
    double knots[MAX_KNOTS];
    ASSERT_EQ(clamped_uniform_knots(7, 3, knots), 11);
    const std::vector<double> want = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
    EXPECT_EQ(std::vector<double>(knots, knots + 11), want);
    // Seven cubic control points make (7 - 1) / 3 = 2 Bezier pieces sharing the fourth point. The
    // knot between them is therefore repeated degree times, and the count is still 11.
    ASSERT_TRUE(bezier_knots(7, 3, knots));
    const std::vector<double> pieces = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    EXPECT_EQ(std::vector<double>(knots, knots + 11), pieces);
    EXPECT_FALSE(bezier_knots(8, 3, knots)) << "7 is no multiple of 3";
}

// The rational basis: each point's weight from the piece's own form is R_j of the reference, and
// the weights sum to 1 and give the point.
TEST(BSpline, EachPointsWeightIsTheRationalBasis)
{
    std::mt19937 random(43);
    for (int degree = 1; degree <= MAX_DEGREE; ++degree) {
        // This leaves four interior knots, grouped at random, so the curve has between two and
        // five pieces.
        const int n = degree + 5;
        const std::vector<Point2> p = random_points(random, n);
        const std::vector<double> w = random_weights(random, n);
        const std::vector<double> knots = uneven_knots(random, n, degree);
        const BSpline spline{p.data(), w.data(), n, degree, knots.data(), false};
        CurvePiece pieces[MAX_CURVE_SEGMENTS];
        const int count = bspline_pieces(spline, pieces);
        double starts[MAX_KNOTS + 1];
        bspline_piece_knots(spline, starts);
        for (int i = 0; i < count; ++i) {
            // Both ends of the piece are included. At t = 1 the reference may already evaluate in
            // the next span, and the two agree because uneven_knots repeats an interior knot at
            // most degree times, which keeps the basis continuous there.
            for (double t : {0.0, 0.3, 0.77, 1.0}) {
                std::vector<double> r;
                const double x = starts[i] + t * (starts[i + 1] - starts[i]);
                const Point2 want = reference::nurbs(p, w, degree, knots, x, &r);
                double sum = 0.0;
                Point2 made{0.0, 0.0};
                // All n points are visited, not just the degree + 1 that act on this piece. For
                // the others the reference basis is 0, so the piece must report no weight for them
                // either.
                for (int j = 0; j < n; ++j) {
                    const double weight = piece_weight_of(pieces[i], j, n, t);
                    EXPECT_NEAR(weight, r[static_cast<size_t>(j)], 1e-12) << "degree " << degree << ", point " << j;
                    sum += weight;
                    // The point is rebuilt as the weighted sum of the control points, starting
                    // from the origin. Comparing it with the curve ties the weights to the
                    // geometry as well as to the reference basis.
                    made = along(made, p[static_cast<size_t>(j)], weight);
                }
                EXPECT_NEAR(sum, 1.0, 1e-12);
                EXPECT_NEAR(distance(made, want), 0.0, 1e-9);
            }
        }
    }
}

// A Bezier curve's degree follows from its number of points: n points give one piece of degree n -
// 1, so n runs from 2 to MAX_DEGREE + 1.
TEST(Bezier, EveryDegreeIsTheBernsteinCurveWithItsWeights)
{
    std::mt19937 random(44);
    for (int n = 2; n <= MAX_DEGREE + 1; ++n) {
        const std::vector<Point2> p = random_points(random, n);
        const std::vector<double> w = random_weights(random, n);
        const ControlPolygon polygon{p.data(), nullptr, n, false, w.data()};
        CurvePiece pieces[MAX_CURVE_SEGMENTS];
        ASSERT_EQ(curve_pieces(polygon, CurveChoice{FAMILY_BEZIER, 1.0}, pieces), 1);
        EXPECT_EQ(pieces[0].degree, n - 1);
        for (int j = 0; j < S; j += 5) {
            const double t = static_cast<double>(j) / S;
            EXPECT_NEAR(distance(piece_sample(pieces[0], j), reference::bezier(p, w, t)), 0.0, 1e-9) << n << " points";
        }
    }
}

// Raising the degree (e) and inserting a knot (n) add a point and leave the curve where it was.
TEST(Bezier, RaisingTheDegreeKeepsTheCurve)
{
    std::mt19937 random(45);
    // The loop ends at MAX_DEGREE points because raising the degree turns n points of degree n - 1
    // into n + 1 points of degree n, which must not pass MAX_DEGREE.
    for (int n = 2; n <= MAX_DEGREE; ++n) {
        const std::vector<Point2> p = random_points(random, n);
        const std::vector<double> w = random_weights(random, n);
        std::vector<Point2> up(static_cast<size_t>(n + 1));
        std::vector<double> uw(static_cast<size_t>(n + 1));
        ASSERT_TRUE(elevate_bezier(p.data(), w.data(), n, up.data(), uw.data()));
        // Both sides are evaluated by the reference, so only elevate_bezier is under test. The new
        // points and the new weights are judged together, since a rational curve depends on both.
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            EXPECT_NEAR(distance(reference::bezier(up, uw, t), reference::bezier(p, w, t)), 0.0, 1e-9) << n << " points";
        }
    }
    const std::vector<Point2> eight = random_points(random, MAX_DEGREE + 1);
    // The buffers have room for the extra point and weight that a success would write.
    Point2 out[MAX_DEGREE + 2];
    double out_w[MAX_DEGREE + 2];
    EXPECT_FALSE(elevate_bezier(eight.data(), nullptr, MAX_DEGREE + 1, out, out_w)) << "no degree beyond the highest";
}

TEST(BSpline, InsertingAKnotKeepsTheCurve)
{
    std::mt19937 random(46);
    for (int degree = 1; degree <= MAX_DEGREE; ++degree) {
        // Three interior knots remain, so the new knot lands among existing groups of varying
        // multiplicity.
        const int n = degree + 4;
        const std::vector<Point2> p = random_points(random, n);
        const std::vector<double> w = random_weights(random, n);
        const std::vector<double> knots = uneven_knots(random, n, degree);
        const BSpline spline{p.data(), w.data(), n, degree, knots.data(), false};
        // The curve is defined from knots[degree] to knots[n]; inserted values and comparison
        // points are both taken from this range.
        const double lo = knots[static_cast<size_t>(degree)];
        const double hi = knots[static_cast<size_t>(n)];
        for (double f : {0.13, 0.5, 0.91}) {
            const double x = lo + f * (hi - lo);
            // One inserted knot brings one more point, so the result has n + 1 points and (n + 1)
            // + degree + 1 knots at the same degree.
            std::vector<Point2> q(static_cast<size_t>(n + 1));
            std::vector<double> qw(static_cast<size_t>(n + 1));
            std::vector<double> qk(static_cast<size_t>(n + degree + 2));
            ASSERT_TRUE(insert_knot(spline, x, q.data(), qw.data(), qk.data())) << "degree " << degree << ", x " << x;
            EXPECT_TRUE(std::is_sorted(qk.begin(), qk.end()));
            // A null result means that no fault was found: the enlarged vector must itself be
            // valid for n + 1 points.
            EXPECT_EQ(knot_fault(qk.data(), n + degree + 2, n + 1, degree), nullptr);
            // The 41 places include both ends of the range and reach spans away from the new knot,
            // where the curve must be unchanged too.
            for (int k = 0; k <= 40; ++k) {
                const double at = lo + k * (hi - lo) / 40.0;
                EXPECT_NEAR(distance(reference::nurbs(q, qw, degree, qk, at), reference::nurbs(p, w, degree, knots, at)),
                            0.0, 1e-9)
                    << "degree " << degree << ", inserted at " << x << ", at " << at;
            }
        }
        std::vector<Point2> q(static_cast<size_t>(n + 1));
        std::vector<double> qw(static_cast<size_t>(n + 1));
        std::vector<double> qk(static_cast<size_t>(n + degree + 2));
        // The start knot already occurs degree + 1 times in this clamped vector, the most an end
        // may have.
        EXPECT_FALSE(insert_knot(spline, lo, q.data(), qw.data(), qk.data())) << "not at the range's start";
        EXPECT_FALSE(insert_knot(spline, hi + 1.0, q.data(), qw.data(), qk.data())) << "not beyond its end";
    }
}

// The exact circle: degree 2, nine points at the corners and the middles of the square's sides,
// weights 1 and 1/sqrt(2), knots 0 0 0 1 1 2 2 3 3 4 4 4. Every sample is on the circle.
TEST(BSpline, TheRationalCircleIsExact)
{
    const double r = 150.0;
    const Point2 c{350.0, 250.0};
    // This is cos 45 degrees, the cosine of half the angle of a quarter arc, which is the middle
    // weight that makes a quadratic arc circular.
    const double h = 1.0 / std::sqrt(2.0);
    // The middles of the sides lie on the circle and the corners are where neighbouring tangents
    // meet. The first point is repeated as the last so that the four quarter arcs close.
    const std::vector<Point2> p = {{c.x + r, c.y},     {c.x + r, c.y + r}, {c.x, c.y + r}, {c.x - r, c.y + r}, {c.x - r, c.y},
                                   {c.x - r, c.y - r}, {c.x, c.y - r},     {c.x + r, c.y - r}, {c.x + r, c.y}};
    const std::vector<double> w = {1, h, 1, h, 1, h, 1, h, 1};
    // The double knots at 1, 2 and 3 make the degree 2 curve pass through the middles of the sides
    // and split it into four quarters. The count is 9 + 2 + 1 = 12.
    const std::vector<double> knots = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
    const ControlPolygon polygon{p.data(), nullptr, 9, false, w.data(), 2, knots.data()};
    CurvePiece pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_pieces(polygon, CurveChoice{FAMILY_NURBS, 1.0}, pieces);
    ASSERT_EQ(count, 4);
    // Halfway along a quarter of the unit circle the basis gives 1/4, 1/2 and 1/4, so each
    // coordinate is (0.25 + 0.3536) / (0.5 + 0.3536) = 0.7071 and the radius is 1. With equal
    // weights each would be 0.75, which at r = 150 puts the point about 159.1 from the centre.
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < S; ++j) {
            EXPECT_NEAR(distance(piece_sample(pieces[i], j), c), r, 1e-9) << "piece " << i << ", sample " << j;
        }
    }
}

// At a knot of multiplicity m the B-spline of degree p is C^(p - m) in its knots; the pieces
// either side agree in exactly p - m derivatives. Degrees 1 to 7, every multiplicity up to p.
TEST(BSpline, AKnotOfMultiplicityMIsCpMinusM)
{
    std::mt19937 random(47);
    for (int degree = 1; degree <= MAX_DEGREE; ++degree) {
        for (int m = 1; m <= degree; ++m) {
            // The knots number 2 (degree + 1) + m, which must equal n + degree + 1. For degree 3
            // and m = 2 that gives 6 points and 10 knots: 0 four times, 1.3 twice and 3 four
            // times.
            const int n = degree + m + 1;  // two spans, split by the knot of multiplicity m
            const std::vector<Point2> p = random_points(random, n);
            const std::vector<double> w = random_weights(random, n);
            std::vector<double> knots(static_cast<size_t>(degree + 1), 0.0);
            for (int k = 0; k < m; ++k) {
                knots.push_back(1.3);
            }
            for (int k = 0; k <= degree; ++k) {
                knots.push_back(3.0);
            }
            ASSERT_EQ(knot_fault(knots.data(), static_cast<int>(knots.size()), n, degree), nullptr);
            const BSpline spline{p.data(), w.data(), n, degree, knots.data(), false};
            CurvePiece pieces[MAX_CURVE_SEGMENTS];
            ASSERT_EQ(bspline_pieces(spline, pieces), 2);
            bool g1 = false;
            // The spans are 1.3 and 1.7 long, and the continuity holds in the knot value, not in
            // each piece's own t, so the comparison needs both lengths. Equality is expected, not
            // a minimum: with random points the next derivative jumps. At m = degree only the
            // position agrees, which is 0.
            EXPECT_EQ(join_smoothness(pieces[0], pieces[1], pieces[0].span, pieces[1].span, degree, &g1), degree - m)
                << "degree " << degree << ", multiplicity " << m;
        }
    }
}

TEST(BSpline, KnotVectorsThatAreNoneAreRefusedSayingWhy)
{
    struct Case {
        int points;
        std::vector<double> knots;
        const char* why;  // a word of the reason
    };
    const double nan = std::nan("");
    // All cases are read at degree 3, where 6 points need 10 knots and 8 points need 12. Apart
    // from the first two, each vector has the right count, so another rule has to refuse it. The
    // last one also repeats its value too often, and the test fixes that the empty range is the
    // reason reported.
    const std::vector<Case> cases = {
        {6, {0, 0, 0, 0, 1, 2, 2, 2, 2}, "number"},                 // one short for 6 points at 3
        {6, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3}, "number"},           // one too many
        {6, {0, 0, 0, 0, 2, 1, 3, 3, 3, 3}, "smaller"},             // a decrease
        {6, {0, 0, 0, 0, 1, nan, 3, 3, 3, 3}, "finite"},            // not a number
        {8, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, "degree times"},  // inside the range four times at degree 3
        {6, {0, 0, 0, 0, 0, 1, 3, 3, 3, 3}, "and one more"},        // five times at the start
        {6, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "range"},               // no range at all
    };
    for (const Case& c : cases) {
        const char* fault = knot_fault(c.knots.data(), static_cast<int>(c.knots.size()), c.points, 3);
        // This has to stop the test on null, because the next line builds a std::string from the
        // pointer.
        ASSERT_NE(fault, nullptr) << c.why;
        // Only a word or phrase of the reason is looked for, so the rest of the message can be
        // reworded freely.
        EXPECT_NE(std::string(fault).find(c.why), std::string::npos) << fault;
    }
    const std::vector<double> good = {0, 0, 0, 0, 1, 1, 1, 3, 3, 3};
    EXPECT_EQ(knot_fault(good.data(), 10, 6, 3), nullptr) << "an interior knot three times at degree 3";
}

// De Boor's construction: level 0 the span's control points, the last level the curve's point;
// de Casteljau's on a Bezier piece the same, level by level.
TEST(Construction, DeBoorAndDeCasteljauEndAtTheCurvesPoint)
{
    std::mt19937 random(48);
    for (int degree = 1; degree <= MAX_DEGREE; ++degree) {
        const int n = degree + 3;
        const std::vector<Point2> p = random_points(random, n);
        const std::vector<double> w = random_weights(random, n);
        const std::vector<double> knots = uneven_knots(random, n, degree);
        const BSpline spline{p.data(), w.data(), n, degree, knots.data(), false};
        // The fractions include both ends of the range. At 1.0 no span starts at x, so the
        // construction has to use the last span that is not empty.
        for (double f : {0.0, 0.2, 0.5, 0.99, 1.0}) {
            const double x = knots[static_cast<size_t>(degree)] + f * (knots[static_cast<size_t>(n)] - knots[static_cast<size_t>(degree)]);
            const DeBoorConstruction c = de_boor(spline, x);
            // The degree is asserted before it is used to index the levels below.
            ASSERT_EQ(c.degree, degree);
            for (int k = 0; k <= degree; ++k) {
                // Exact equality is right here: level 0 holds the control points themselves,
                // beginning at index first, with no arithmetic done on them.
                EXPECT_EQ(c.level[0][k].x, p[static_cast<size_t>(c.first + k)].x);
            }
            EXPECT_NEAR(distance(c.level[degree][0], reference::nurbs(p, w, degree, knots, x)), 0.0, 1e-9)
                << "degree " << degree << ", x " << x;
        }
        // A Bezier curve takes its degree from the point count, so the n points are cut to
        // MAX_DEGREE + 1. At degree 7, for example, 8 of the 10 are used.
        const ControlPolygon polygon{p.data(), nullptr, std::min(n, MAX_DEGREE + 1), false, w.data()};
        CurvePiece pieces[MAX_CURVE_SEGMENTS];
        curve_pieces(polygon, CurveChoice{FAMILY_BEZIER, 1.0}, pieces);
        const PieceConstruction c = piece_construction(pieces[0], 0.4);
        EXPECT_NEAR(distance(c.level[c.degree][0], piece_point(pieces[0], 0.4)), 0.0, 1e-9);
    }
}

// The five cubic families in the one form: every sample within 1e-9 pixels of the cubic piece's
// own, open and round a loop.
TEST(CubicFamilies, InTheOneFormEverySampleIsWhereTheCubicPutsIt)
{
    std::mt19937 random(49);
    for (int trial = 0; trial < 12; ++trial) {
        // The sizes run from 2 to 90 points. Odd trials are the closed ones, so the smallest loop
        // has 10 points.
        const int n = 2 + trial * 8;
        const std::vector<Point2> p = random_points(random, n);
        // The cast relies on the cubic families being numbered from 0 up to just below
        // FAMILY_BEZIER. A family inserted before it in the enumeration would join this test.
        for (int f = 0; f < FAMILY_BEZIER; ++f) {
            const ControlPolygon polygon{p.data(), nullptr, n, trial % 2 == 1};
            const CurveChoice choice{static_cast<CurveFamily>(f), 1.0};
            CubicSegment cubic[MAX_CURVE_SEGMENTS];
            CurvePiece pieces[MAX_CURVE_SEGMENTS];
            const int count = curve_segments(polygon, choice, cubic);
            // The counts must match first, since piece i is then compared with cubic segment i.
            ASSERT_EQ(curve_pieces(polygon, choice, pieces), count);
            for (int i = 0; i < count; ++i) {
                for (int j = 0; j < S; ++j) {
                    ASSERT_NEAR(distance(piece_sample(pieces[i], j), segment_sample(cubic[i], j)), 0.0, 1e-9)
                        << "family " << f << ", piece " << i << ", sample " << j;
                }
                // Equal velocity shows that the piece is run through at the same pace, not merely
                // along the same path.
                EXPECT_NEAR(distance(piece_velocity(pieces[i], 0.3), segment_velocity(cubic[i], 0.3)), 0.0, 1e-9);
                // Curvature is a reciprocal length, usually far smaller than the pixel
                // coordinates, hence the tighter tolerance.
                EXPECT_NEAR(piece_bend(pieces[i], 0.6).curvature, segment_bend(cubic[i], 0.6).curvature, 1e-12);
            }
        }
    }
}

// The examples in docs/examples/ open as drawings and draw what their titles say: the circle's
// every sample at its radius, the half ellipse's on (x - cx)^2 / a^2 + (y - cy)^2 / b^2 = 1.
TEST(Examples, TheCircleAndTheEllipseOpenExact)
{
    // The values a and b are the half axes along x and y; a circle has them equal.
    struct Example {
        const char* file;
        Point2 centre;
        double a;
        double b;
    };
    for (const Example& e : {Example{"circle.json", {220.0, 240.0}, 130.0, 130.0},
                             Example{"ellipse-arc.json", {350.0, 250.0}, 250.0, 120.0}}) {
        SCOPED_TRACE(e.file);
        // The path starts from the source directory given by the build, so the test does not
        // depend on where it is run from.
        std::ifstream in(std::string(SPLINE_SOURCE_DIR) + "/docs/examples/" + e.file);
        // The extra parentheses round the first argument keep this from being parsed as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DrawingDocument d{};
        std::string error;
        ASSERT_TRUE(read_drawing(text, DEFAULT_VIEW, &d, &error)) << error;
        EXPECT_EQ(d.notice, "");
        EXPECT_EQ(d.view.curve.family, FAMILY_NURBS);
        CurvePiece pieces[MAX_CURVE_SEGMENTS];
        // The curve choice comes from the opened document, so the file's own settings are what
        // gets drawn.
        const int count = curve_pieces(drawing_polygon(d.drawing), d.view.curve, pieces);
        // Without this a drawing with no pieces would skip the loops below and pass.
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < S; ++j) {
                const Point2 q = piece_sample(pieces[i], j);
                // Dividing by the half axes maps the ellipse onto the unit circle. The equation
                // holds all round it, so it does not check where an arc begins or ends. On the
                // circle of radius 130, a tolerance of 1e-12 in the squared sum allows a radius
                // error of about 6.5e-11.
                const double x = (q.x - e.centre.x) / e.a;
                const double y = (q.y - e.centre.y) / e.b;
                EXPECT_NEAR(x * x + y * y, 1.0, 1e-12) << "piece " << i << ", sample " << j;
            }
        }
    }
}
