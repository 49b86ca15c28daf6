// The one form every curve is drawn, probed and measured in: a chain of rational Bezier pieces
// of any degree up to MAX_DEGREE (rational.cpp), and the B-spline on a knot vector that makes
// such pieces (bspline.cpp): its knots, the Cox-de Boor basis, de Boor's construction, Boehm's
// knot insertion and the Bezier curve's degree elevation. A cubic piece of the Hermite form is
// one of them with every weight 1. The rest of the program includes curve.h.
#pragma once

#include "pieces.h"

constexpr int MAX_DEGREE = 7;      // the highest degree a piece (and the B-spline) takes
constexpr int DEFAULT_DEGREE = 3;  // the B-spline's degree unless the drawing says another
constexpr int MAX_ORDER = MAX_DEGREE + 1;
// A B-spline on MAX_POINTS points has as many knots as the points, its degree and one more.
constexpr int MAX_KNOTS = MAX_POINTS + MAX_DEGREE + 1;

// One piece: degree + 1 Bezier points, each with its weight (1 for a polynomial piece), as its
// parameter t runs from 0 to 1. `span` is the piece's length in the family's own knots (1 for
// the uniform families), for what holds where pieces meet. The piece's points are a linear
// blend of control points `first`, `first` + 1, ... (`count` of them, round the polygon where
// `wraps`) in homogeneous form: w_k B_k = sum_j basis[k][j] P_j and w_k = sum_j basis[k][j] (the
// control points' own weights are in the basis), so each control point's weight anywhere on the
// piece comes from the same form. A piece whose
// points depend on more control points than it can hold (the natural spline's, which depend
// on all of them) has count 0: its weights are worked out by the family instead.
struct CurvePiece {
    int degree;
    Point2 points[MAX_ORDER];
    double weights[MAX_ORDER];
    bool rational;  // some weight is not 1
    double span;
    int first;
    int count;
    bool wraps;
    double basis[MAX_ORDER][MAX_ORDER];
};

// The cubic piece of a Hermite form, every weight 1: (p0, p0 + t0/3, p1 - t1/3, p1), a span of 1,
// no basis (count 0).
CurvePiece cubic_piece(const CubicSegment& segment);

// The piece's point, velocity (by t) and second derivative at t: by de Casteljau's steps in
// homogeneous form, and the derivatives of the rational curve from the quotient rule.
Point2 piece_point(const CurvePiece& piece, double t);
Point2 piece_velocity(const CurvePiece& piece, double t);
Point2 piece_acceleration(const CurvePiece& piece, double t);
// The cubic Bernstein weights at every sample's t = j / SAMPLES_PER_SEGMENT, worked out at
// compile time: the cubic pieces of weight 1 (every piece of the cubic families) are sampled
// from them with four products a coordinate, the same numbers wherever they are sampled.
struct CubicSampleTable {
    double at[SAMPLES_PER_SEGMENT][4];
};
constexpr CubicSampleTable make_cubic_sample_table()
{
    CubicSampleTable table{};
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        const double t = static_cast<double>(j) / SAMPLES_PER_SEGMENT;
        const double s = 1.0 - t;
        table.at[j][0] = s * s * s;
        table.at[j][1] = 3.0 * t * s * s;
        table.at[j][2] = 3.0 * t * t * s;
        table.at[j][3] = t * t * t;
    }
    return table;
}
inline constexpr CubicSampleTable CUBIC_SAMPLES = make_cubic_sample_table();

// Sample j of a cubic piece of weight 1 from its four Bezier points.
inline Point2 cubic_bezier_sample(const Point2* q, int j)
{
    const double* b = CUBIC_SAMPLES.at[j];
    return Point2{b[0] * q[0].x + b[1] * q[1].x + b[2] * q[2].x + b[3] * q[3].x,
                  b[0] * q[0].y + b[1] * q[1].y + b[2] * q[2].y + b[3] * q[3].y};
}

// Sample j of the piece, at t = j / SAMPLES_PER_SEGMENT, from a table of the Bernstein weights
// worked out once for every degree (a cubic of weight 1 from the cubic table above).
Point2 piece_sample(const CurvePiece& piece, int j);
// The signed curvature and the left normal, as segment_bend gives them.
Bend piece_bend(const CurvePiece& piece, double t);

// De Casteljau's construction of the piece's point at t, level by level: level 0 the piece's
// Bezier points (degree + 1 of them), each level one point fewer, the last the point itself.
// For a rational piece each level's points are the projections of the homogeneous ones.
struct PieceConstruction {
    int degree;
    Point2 level[MAX_ORDER][MAX_ORDER];  // level[r][k], k < degree + 1 - r
};
PieceConstruction piece_construction(const CurvePiece& piece, double t);

// The same piece one degree higher (degree + 2 points, the same curve); a piece at MAX_DEGREE
// is handed back as it is. The basis follows.
CurvePiece elevate_piece(const CurvePiece& piece);

// Control point `j`'s weight on the piece at t (0 where the piece does not depend on it; the
// piece must have a basis): the rational basis function R_j(t).
double piece_weight_of(const CurvePiece& piece, int j, int point_count, double t);

// ---- The B-spline on a knot vector.

