// Independent references for the Bezier curve and the B-spline on knots, written from their
// textbook definitions and nothing of the program's: the Bernstein polynomials, the Cox-de Boor
// recursion, the rational curve as the weighted sum over the sum of the weights. Slow and plain,
// for the tests to hold the program's pieces against.
#pragma once

#include "curve/curve.h"

#include <cmath>
#include <vector>

namespace reference {

inline double binomial(int n, int k)
{
    double c = 1.0;
    for (int i = 1; i <= k; ++i) {
        c = c * (n - k + i) / i;
    }
    return c;
}

inline double bernstein(int n, int k, double t)
{
    return binomial(n, k) * std::pow(t, k) * std::pow(1.0 - t, n - k);
}

// The rational Bezier curve of the points with their weights at t in [0, 1].
inline Point2 bezier(const std::vector<Point2>& p, const std::vector<double>& w, double t)
{
    const int n = static_cast<int>(p.size()) - 1;
    double x = 0.0;
    double y = 0.0;
    double s = 0.0;
    for (int k = 0; k <= n; ++k) {
        const double b = bernstein(n, k, t) * w[static_cast<size_t>(k)];
        x += b * p[static_cast<size_t>(k)].x;
        y += b * p[static_cast<size_t>(k)].y;
        s += b;
    }
    return Point2{x / s, y / s};
}

// N_{i,p}(x) by the Cox-de Boor recursion, the last non-empty span closed at its right end.
inline double basis(const std::vector<double>& knots, int i, int p, double x, double end)
{
    if (p == 0) {
        const double a = knots[static_cast<size_t>(i)];
        const double b = knots[static_cast<size_t>(i + 1)];
        return (a <= x && x < b) || (x == end && a < b && b == end) ? 1.0 : 0.0;
    }
    double value = 0.0;
    const double a = knots[static_cast<size_t>(i + p)] - knots[static_cast<size_t>(i)];
    const double b = knots[static_cast<size_t>(i + p + 1)] - knots[static_cast<size_t>(i + 1)];
    if (a > 0.0) {
        value += (x - knots[static_cast<size_t>(i)]) / a * basis(knots, i, p - 1, x, end);
    }
    if (b > 0.0) {
        value += (knots[static_cast<size_t>(i + p + 1)] - x) / b * basis(knots, i + 1, p - 1, x, end);
    }
    return value;
}

// The NURBS curve at the knot value x (within knots[p] .. knots[n]); each point's rational basis
// R_j(x) into `weights_out` when given.
inline Point2 nurbs(const std::vector<Point2>& p, const std::vector<double>& w, int degree,
                    const std::vector<double>& knots, double x, std::vector<double>* weights_out = nullptr)
{
    const int n = static_cast<int>(p.size());
    const double end = knots[static_cast<size_t>(n)];
    double sx = 0.0;
    double sy = 0.0;
    double s = 0.0;
    std::vector<double> r(static_cast<size_t>(n), 0.0);
    for (int j = 0; j < n; ++j) {
        const double b = basis(knots, j, degree, x, end) * w[static_cast<size_t>(j)];
        r[static_cast<size_t>(j)] = b;
        sx += b * p[static_cast<size_t>(j)].x;
        sy += b * p[static_cast<size_t>(j)].y;
        s += b;
    }
    if (weights_out != nullptr) {
        for (double& v : r) {
            v /= s;
        }
        *weights_out = r;
    }
    return Point2{sx / s, sy / s};
}

inline std::vector<double> clamped_knots(int n, int p)
{
    std::vector<double> k;
    for (int i = 0; i < n + p + 1; ++i) {
        k.push_back(std::fmin(std::fmax(i - p, 0), n - p));
    }
    return k;
}

}  // namespace reference
