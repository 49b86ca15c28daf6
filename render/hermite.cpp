// Drawing the curve: the pieces the curve room computes from the control points and the
// view's choice, each piece's samples emitted as one line strip. Nothing is computed here
// that the curve room does not define, so the curve, its overlays, tests and benchmarks all
// see the same samples.
#include "render.h"

#include "../platform/gl.h"

namespace {

// One curve as a line strip in one colour.
void draw_curve_strip(CurveChoice choice, Colour colour)
{
    static CubicSegment segments[MAX_CURVE_SEGMENTS];
    const int pieces = curve_segments(editor_polygon(), choice, segments);
    glColor3f(colour.r, colour.g, colour.b);
    glBegin(GL_LINE_STRIP);
    // Each sample is emitted as it is computed: the curve is redrawn every frame, and a stop
    // in a buffer costs a third of its time. Fewer than two points give no piece; the strip
    // is still opened and closed. The piece is copied: it is static, which every OpenGL call
    // might change as far as the compiler knows, and would be read again for every sample.
    for (int i = 0; i < pieces; ++i) {
        const CubicSegment s = segments[i];
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            const Point2 sample = segment_sample(s, j);
            glVertex2d(sample.x, sample.y);
        }
    }
    glEnd();
}

}  // namespace

void draw_hermite_curve()
{
    const View view = current_view();
    if (view.all_families) {
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            if (f != view.curve.family) {
                draw_curve_strip(CurveChoice{static_cast<CurveFamily>(f), view.curve.tangent_scale}, FAMILY_COLOURS[f]);
            }
        }
    }
    draw_curve_strip(view.curve, CURVE_COLOUR);
}
