// The curve's mathematics, in a room of its own: the plane point and its vector operations,
// the cubic piece, the program's Hermite rule and every other curve family as plain functions
// of a control polygon and the choices the user made; sampling, curvature, the comb and the
// length. No OpenGL, no toolkit, no global state: whoever draws, tests or measures a curve
// computes it here, the same way.
#pragma once

// ---- Points in the plane.

// A point (or a vector) in window pixels: origin at the top-left of the client area, y
// downward, which is how the toolkit reports the mouse, so positions are stored as they arrive.
struct Point2 {
    double x;
    double y;
};

inline Point2 plus(Point2 a, Point2 b)
{
    return Point2{a.x + b.x, a.y + b.y};
}

inline Point2 minus(Point2 a, Point2 b)
{
    return Point2{a.x - b.x, a.y - b.y};
}

inline Point2 times(Point2 a, double s)
{
    return Point2{a.x * s, a.y * s};
}

// p + factor * v: a step along a direction.
inline Point2 along(Point2 p, Point2 v, double factor)
{
    return Point2{p.x + factor * v.x, p.y + factor * v.y};
}

inline double cross(Point2 a, Point2 b)
{
    return a.x * b.y - a.y * b.x;
}

inline bool same_point(Point2 a, Point2 b)
{
    return a.x == b.x && a.y == b.y;
}

// The distance from p to the segment from a to b.
double distance_to_segment(Point2 p, Point2 a, Point2 b);
// Where on the segment from a to b the point nearest p lies: 0 at a, 1 at b (0 when the two
// are one point).
double nearest_on_segment(Point2 p, Point2 a, Point2 b);

// ---- The control polygon: what a curve is made of.

constexpr int MAX_POINTS = 100;  // the most control points a curve (and the editor) holds

// A control point's tangent set by hand; unset, the curve takes the tangent from the point's
// neighbours.
struct HandTangent {
    bool set;
    Point2 tangent;
};
constexpr HandTangent NO_HAND_TANGENT = {false, {0.0, 0.0}};

// The points in order, each with its hand-set tangent (or none at all: `tangents` nullptr).
struct ControlPolygon {
    const Point2* points;
    const HandTangent* tangents;  // entry i belongs to points[i]; nullptr: none set by hand
    int count;
};

// ---- What the user chose to draw through the polygon.

enum CurveFamily {
    FAMILY_HERMITE,      // the program's own: tangents from the neighbours
    FAMILY_CENTRIPETAL,  // Catmull-Rom, knots spaced by the square root of the distance
    FAMILY_CHORDAL,      // Catmull-Rom, knots spaced by the distance
    FAMILY_B_SPLINE,     // uniform cubic B-spline, the end points counted three times
    FAMILY_NATURAL,      // natural cubic spline, zero second derivative at both ends
};
constexpr int CURVE_FAMILIES = 5;

struct CurveChoice {
    CurveFamily family;
    double tangent_scale;  // the Hermite rule's tangents are multiplied by it; 1 is the rule
};
constexpr CurveChoice DEFAULT_CURVE = {FAMILY_HERMITE, 1.0};

// The family's name as the program shows it ("centripetal Catmull-Rom", ...).
const char* family_name(CurveFamily family);

// ---- Cubic pieces.

// Every family is a chain of cubic pieces; each piece in Hermite form, running from p0 (with
// tangent t0) to p1 (with tangent t1) as its parameter runs from 0 to 1.
struct CubicSegment {
    Point2 p0;
    Point2 p1;
    Point2 t0;
    Point2 t1;
};

// Samples per piece; parameter 1 itself is never sampled.
constexpr int SAMPLES_PER_SEGMENT = 150;
// The most pieces a curve through MAX_POINTS points has (the B-spline has one more piece
// than there are points), and the most samples.
constexpr int MAX_CURVE_SEGMENTS = MAX_POINTS + 1;
constexpr int MAX_CURVE_SAMPLES = MAX_CURVE_SEGMENTS * SAMPLES_PER_SEGMENT;

// The four Hermite basis weights at one parameter t.
struct HermiteBasis {
    double h00;  // weight of the start point:   2t^3 - 3t^2 + 1
    double h10;  // weight of the start tangent:  t^3 - 2t^2 + t
    double h01;  // weight of the end point:    -2t^3 + 3t^2
    double h11;  // weight of the end tangent:    t^3 - t^2
};