// The degree a B-spline of `count` points takes: `degree` kept to 1 .. MAX_DEGREE and to at most
// count - 1 (0 for fewer than two points).
int bspline_degree(int degree, int count);
// The clamped uniform knots of `count` points at `degree`: degree + 1 zeros, then 1, 2, ..., then
// degree + 1 copies of count - degree; count + degree + 1 of them, written to `out`.
int clamped_uniform_knots(int count, int degree, double* out);
// The floating uniform knots 0, 1, ..., count + degree.
int floating_uniform_knots(int count, int degree, double* out);
// Every interior knot repeated `degree` times (the curve as Bezier pieces), clamped at the ends;
// only where (count - 1) is a multiple of the degree: false, nothing written, otherwise.
bool bezier_knots(int count, int degree, double* out);

// Why a knot vector is no knot vector of `count` points at `degree`, or nullptr when it is one:
// the count (count + degree + 1), a knot that is not finite, a decrease, a knot repeated more
// than degree times inside the curve's range or degree + 1 times at its ends, or no range at all.
const char* knot_fault(const double* knots, int knot_count, int count, int degree);

// The B-spline as the program draws it: the points (with their weights, nullptr for all 1), the
// degree and the knots (nullptr for the clamped uniform ones), or round a loop (the periodic
// B-spline of the degree on uniform knots). The curve's pieces: one a non-empty knot span in the
// range from the knot at index degree to the one at index count (for a loop, one a point).
struct BSpline {
    const Point2* points;
    const double* weights;
    int count;
    int degree;
    const double* knots;
    bool closed;
};
int bspline_pieces(const BSpline& spline, CurvePiece* out);
// The knot values at the pieces' starts and the range's end (pieces + 1 of them), for the u axis
// in knots.
int bspline_piece_knots(const BSpline& spline, double* out);

// The knot value the curve's parameter u (piece + t, each piece a knot span) stands for; the
// range's start for a spline of no pieces.
double bspline_knot_at(const BSpline& spline, double u);

// Cox-de Boor: the B-spline basis function N_{i,degree} at x on the knots.
double cox_de_boor(const double* knots, int i, int degree, double x);

// De Boor's construction at the knot value x: level 0 the degree + 1 control points the span
// of x depends on (their projections for a rational curve), each level one point fewer, the last
// the curve's point. `first` is the first control point's index.
struct DeBoorConstruction {
    int degree;
    int first;
    Point2 level[MAX_ORDER][MAX_ORDER];
};
DeBoorConstruction de_boor(const BSpline& spline, double x);

// Boehm's knot insertion: the knot x (strictly inside the range, below the multiplicity limit)
// put into the knots, one more point (and weight) the same curve; false, nothing written, where
// it cannot go or no point more fits. The results go to the out arrays (MAX_POINTS, MAX_KNOTS).
bool insert_knot(const BSpline& spline, double x, Point2* points, double* weights, double* knots);

// The Bezier curve of `count` points (count - 1 at most MAX_DEGREE) raised one degree: count + 1
// points and weights, the same curve; false where the degree would pass MAX_DEGREE or no point
// more fits.
bool elevate_bezier(const Point2* points, const double* weights, int count, Point2* out_points, double* out_weights);

// ---- What is read off a chain of pieces (chain.cpp), for every family alike.

// The parameter u (piece + t) of the chain's point nearest p, along the curve as it is drawn: its
// samples and the chords between them (the last to the chain's very end). A piece whose hull is
// farther than the nearest place found so far is passed over: the answer is the full search's.
double nearest_on_pieces(const CurvePiece* pieces, int count, Point2 p);
// A curvature comb: at every `stride`-th sample of the chain's strip (0, stride, 2 stride, ...)
// and at its last sample, a tooth from the sample along the normal, on the outside of the bend
// (so the teeth change side where the curve inflects), scaled by scale_comb (pieces.h). Writes
// the teeth's feet, tips and marks (room for MAX_CURVE_SAMPLES / stride + 2) and returns how
// many; a straight curve, at any angle, has teeth of length 0.
int comb_of_pieces(const CurvePiece* pieces, int count, int stride, double longest, Point2* feet, Point2* tips,
                   bool* cut);
// How smooth the chain is where `before` ends and `after` begins, each piece running over its
// span: the number of derivatives that agree there (in homogeneous form, which the rational curve
// follows), at most `most`; -1 where even the points differ. `g1` tells whether the directions of
// the velocities agree (both non-zero).
int join_smoothness(const CurvePiece& before, const CurvePiece& after, double span_before, double span_after, int most,
                    bool* g1);

// A control point's weight along one piece, in the piece's own form: a rational Bezier function
// of t, its values at the Bezier points with the piece's weights.
struct WeightPiece {
    int degree;
    double values[MAX_ORDER];
    double weights[MAX_ORDER];
};
double weight_piece_at(const WeightPiece& w, double t);
// Point j's weight along the piece, from its basis (0 throughout where it does not depend on j).
WeightPiece weight_piece_of(const CurvePiece& piece, int j, int point_count);
// The weight along a cubic family's piece, from the cubic whose x is the weight.
WeightPiece cubic_weight_piece(const CubicSegment& weight);
