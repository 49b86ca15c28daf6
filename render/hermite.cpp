// The piecewise cubic Hermite curve through the control points, recomputed on every frame.
// Each point has one tangent, taken from its neighbours and shared by the two segments that
// meet there, so the curve is smooth in position and direction through every inner point.
// Computing the curve is a plain function of the points and the parameters; drawing it is
// a separate step that emits what the function computed. The other curve families come as
// the same cubic pieces from families/, so everything after choosing the pieces is shared.
#include "render.h"

#include "../app/app.h"
#include "../families/families.h"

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

// One curve as a line strip in one colour.
void draw_curve_strip(CurveParams params, Colour colour)
{
    static CubicSegment segments[MAX_CURVE_SEGMENTS];
    const int pieces = curve_segments(g_points, g_point_count, params, segments);
    glColor3f(colour.r, colour.g, colour.b);
    glBegin(GL_LINE_STRIP);
    // The same samples as segment_samples, each emitted as it is computed: the curve is
    // redrawn every frame, and a stop in a buffer costs a third of its time. Fewer than two
    // points give no piece; the strip is still opened and closed. The piece is copied: it is
    // static, which every OpenGL call might change as far as the compiler knows, and would be
    // read again for every sample.
    for (int i = 0; i < pieces; ++i) {
        const CubicSegment s = segments[i];
        for (const Basis& b : BASIS.at) {
            const Point2 sample = sample_on_segment(s.p0, s.p1, s.t0, s.t1, b);
            glVertex2d(sample.x, sample.y);
        }
    }
    glEnd();
}

}  // namespace

Point2 curve_tangent(const Point2* points, int count, int k, CurveParams params)
{
    if (params.hand_tangents != nullptr && params.hand_tangents[k].set) {
        return params.hand_tangents[k].tangent;  // as the hand set it, not scaled
    }
    const int before = k == 0 ? 0 : k - 1;
    const int after = k == count - 1 ? count - 1 : k + 1;
    const Point2 t = difference(points[after], points[before]);
    // Times 1, the curve's own rule, is exact.
    return Point2{t.x * params.tangent_scale, t.y * params.tangent_scale};
}

int curve_segments(const Point2* points, int count, CurveParams params, CubicSegment* out)
{
    if (params.family != FAMILY_HERMITE) {
        return family_segments(params.family, points, count, out);
    }
    // Each point's tangent is shared by the two pieces that meet there.
    Point2 tangent = count > 1 ? curve_tangent(points, count, 0, params) : Point2{0.0, 0.0};
    for (int i = 0; i + 1 < count; ++i) {
        const Point2 next = curve_tangent(points, count, i + 1, params);
        out[i] = CubicSegment{points[i], points[i + 1], tangent, next};
        tangent = next;
    }
    return count > 1 ? count - 1 : 0;
}

Point2 segment_point(const CubicSegment& segment, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    const Basis b{2.0 * t3 - 3.0 * t2 + 1.0, t3 - 2.0 * t2 + t, -2.0 * t3 + 3.0 * t2, t3 - t2};
    return sample_on_segment(segment.p0, segment.p1, segment.t0, segment.t1, b);
}

void segment_samples(const CubicSegment& segment, Point2 out[SAMPLES_PER_SEGMENT])
{
    for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
        out[j] = sample_on_segment(segment.p0, segment.p1, segment.t0, segment.t1, BASIS.at[j]);
    }
}

int curve_samples(const Point2* points, int count, CurveParams params, Point2* out)
{
    static CubicSegment segments[MAX_CURVE_SEGMENTS];
    const int pieces = curve_segments(points, count, params, segments);
    for (int i = 0; i < pieces; ++i) {
        segment_samples(segments[i], out + i * SAMPLES_PER_SEGMENT);
    }
    return pieces * SAMPLES_PER_SEGMENT;
}

void draw_hermite_curve()
{
    const CurveParams curve = curve_params();  // with the hand-set tangents
    if (curve.all_families) {
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            if (f != curve.family) {
                CurveParams other = curve;
                other.family = static_cast<CurveFamily>(f);
                draw_curve_strip(other, FAMILY_COLOURS[f]);
            }
        }
    }
    draw_curve_strip(curve, CURVE_COLOUR);
}

void set_curve_params(CurveParams params)
{
    g_curve = params;
}

CurveParams curve_params()
{
    CurveParams params = g_curve;
    params.hand_tangents = g_hand_tangents;
    return params;
}