constexpr HermiteBasis hermite_basis(double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return HermiteBasis{2.0 * t3 - 3.0 * t2 + 1.0, t3 - 2.0 * t2 + t, -2.0 * t3 + 3.0 * t2, t3 - t2};
}

struct SampleBasisTable {
    HermiteBasis at[SAMPLES_PER_SEGMENT];
};

// Every piece samples the same parameters t = j / 150, so the weights are worked out once,
// at compile time, with exactly the arithmetic a per-sample evaluation would do.
constexpr SampleBasisTable make_sample_basis_table()
{
    SampleBasisTable table{};
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        table.at[j] = hermite_basis(static_cast<double>(j) / SAMPLES_PER_SEGMENT);
    }
    return table;
}
inline constexpr SampleBasisTable SAMPLE_BASIS = make_sample_basis_table();

inline Point2 point_with_basis(const CubicSegment& s, const HermiteBasis& b)
{
    return Point2{b.h00 * s.p0.x + b.h10 * s.t0.x + b.h01 * s.p1.x + b.h11 * s.t1.x,
                  b.h00 * s.p0.y + b.h10 * s.t0.y + b.h01 * s.p1.y + b.h11 * s.t1.y};
}

// Sample j of a piece, at t = j / SAMPLES_PER_SEGMENT, exactly as the curve is drawn.
inline Point2 segment_sample(const CubicSegment& s, int j)
{
    return point_with_basis(s, SAMPLE_BASIS.at[j]);
}

// The point of a piece at any parameter t.
Point2 segment_point(const CubicSegment& segment, double t);
// The SAMPLES_PER_SEGMENT samples of a piece, in order.
void segment_samples(const CubicSegment& segment, Point2 out[SAMPLES_PER_SEGMENT]);

// ---- The curve through a polygon.

// The Hermite curve's tangent at point k (0 <= k < count): the one set by hand, if any, as the
// hand left it; otherwise the full central difference inside, a one-sided difference at either
// end, times the tangent scale.
Point2 curve_tangent(ControlPolygon polygon, int k, CurveChoice choice);
// How many pieces the chosen family makes of `count` points, without working them out: 0 for
// fewer than two, one more than the points for the B-spline, one fewer for every other.
int curve_piece_count(int count, CurveFamily family);
// Writes the chosen curve's pieces in order into `out`, which holds MAX_CURVE_SEGMENTS;
// returns how many: 0 for fewer than two points. The Hermite curve's piece i joins point i to
// point i + 1. Only the Hermite curve takes tangents from the hand or the scale.
int curve_segments(ControlPolygon polygon, CurveChoice choice, CubicSegment* out);
// Writes the curve's samples in strip order, SAMPLES_PER_SEGMENT per piece, into `out`,
// which holds MAX_CURVE_SAMPLES; returns how many: 0 for fewer than two points.
int curve_samples(ControlPolygon polygon, CurveChoice choice, Point2* out);

// ---- The families, one function each (points in, pieces out: MAX_CURVE_SEGMENTS of room).
// No family gives a NaN or an infinity for finite points, and points that coincide (a double
// click, a point dragged onto its neighbour) cost a piece of no length, never the rest.

// Catmull-Rom through every point: piece i joins P(i) and P(i+1), over the knots of
// P(i-1) .. P(i+2) spaced by the distance between points raised to `alpha` (0 uniform,
// 0.5 centripetal, 1 chordal); the ends get phantom points P(-1) = 2 P0 - P1 and
// P(n) = 2 P(n-1) - P(n-2). count - 1 pieces.
int catmull_rom_segments(const Point2* points, int count, double alpha, CubicSegment* out);
// The same pieces with `values` in the points' places over the knots the points make: with
// the knots fixed the curve is linear in what it passes through, so one value at 1 and the
// others at 0 give that point's weight along the curve.
int catmull_rom_segments_over(const Point2* values, const Point2* points, int count, double alpha, CubicSegment* out);

// The uniform cubic B-spline of the points with the first and the last counted three times,
// so it starts at P0 and runs to P(n-1); it passes through (P(i-1) + 4 P(i) + P(i+1)) / 6,
// not through the inner points. count + 1 pieces.
int b_spline_segments(const Point2* points, int count, CubicSegment* out);

