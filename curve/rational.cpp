// Rational Bezier pieces of any degree up to MAX_DEGREE: a point, its derivatives, samples from a
// table of Bernstein weights, the curvature, de Casteljau's construction level by level, degree
// elevation, and each control point's weight on a piece from the piece's basis.
#include "rational.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double STRAIGHT = 1e-9;  // as a cubic piece's bend counts a straight stretch
constexpr double NOISE = 1e-12;

// A point in homogeneous form: (w x, w y, w).
struct Homogeneous {
    double x;
    double y;
    double w;
};

Homogeneous lift(Point2 p, double w)
{
    return Homogeneous{p.x * w, p.y * w, w};
}

Homogeneous mix(Homogeneous a, Homogeneous b, double t)
{
    return Homogeneous{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.w + t * (b.w - a.w)};
}

Point2 project(Homogeneous h)
{
    return Point2{h.x / h.w, h.y / h.w};
}

// The homogeneous curve (numerator and weight) and its first two derivatives at t: the piece's
// points, their first and their second differences (the derivative curves' Bezier points),
// each run through de Casteljau's steps.
struct Derivatives {
    Homogeneous value;
    Homogeneous first;
    Homogeneous second;
};

Homogeneous de_casteljau_at(Homogeneous* points, int degree, double t)
{
    for (int r = 1; r <= degree; ++r) {
        for (int k = 0; k + r <= degree; ++k) {
            points[k] = mix(points[k], points[k + 1], t);
        }
    }
    return points[0];
}

Homogeneous difference(Homogeneous a, Homogeneous b, double factor)
{
    return Homogeneous{factor * (b.x - a.x), factor * (b.y - a.y), factor * (b.w - a.w)};
}

Derivatives homogeneous_derivatives(const CurvePiece& piece, double t)
{
    const int n = piece.degree;
    Homogeneous points[MAX_ORDER];
    Homogeneous first[MAX_ORDER];
    Homogeneous second[MAX_ORDER];
    for (int k = 0; k <= n; ++k) {
        points[k] = lift(piece.points[k], piece.weights[k]);
    }
    for (int k = 0; k < n; ++k) {
        first[k] = difference(points[k], points[k + 1], n);
    }
    for (int k = 0; k + 1 < n; ++k) {
        second[k] = difference(first[k], first[k + 1], n - 1);
    }
    Derivatives d{};
    d.second = n >= 2 ? de_casteljau_at(second, n - 2, t) : Homogeneous{0.0, 0.0, 0.0};
    d.first = de_casteljau_at(first, n - 1, t);
    d.value = de_casteljau_at(points, n, t);
    return d;
}

// Binomial coefficients up to MAX_DEGREE.
constexpr double binomial(int n, int k)
{
    double c = 1.0;
    for (int i = 1; i <= k; ++i) {
        c = c * (n - k + i) / i;
    }
    return c;
}

struct BernsteinTable {
    double at[MAX_ORDER][SAMPLES_PER_SEGMENT][MAX_ORDER];  // [degree][sample][k]
};

constexpr double power(double x, int n)
{
    double p = 1.0;
    for (int i = 0; i < n; ++i) {
        p *= x;
    }
    return p;
}

constexpr BernsteinTable make_bernstein_table()
{
    BernsteinTable table{};
    for (int n = 1; n <= MAX_DEGREE; ++n) {
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            const double t = static_cast<double>(j) / SAMPLES_PER_SEGMENT;
            for (int k = 0; k <= n; ++k) {
                table.at[n][j][k] = binomial(n, k) * power(t, k) * power(1.0 - t, n - k);
            }
        }
    }
    return table;
}
const BernsteinTable BERNSTEIN = make_bernstein_table();

}  // namespace

