// One cubic piece and what is read off pieces, beneath everything else of the curve: the
// plane point and its vector operations, the cubic piece in Hermite form and its samples, its
// point, velocity and bend at a parameter, the comb's scaling, a polyline's length, the place
// on a segment nearest a point (pieces.cpp). The rest of the program includes curve.h.
#pragma once

#include <vector>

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

// ---- Capacity.

constexpr int MAX_POINTS = 100;  // the most control points a curve (and the editor) holds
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
// Every tenth sample is shown with the samples on: all 150 would merge into a line.
constexpr int SAMPLE_STRIDE = 10;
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

// The velocity of a piece at t: the derivative of its point by its parameter (by u as well).
Point2 segment_velocity(const CubicSegment& segment, double t);

// ---- Curvature and length.

// The signed curvature of a piece at parameter t (positive where it turns counter-clockwise
// in a y-up frame), and the unit normal to its left; a piece that does not move there
// (a zero tangent) has curvature 0 and normal (0, 0).
struct Bend {
    double curvature;
    Point2 normal;
};
Bend segment_bend(const CubicSegment& segment, double t);

// The comb's teeth scaled, for every kind of piece alike: `tips` holds each tooth unscaled (the
// normal times the curvature, outward), `bends` the sizes of the curvatures that bend; scaled so
// a tooth nine tenths of the way up them is `longest`, a longer one cut to it and marked in
// `cut`, each tip then from its foot.
void scale_comb(std::vector<double>* bends, double longest, int teeth, const Point2* feet, Point2* tips, bool* cut);

// The length of a polyline through `count` vertices.
double polyline_length(const Point2* vertices, int count);