// The natural cubic spline: x and y each the C2 cubic spline through the points at
// parameters 0, 1, ..., n - 1 with zero second derivative at both ends. count - 1 pieces.
int natural_spline_segments(const Point2* points, int count, CubicSegment* out);

// ---- Curvature and length.

// The signed curvature of a piece at parameter t (positive where it turns counter-clockwise
// in a y-up frame), and the unit normal to its left; a piece that does not move there
// (a zero tangent) has curvature 0 and normal (0, 0).
struct Bend {
    double curvature;
    Point2 normal;
};
Bend segment_bend(const CubicSegment& segment, double t);

// A curvature comb: at every `stride`-th sample of the curve's strip (0, stride, 2 stride,
// ...) and at its last sample, a tooth from the sample along the normal, on the outside of
// the bend (so the teeth change side where the curve inflects), its length the curvature
// scaled so that a tooth nine tenths of the way up the curvatures is `longest` pixels; a
// longer tooth is cut to `longest` and marked in `cut`, so one sharp bend does not flatten
// the rest. Writes the teeth's feet, tips and marks (room for MAX_CURVE_SAMPLES / stride + 2)
// and returns how many; a straight curve, at any angle, has teeth of length 0.
int curvature_comb(const CubicSegment* segments, int pieces, int stride, double longest, Point2* feet,
                   Point2* tips, bool* cut);

// The length of a polyline through `count` vertices.
double polyline_length(const Point2* vertices, int count);


// ---- Why the curve is where it is: its parameter, every point's weight, the construction of
// a point and what holds where two pieces meet.

// The curve's parameter u runs from 0 at its start to the number of pieces at its end: piece
// floor(u) at t = u - floor(u), the end itself being the last piece at t = 1. Outside that
// range u is taken to the nearer end.
struct CurveParameter {
    int piece;
    double t;
};
CurveParameter curve_parameter(double u, int pieces);

// Every family's point is a sum of the control points times weights that sum to 1 (for
// Catmull-Rom with the knots as the points place them), plus what the Hermite curve's
// hand-set tangents add. The weight of point j along the whole curve, as a chain of pieces
// whose x is the weight (y is 0): the family's own pieces with point j at 1 and the others at
// 0. As many pieces as curve_segments gives; 0 for fewer than two points.
int curve_weight_segments(ControlPolygon polygon, CurveChoice choice, int j, CubicSegment* out);

struct CurveWeights {
    Point2 point;                 // the curve's point at u
    double of_point[MAX_POINTS];  // each control point's weight there, in point order
    Point2 hand;                  // what the hand-set tangents add to the weighted points
};
// The curve's point at u and what makes it; false, writing nothing, for fewer than two points.
bool curve_weights(ControlPolygon polygon, CurveChoice choice, double u, CurveWeights* out);
// What the hand-set tangents add to the weighted points at a place on the curve (the Hermite
// curve's alone; (0, 0) for every other family).
Point2 hand_share(ControlPolygon polygon, CurveChoice choice, CurveParameter at);

// The parameter of the curve's point nearest to p, along the curve as it is drawn: its samples
// and the chords between them (the last to the curve's very end).
double nearest_parameter(const CubicSegment* segments, int pieces, Point2 p);

// De Casteljau's construction of a piece's point at t: the piece's four Bezier points
// (p0, p0 + t0/3, p1 - t1/3, p1), the points of the three steps between them, the point.
struct Construction {
    Point2 bezier[4];
    Point2 first[3];
    Point2 second[2];
    Point2 point;
};
Construction de_casteljau(const CubicSegment& segment, double t);
// The velocity of a piece at t: the derivative of its point by its parameter (by u as well).
Point2 segment_velocity(const CubicSegment& segment, double t);

// What holds where one piece ends and the next begins: the second derivatives equal too (C2),
// the velocities equal (C1), only their directions (G1), or a corner (a direction changes, or
// either velocity is zero there and has none).
enum Continuity { JOIN_CORNER, JOIN_G1, JOIN_C1, JOIN_C2 };
Continuity join_continuity(const CubicSegment& before, const CubicSegment& after);
const char* continuity_name(Continuity continuity);  // "C2", "C1", "G1", "corner"
