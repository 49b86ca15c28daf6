// The overlays on the curve: the tangents it uses as handles (those set by hand in their own
// colour, the end a drag would take outlined), its samples, its curvature comb and what holds
// at each join.
#include "draw.h"

#include "../editor/editor.h"

#include <initializer_list>

namespace {

// Both ends of the tangent handle at every join of the curve's pieces, in one batch of the
// given primitive: as GL_LINES the handles, as GL_POINTS the markers at their ends. Behind a
// join is the end of the piece before it, ahead of it the start of the piece after; at the
// curve's two ends the one handle there is mirrored. For the Hermite curve the joins are the
// points and each handle is P - T/3 to P + T/3.
void emit_handle_ends(GLenum primitive, const CubicSegment* pieces, int count)
{
    const CubicSegment& first = pieces[0];
    const CubicSegment& last = pieces[count - 1];
    glBegin(primitive);
    for (int k = 0; k <= count; ++k) {
        const Point2 a = k > 0 ? along(pieces[k - 1].p1, pieces[k - 1].t1, -1.0 / 3.0)
                               : along(first.p0, first.t0, -1.0 / 3.0);
        const Point2 b = k < count ? along(pieces[k].p0, pieces[k].t0, 1.0 / 3.0)
                                   : along(last.p1, last.t1, 1.0 / 3.0);
        glVertex2d(a.x, a.y);
        glVertex2d(b.x, b.y);
    }
    glEnd();
}

// The handles of the tangents set by hand, over the others in a colour of their own.
void draw_hand_set_tangents(const Scene& s)
{
    if (s.view.curve.family != FAMILY_HERMITE) {
        return;  // the other families take no tangent from the hand
    }
    for (GLenum primitive : {GL_LINES, GL_POINTS}) {
        set_colour(HAND_TANGENT_COLOUR);
        glBegin(primitive);
        for (int k = 0; k < g_point_count; ++k) {
            if (g_hand_tangents[k].set) {
                const Point2 t = g_hand_tangents[k].tangent;
                const Point2 a = along(g_points[k], t, -1.0 / 3.0);
                const Point2 b = along(g_points[k], t, 1.0 / 3.0);
                glVertex2d(a.x, a.y);
                glVertex2d(b.x, b.y);
            }
        }
        glEnd();
    }
}

}  // namespace

// At every join the tangents the curve uses, as the cubic's Bezier handles, with a marker
// at each end; those set by hand in their own colour, and the end a drag would take outlined.
void draw_tangents(const Scene& s)
{
    if (s.curve.count == 0) {
        return;
    }
    set_colour(TANGENT_COLOUR);
    emit_handle_ends(GL_LINES, s.curve.pieces, s.curve.count);
    glPointSize(HANDLE_END_SIZE);
    emit_handle_ends(GL_POINTS, s.curve.pieces, s.curve.count);
    draw_hand_set_tangents(s);
    if (s.handle_picked) {
        outline_pick_box(s.handle_end);
    }
}

// Every tenth vertex of the curve's strip as a dot (the samples are a pixel or two apart, so
// all of them would merge into a thick line), the strip's very last vertex, and each
// segment's first one marked: the uneven spacing shows the parametric speed, and the last
// dot stops short of the last point.
void draw_samples(const Scene& s)
{
    const int n = s.sample_count;
    if (n == 0) {
        return;
    }
    glPointSize(SAMPLE_SIZE);
    set_colour(SAMPLE_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLE_STRIDE) {
        glVertex2d(s.samples[i].x, s.samples[i].y);
    }
    glVertex2d(s.samples[n - 1].x, s.samples[n - 1].y);
    glEnd();
    glPointSize(SEGMENT_START_SIZE);
    set_colour(SEGMENT_START_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLES_PER_SEGMENT) {
        glVertex2d(s.samples[i].x, s.samples[i].y);
    }
    glEnd();
}

// The curvature comb on the curve: a tooth at every tenth sample (those the samples overlay
// shows), the teeth's tips joined, and the tips of the teeth cut to the longest length marked.
void draw_comb(const Scene& s)
{
    if (s.teeth == 0) {
        return;
    }
    set_colour(COMB_COLOUR);
    glBegin(GL_LINES);
    for (int k = 0; k < s.teeth; ++k) {
        glVertex2d(s.comb_feet[k].x, s.comb_feet[k].y);
        glVertex2d(s.comb_tips[k].x, s.comb_tips[k].y);
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < s.teeth; ++k) {
        glVertex2d(s.comb_tips[k].x, s.comb_tips[k].y);
    }
    glEnd();
    glPointSize(COMB_CUT_SIZE);
    glBegin(GL_POINTS);
    for (int k = 0; k < s.teeth; ++k) {
        if (s.comb_cut[k]) {
            glVertex2d(s.comb_tips[k].x, s.comb_tips[k].y);
        }
    }
    glEnd();
}

void draw_joins(const Scene& s)
{
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int k = 0; k < s.joins; ++k) {
        const Placed& at = s.texts.join_labels[k];
        if (at.shown) {
            draw_text(at.x, at.y, continuity_name(s.join_kinds[k]));
        }
    }
}