CurvePiece cubic_piece(const CubicSegment& s)
{
    CurvePiece piece{};
    piece.degree = 3;
    piece.points[0] = s.p0;
    piece.points[1] = along(s.p0, s.t0, 1.0 / 3.0);
    piece.points[2] = along(s.p1, s.t1, -1.0 / 3.0);
    piece.points[3] = s.p1;
    for (int k = 0; k < 4; ++k) {
        piece.weights[k] = 1.0;
    }
    piece.span = 1.0;
    return piece;
}

Point2 piece_point(const CurvePiece& piece, double t)
{
    return project(homogeneous_derivatives(piece, t).value);
}

Point2 piece_velocity(const CurvePiece& piece, double t)
{
    // (N / w)' = (N' - w' C) / w, with C = N / w the point.
    const Derivatives d = homogeneous_derivatives(piece, t);
    const Point2 c = project(d.value);
    return Point2{(d.first.x - d.first.w * c.x) / d.value.w, (d.first.y - d.first.w * c.y) / d.value.w};
}

namespace {

// The velocity and the acceleration at t, from one pass over the piece.
struct Motion {
    Point2 velocity;
    Point2 acceleration;
};
Motion piece_motion(const CurvePiece& piece, double t)
{
    // (N / w)' = (N' - w' C) / w and (N / w)'' = (N'' - 2 w' C' - w'' C) / w.
    const Derivatives d = homogeneous_derivatives(piece, t);
    const Point2 c = project(d.value);
    const Point2 v{(d.first.x - d.first.w * c.x) / d.value.w, (d.first.y - d.first.w * c.y) / d.value.w};
    return Motion{v, Point2{(d.second.x - 2.0 * d.first.w * v.x - d.second.w * c.x) / d.value.w,
                            (d.second.y - 2.0 * d.first.w * v.y - d.second.w * c.y) / d.value.w}};
}

}  // namespace

Point2 piece_acceleration(const CurvePiece& piece, double t)
{
    return piece_motion(piece, t).acceleration;
}

Point2 piece_sample(const CurvePiece& piece, int j)
{
    if (piece.degree == 3 && !piece.rational) {
        return cubic_bezier_sample(piece.points, j);
    }
    const double* b = BERNSTEIN.at[piece.degree][j];
    double x = 0.0;
    double y = 0.0;
    if (!piece.rational) {
        for (int k = 0; k <= piece.degree; ++k) {
            x += b[k] * piece.points[k].x;
            y += b[k] * piece.points[k].y;
        }
        return Point2{x, y};
    }
    double w = 0.0;
    for (int k = 0; k <= piece.degree; ++k) {
        const double bw = b[k] * piece.weights[k];
        x += bw * piece.points[k].x;
        y += bw * piece.points[k].y;
        w += bw;
    }
    return Point2{x / w, y / w};
}

Bend piece_bend(const CurvePiece& piece, double t)
{
    const Motion motion = piece_motion(piece, t);
    const Point2 first = motion.velocity;
    const Point2 second = motion.acceleration;
    const double speed = std::hypot(first.x, first.y);
    if (speed == 0.0) {
        return Bend{0.0, Point2{0.0, 0.0}};
    }
    const Point2 normal{-first.y / speed, first.x / speed};
    // On a straight stretch the cross product is rounding noise, which the comb's scaling would
    // blow up to full-length teeth: below STRAIGHT times the product of the derivatives' lengths,
    // or below the noise of the piece's own numbers, it counts as no bend (as for a cubic piece).
    double size = 0.0;
    for (int k = 0; k <= piece.degree; ++k) {
        size += std::hypot(piece.points[k].x, piece.points[k].y);
    }
    const double turn = cross(first, second);
    if (std::fabs(turn) <= speed * (STRAIGHT * std::hypot(second.x, second.y) + NOISE * size)) {
        return Bend{0.0, normal};
    }
    return Bend{turn / (speed * speed * speed), normal};
}

