// The curve families: Catmull-Rom by Barry and Goldman's pyramid, the uniform cubic B-spline
// by its basis, the natural cubic spline by a tridiagonal solve for its second derivatives.
#include "families.h"

#include <cmath>

namespace {

Point2 mix(Point2 a, double wa, Point2 b, double wb)
{
    return Point2{wa * a.x + wb * b.x, wa * a.y + wb * b.y};
}

// The point at knot value t on the line through a (at ta) and b (at tb). Where the two
// knots coincide the two points coincide too (the knots grow with the distance between
// them), and the point is a itself: no division by zero.
Point2 lerp_at(Point2 a, double ta, Point2 b, double tb, double t)
{
    const double span = tb - ta;
    if (span == 0.0) {
        return a;
    }
    return mix(a, (tb - t) / span, b, (t - ta) / span);
}

Point2 point_or_phantom(const Point2* points, int count, int i)
{
    if (i < 0) {
        return Point2{2.0 * points[0].x - points[1].x, 2.0 * points[0].y - points[1].y};
    }
    if (i >= count) {
        return Point2{2.0 * points[count - 1].x - points[count - 2].x,
                      2.0 * points[count - 1].y - points[count - 2].y};
    }
    return points[i];
}

double knot_step(Point2 a, Point2 b, double alpha)
{
    return std::pow(std::hypot(b.x - a.x, b.y - a.y), alpha);
}

void catmull_rom_segment(const Point2 p[4], double alpha, Point2* out)
{
    const double t0 = 0.0;
    const double t1 = t0 + knot_step(p[0], p[1], alpha);
    const double t2 = t1 + knot_step(p[1], p[2], alpha);
    const double t3 = t2 + knot_step(p[2], p[3], alpha);
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        if (t2 == t1) {
            out[j] = p[1];  // a segment of no length: its one point
            continue;
        }
        const double t = t1 + (t2 - t1) * (static_cast<double>(j) / SAMPLES_PER_SEGMENT);
        const Point2 a1 = lerp_at(p[0], t0, p[1], t1, t);
        const Point2 a2 = lerp_at(p[1], t1, p[2], t2, t);
        const Point2 a3 = lerp_at(p[2], t2, p[3], t3, t);
        const Point2 b1 = lerp_at(a1, t0, a2, t2, t);
        const Point2 b2 = lerp_at(a2, t1, a3, t3, t);
        out[j] = lerp_at(b1, t1, b2, t2, t);
    }
}

// The uniform cubic B-spline's four basis weights at t.
void b_spline_basis(double t, double w[4])
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double u = 1.0 - t;
    w[0] = u * u * u / 6.0;
    w[1] = (3.0 * t3 - 6.0 * t2 + 4.0) / 6.0;
    w[2] = (-3.0 * t3 + 3.0 * t2 + 3.0 * t + 1.0) / 6.0;
    w[3] = t3 / 6.0;
}

// Control point k of the B-spline: the points with the first and last counted three times.
Point2 b_spline_control(const Point2* points, int count, int k)
{
    const int i = k - 2;
    return points[i < 0 ? 0 : (i >= count ? count - 1 : i)];
}

}  // namespace

int catmull_rom_samples(const Point2* points, int count, double alpha, Point2* out)
{
    int n = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const Point2 p[4] = {point_or_phantom(points, count, i - 1), points[i], points[i + 1],
                             point_or_phantom(points, count, i + 2)};
        catmull_rom_segment(p, alpha, out + n);
        n += SAMPLES_PER_SEGMENT;
    }
    return n;
}

int b_spline_samples(const Point2* points, int count, Point2* out)
{
    if (count < 2) {
        return 0;
    }
    int n = 0;
    const int controls = count + 4;
    for (int k = 0; k + 3 < controls; ++k) {
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            double w[4];
            b_spline_basis(static_cast<double>(j) / SAMPLES_PER_SEGMENT, w);
            Point2 s{0.0, 0.0};
            for (int c = 0; c < 4; ++c) {
                const Point2 q = b_spline_control(points, count, k + c);
                s = Point2{s.x + w[c] * q.x, s.y + w[c] * q.y};
            }
            out[n++] = s;
        }
    }
    return n;
}

int natural_spline_samples(const Point2* points, int count, Point2* out)
{
    if (count < 2) {
        return 0;
    }
    // Second derivatives m[0..n-1], m[0] = m[n-1] = 0, from
    // m[i-1] + 4 m[i] + m[i+1] = 6 (P[i+1] - 2 P[i] + P[i-1]) by the Thomas algorithm; the
    // system is strictly diagonally dominant, so no pivot is ever small.
    Point2 m[MAX_POINTS] = {};
    double diagonal[MAX_POINTS] = {};
    Point2 right[MAX_POINTS] = {};
    for (int i = 1; i + 1 < count; ++i) {
        const double above = i > 1 ? 1.0 / diagonal[i - 1] : 0.0;
        diagonal[i] = 4.0 - above;
        const Point2 r{6.0 * (points[i + 1].x - 2.0 * points[i].x + points[i - 1].x),
                       6.0 * (points[i + 1].y - 2.0 * points[i].y + points[i - 1].y)};
        right[i] = i > 1 ? Point2{r.x - above * right[i - 1].x, r.y - above * right[i - 1].y} : r;
    }
    for (int i = count - 2; i >= 1; --i) {
        const Point2 next = m[i + 1];
        m[i] = Point2{(right[i].x - next.x) / diagonal[i], (right[i].y - next.y) / diagonal[i]};
    }
    int n = 0;
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            const double t = static_cast<double>(j) / SAMPLES_PER_SEGMENT;
            const double u = 1.0 - t;
            const double cu = (u * u * u - u) / 6.0;
            const double ct = (t * t * t - t) / 6.0;
            out[n++] = Point2{u * points[i].x + t * points[i + 1].x + cu * m[i].x + ct * m[i + 1].x,
                              u * points[i].y + t * points[i + 1].y + cu * m[i].y + ct * m[i + 1].y};
        }
    }
    return n;
}
