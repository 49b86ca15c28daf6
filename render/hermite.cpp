// The piecewise cubic Hermite curve through the control points, recomputed on every frame.
// Each point has one tangent, taken from its neighbours and shared by the two segments that
// meet there, so the curve is smooth in position and direction through every inner point.
#include "render.h"

#include "../app/app.h"
#include "../explore/explore.h"

#include "../platform/gl.h"

namespace {

Point2 difference(Point2 to, Point2 from)
{
    return Point2{to.x - from.x, to.y - from.y};
}

// Tangent at point k: the full central difference inside, a one-sided one at either end,
// times the tangent scale (1 unless the exploring keys changed it; times 1 is exact).
Point2 tangent_at(const Point2* points, int count, int k)
{
    const int before = k == 0 ? 0 : k - 1;
    const int after = k == count - 1 ? count - 1 : k + 1;
    const Point2 t = difference(points[after], points[before]);
    const double scale = tangent_scale();
    return Point2{t.x * scale, t.y * scale};
}

// The four Hermite basis weights at one sample parameter t.
struct Basis {
    double h00;  // weight of the start point:   2t^3 - 3t^2 + 1
    double h10;  // weight of the start tangent:  t^3 - 2t^2 + t
    double h01;  // weight of the end point:    -2t^3 + 3t^2
    double h11;  // weight of the end tangent:    t^3 - t^2
};

struct BasisTable {
    Basis at[SAMPLES_PER_SEGMENT];
};

// Every segment samples the same parameters t = j / 150, so the weights are worked out once,
// at compile time, with exactly the arithmetic a per-sample evaluation would do.
constexpr BasisTable make_basis_table()
{
    BasisTable table{};
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        const double t = static_cast<double>(j) / SAMPLES_PER_SEGMENT;
        const double t2 = t * t;
        const double t3 = t2 * t;
        table.at[j] = Basis{2.0 * t3 - 3.0 * t2 + 1.0, t3 - 2.0 * t2 + t, -2.0 * t3 + 3.0 * t2, t3 - t2};
    }
    return table;
}

constexpr BasisTable BASIS = make_basis_table();

Point2 sample_on_segment(Point2 p0, Point2 p1, Point2 t0, Point2 t1, const Basis& b)
{
    return Point2{b.h00 * p0.x + b.h10 * t0.x + b.h01 * p1.x + b.h11 * t1.x,
                  b.h00 * p0.y + b.h10 * t0.y + b.h01 * p1.y + b.h11 * t1.y};
}

void emit_segment(Point2 p0, Point2 p1, Point2 t0, Point2 t1)
{
    for (const Basis& b : BASIS.at) {
        const Point2 sample = sample_on_segment(p0, p1, t0, t1, b);
        glVertex2d(sample.x, sample.y);
    }
}

}  // namespace

void draw_hermite_curve()
{
    glColor3f(CURVE_COLOUR.r, CURVE_COLOUR.g, CURVE_COLOUR.b);
    glBegin(GL_LINE_STRIP);
    // Segment i runs from point i toward point i + 1; fewer than two points give none,
    // and the strip is still opened and closed.
    for (int i = 0; i + 1 < g_point_count; ++i) {
        emit_segment(g_points[i], g_points[i + 1], tangent_at(g_points, g_point_count, i),
                     tangent_at(g_points, g_point_count, i + 1));
    }
    glEnd();
}

Point2 curve_tangent(int k)
{
    return tangent_at(g_points, g_point_count, k);
}

Point2 curve_sample(int segment, int j)
{
    return sample_on_segment(g_points[segment], g_points[segment + 1], curve_tangent(segment),
                             curve_tangent(segment + 1), BASIS.at[j]);
}