PieceConstruction piece_construction(const CurvePiece& piece, double t)
{
    PieceConstruction c{};
    c.degree = piece.degree;
    Homogeneous level[MAX_ORDER];
    for (int k = 0; k <= piece.degree; ++k) {
        level[k] = lift(piece.points[k], piece.weights[k]);
        c.level[0][k] = piece.points[k];
    }
    for (int r = 1; r <= piece.degree; ++r) {
        for (int k = 0; k + r <= piece.degree; ++k) {
            level[k] = mix(level[k], level[k + 1], t);
            c.level[r][k] = project(level[k]);
        }
    }
    return c;
}

CurvePiece elevate_piece(const CurvePiece& piece)
{
    const int n = piece.degree;
    if (n >= MAX_DEGREE) {
        return piece;
    }
    CurvePiece up = piece;
    up.degree = n + 1;
    // Q_k = k/(n+1) P_(k-1) + (1 - k/(n+1)) P_k, in homogeneous form; the basis alike.
    for (int k = 0; k <= n + 1; ++k) {
        const double a = static_cast<double>(k) / (n + 1);
        const Homogeneous before = k > 0 ? lift(piece.points[k - 1], piece.weights[k - 1]) : Homogeneous{0, 0, 0};
        const Homogeneous here = k <= n ? lift(piece.points[k], piece.weights[k]) : Homogeneous{0, 0, 0};
        const Homogeneous q{a * before.x + (1 - a) * here.x, a * before.y + (1 - a) * here.y,
                            a * before.w + (1 - a) * here.w};
        up.points[k] = project(q);
        up.weights[k] = q.w;
        for (int j = 0; j < piece.count; ++j) {
            up.basis[k][j] = (k > 0 ? a * piece.basis[k - 1][j] : 0.0) + (k <= n ? (1 - a) * piece.basis[k][j] : 0.0);
        }
    }
    return up;
}

double piece_weight_of(const CurvePiece& piece, int j, int point_count, double t)
{
    if (piece.count == 0 || point_count <= 0) {
        return 0.0;
    }
    const WeightPiece w = weight_piece_of(piece, j, point_count);
    return weight_piece_at(w, t);
}

double weight_piece_at(const WeightPiece& w, double t)
{
    // The powers of t and of 1 - t by products, once each.
    const int n = std::clamp(w.degree, 0, MAX_DEGREE);
    double rising[MAX_ORDER];
    double falling[MAX_ORDER];
    rising[0] = falling[0] = 1.0;
    for (int k = 1; k <= n; ++k) {
        rising[k] = rising[k - 1] * t;
        falling[k] = falling[k - 1] * (1.0 - t);
    }
    double numerator = 0.0;
    double denominator = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double b = binomial(n, k) * rising[k] * falling[n - k];
        numerator += b * w.weights[k] * w.values[k];
        denominator += b * w.weights[k];
    }
    return numerator / denominator;
}

WeightPiece weight_piece_of(const CurvePiece& piece, int j, int point_count)
{
    WeightPiece w{};
    w.degree = piece.degree;
    // Round a loop a short polygon can stand in one piece more than once (a closed Bezier curve
    // of three points: 0, 1, 2, 0): every place it stands adds its share.
    const int first = piece.wraps ? ((j - piece.first) % point_count + point_count) % point_count : j - piece.first;
    const int step = piece.wraps ? point_count : piece.count + 1;
    for (int k = 0; k <= piece.degree; ++k) {
        w.weights[k] = piece.weights[k];
        double share = 0.0;
        for (int local = first; local >= 0 && local < piece.count; local += step) {
            share += piece.basis[k][local];
        }
        // The Bezier point's share of point j: its part of the homogeneous point over its weight.
        w.values[k] = share / piece.weights[k];
    }
    return w;
}

WeightPiece cubic_weight_piece(const CubicSegment& weight)
{
    const CurvePiece piece = cubic_piece(weight);
    WeightPiece w{};
    w.degree = 3;
    for (int k = 0; k < 4; ++k) {
        w.values[k] = piece.points[k].x;
        w.weights[k] = 1.0;
    }
    return w;
}
