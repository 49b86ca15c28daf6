// Drawing the curve: the scene's pieces (worked out once for the frame from the control points
// and the view's choice), each piece's samples emitted as one line strip. The samples are the
// curve room's own, so the curve, its overlays, tests and benchmarks all see the same ones.
#include "render.h"

#include "../platform/gl.h"

namespace {

// One curve as a line strip in one colour.
void draw_curve_strip(const SceneCurve& curve, Colour colour)
{
    glColor3f(colour.r, colour.g, colour.b);
    glBegin(curve.closed ? GL_LINE_LOOP : GL_LINE_STRIP);  // a loop's strip closes on its start
    // Each sample is emitted as it is computed: the curve is redrawn every frame, and a stop
    // in a buffer costs a third of its time. Fewer than two points give no piece; the strip
    // is still opened and closed. What a sample reads is copied first (a cubic's four points,
    // any other piece whole): every OpenGL call might change the scene as far as the compiler
    // knows, and it would be read again for every sample.
    for (int i = 0; i < curve.count; ++i) {
        const CurvePiece& s = curve.pieces[i];
        if (s.degree == 3 && !s.rational) {
            const Point2 q[4] = {s.points[0], s.points[1], s.points[2], s.points[3]};
            for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
                const Point2 sample = cubic_bezier_sample(q, j);
                glVertex2d(sample.x, sample.y);
            }
            continue;
        }
        const CurvePiece copy = s;
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            const Point2 sample = piece_sample(copy, j);
            glVertex2d(sample.x, sample.y);
        }
    }
    glEnd();
}

}  // namespace

void draw_hermite_curve(const Scene& scene)
{
    if (scene.families_drawn) {
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            if (f != scene.view.curve.family) {
                draw_curve_strip(scene.families[f], FAMILY_COLOURS[f]);
            }
        }
    }
    draw_curve_strip(scene.curve, CURVE_COLOUR);
}
