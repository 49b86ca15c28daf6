// The piecewise cubic Hermite curve through the control points, recomputed on every frame.
// Each point has one tangent, taken from its neighbours and shared by the two segments that
// meet there, so the curve is smooth in position and direction through every inner point.
// Computing the curve is a plain function of the points and the parameters; drawing it is
// a separate step that emits what the function computed.
#include "render.h"

#include "../app/app.h"

#include "../platform/gl.h"

namespace {

CurveParams g_curve = DEFAULT_CURVE;  // the parameters the drawn curve uses

Point2 difference(Point2 to, Point2 from)
{
    return Point2{to.x - from.x, to.y - from.y};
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

}  // namespace

Point2 curve_tangent(const Point2* points, int count, int k, CurveParams params)
{
    const int before = k == 0 ? 0 : k - 1;
    const int after = k == count - 1 ? count - 1 : k + 1;
    const Point2 t = difference(points[after], points[before]);
    // Times 1, the curve's own rule, is exact.
    return Point2{t.x * params.tangent_scale, t.y * params.tangent_scale};
}

void curve_segment(const Point2* points, int count, int segment, CurveParams params,
                   Point2 out[SAMPLES_PER_SEGMENT])
{
    const Point2 t0 = curve_tangent(points, count, segment, params);
    const Point2 t1 = curve_tangent(points, count, segment + 1, params);
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        out[j] = sample_on_segment(points[segment], points[segment + 1], t0, t1, BASIS.at[j]);
    }
}

int curve_samples(const Point2* points, int count, CurveParams params, Point2* out)
{
    int n = 0;
    for (int i = 0; i + 1 < count; ++i) {
        curve_segment(points, count, i, params, out + n);
        n += SAMPLES_PER_SEGMENT;
    }
    return n;
}

void draw_hermite_curve()
{
    glColor3f(CURVE_COLOUR.r, CURVE_COLOUR.g, CURVE_COLOUR.b);
    glBegin(GL_LINE_STRIP);
    // The same tangents and samples as curve_segment, each emitted as it is computed: the
    // curve is redrawn every frame, and a stop in a buffer costs a third of its time.
    // Fewer than two points give no segment; the strip is still opened and closed.
    // The segment's ends are copied: the points are globals, which every OpenGL call might
    // change as far as the compiler knows, and would be read again for every sample.
    for (int i = 0; i + 1 < g_point_count; ++i) {
        const Point2 p0 = g_points[i];
        const Point2 p1 = g_points[i + 1];
        const Point2 t0 = curve_tangent(g_points, g_point_count, i, g_curve);
        const Point2 t1 = curve_tangent(g_points, g_point_count, i + 1, g_curve);
        for (const Basis& b : BASIS.at) {
            const Point2 sample = sample_on_segment(p0, p1, t0, t1, b);
            glVertex2d(sample.x, sample.y);
        }
    }
    glEnd();
}

void set_curve_params(CurveParams params)
{
    g_curve = params;
}

CurveParams curve_params()
{
    return g_curve;
}
