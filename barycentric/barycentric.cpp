// The barycentric probe. The vertices, in homogeneous form, are the columns of a 3 by 3
// matrix; its inverse times the query point gives the three weights. The matrices are
// taken and released on every call; nothing is kept between calls.
#include "barycentric.h"

#include "../numeric/numeric.h"

#include "../platform/gl.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int N = TRIANGLE_VERTICES;

// Set once a line could not be written (the reader of a pipe has gone, the disk is full):
// from then on no line is written, and everything else goes on as before.
bool g_output_failed = false;  // true after the first failed write of a line

// Writes one line and sends it out at once, so a pipe or a log sees it as the mouse moves
// and nothing is lost if the program is killed. Returns false when it could not.
bool write_line(const double weights[N])
{
    char line[BARYCENTRIC_LINE_MAX];
    barycentric_line(weights, line, sizeof line);
    const bool printed = std::fputs(line, stdout) >= 0;
    return std::fflush(stdout) == 0 && printed && !std::ferror(stdout);
}

// Twice the signed area is zero for collinear or coincident vertices. Vertices come from
// whole mouse pixels, so this product is exact and the test needs no tolerance.
bool is_degenerate(const Point2 t[N])
{
    const double doubled_area =
        (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
    return doubled_area == 0.0;
}

void fill_vertex_matrix(RealMatrix a, const Point2 t[N])
{
    for (int c = 1; c <= N; ++c) {
        a[1][c] = t[c - 1].x;
        a[2][c] = t[c - 1].y;
        a[3][c] = 1.0;
    }
}

}  // namespace

// A weight that rounds to zero at two decimals, below zero or a negative zero, would print
// as "-0.00", which a reader takes for "outside"; it prints as "0.00". Every double above
// -0.005 (itself a hair beyond -0.005, so it prints "-0.01") rounds to zero.
double shown_weight(double weight)
{
    constexpr double ROUNDS_TO_ZERO = -0.005;
    return weight > ROUNDS_TO_ZERO && weight <= 0.0 ? 0.0 : weight;
}

bool triangle_has_area(const Point2 triangle[N])
{
    return !is_degenerate(triangle);
}

int barycentric_weights(const Point2 triangle[N], QueryPoint query, double weights[N])
{
    if (is_degenerate(triangle)) {
        return 0;
    }

    RealMatrix a = alloc_real_matrix(1, N, 1, N);
    RealMatrix b = alloc_real_matrix(1, N, 1, N);  // all-zero right-hand side
    fill_vertex_matrix(a, triangle);

    int ok = solve_gauss_jordan(a, N, b, N);
    if (ok) {
        for (int k = 1; k <= N; ++k) {
            weights[k - 1] = query.x * a[k][1] + query.y * a[k][2] + query.w * a[k][3];
            ok = ok && std::isfinite(weights[k - 1]);
        }
    }

    free_real_matrix(a, 1, N, 1, N);
    free_real_matrix(b, 1, N, 1, N);
    return ok;
}

void barycentric_line(const double weights[N], char* text, size_t size)
{
    std::snprintf(text, size, BARYCENTRIC_LINE_FORMAT, shown_weight(weights[0]), shown_weight(weights[1]),
                  shown_weight(weights[2]));
}

void print_barycentric(const Point2 triangle[N], QueryPoint query)
{
    double weights[N];
    if (barycentric_weights(triangle, query, weights) && !g_output_failed) {
        g_output_failed = !write_line(weights);
    }
}

void compute_barycentric()
{
    print_barycentric(g_triangle, g_query);
    glutPostRedisplay();
}

void reset_barycentric_output()
{
    g_output_failed = false;
}
