// The overlays on the curve: the tangents it uses as handles (those set by hand in their own
// colour, the end a drag would take outlined), its samples, its curvature comb and length.
#include "overlay.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <initializer_list>

namespace {

// Both ends of the tangent handle at every join of the curve's pieces, in one batch of the
// given primitive: as GL_LINES the handles, as GL_POINTS the markers at their ends. Behind a
// join is the end of the piece before it, ahead of it the start of the piece after; at the
// curve's two ends the one handle there is mirrored. For the Hermite curve the joins are the
// points and each handle is P - T/3 to P + T/3.
void emit_handle_ends(GLenum primitive, const CubicSegment* pieces, int count)
{
    if (count <= 0) {
        return;  // no piece, no join
    }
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
void draw_hand_set_tangents()
{
    if (current_view().curve.family != FAMILY_HERMITE) {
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
void draw_tangents()
{
    static CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_segments(editor_polygon(), current_view().curve, pieces);
    if (count == 0) {
        return;
    }
    set_colour(TANGENT_COLOUR);
    emit_handle_ends(GL_LINES, pieces, count);
    glPointSize(HANDLE_END_SIZE);
    emit_handle_ends(GL_POINTS, pieces, count);
    draw_hand_set_tangents();
    const HandleEnd picked = picked_handle_end();
    if (picked.point >= 0 && picked.point < g_point_count) {
        const Point2 t = curve_tangent(editor_polygon(), picked.point, current_view().curve);
        outline_pick_box(along(g_points[picked.point], t, picked.side / 3.0));
    }
}

// Every tenth vertex of the curve's strip as a dot (the samples are a pixel or two apart, so
// all of them would merge into a thick line), the strip's very last vertex, and each
// segment's first one marked: the uneven spacing shows the parametric speed, and the last
// dot stops short of the last point.
void draw_samples()
{
    static Point2 strip[MAX_CURVE_SAMPLES];  // the curve's own vertices, as the frame drew them
    const int n = curve_samples(editor_polygon(), current_view().curve, strip);
    if (n == 0) {
        return;
    }
    glPointSize(SAMPLE_SIZE);
    set_colour(SAMPLE_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLE_STRIDE) {
        glVertex2d(strip[i].x, strip[i].y);
    }
    glVertex2d(strip[n - 1].x, strip[n - 1].y);
    glEnd();
    glPointSize(SEGMENT_START_SIZE);
    set_colour(SEGMENT_START_COLOUR);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += SAMPLES_PER_SEGMENT) {
        glVertex2d(strip[i].x, strip[i].y);
    }
    glEnd();
}

// The curvature comb on the curve: a tooth at every tenth sample (those the samples overlay
// shows), the teeth's tips joined, and the tips of the teeth cut to the longest length marked.
void draw_comb()
{
    static CubicSegment pieces[MAX_CURVE_SEGMENTS];
    static Point2 feet[MAX_CURVE_SAMPLES / SAMPLE_STRIDE + 2];
    static Point2 tips[MAX_CURVE_SAMPLES / SAMPLE_STRIDE + 2];
    static bool cut[MAX_CURVE_SAMPLES / SAMPLE_STRIDE + 2];
    const int count = curve_segments(editor_polygon(), current_view().curve, pieces);
    const int teeth = curvature_comb(pieces, count, SAMPLE_STRIDE, COMB_TOOTH, feet, tips, cut);
    if (teeth == 0) {
        return;
    }
    set_colour(COMB_COLOUR);
    glBegin(GL_LINES);
    for (int k = 0; k < teeth; ++k) {
        glVertex2d(feet[k].x, feet[k].y);
        glVertex2d(tips[k].x, tips[k].y);
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < teeth; ++k) {
        glVertex2d(tips[k].x, tips[k].y);
    }
    glEnd();
    glPointSize(COMB_CUT_SIZE);
    glBegin(GL_POINTS);
    for (int k = 0; k < teeth; ++k) {
        if (cut[k]) {
            glVertex2d(tips[k].x, tips[k].y);
        }
    }
    glEnd();
}

// What holds at each join of the curve's pieces, a word beside the join.
void lay_out_joins(TextLayout* layout)
{
    static CubicSegment pieces[MAX_CURVE_SEGMENTS];
    const int count = curve_segments(editor_polygon(), current_view().curve, pieces);
    layout->joins = count > 1 ? count - 1 : 0;
    for (int k = 0; k < layout->joins; ++k) {
        layout->join_kinds[k] = join_continuity(pieces[k], pieces[k + 1]);
        const char* word = continuity_name(layout->join_kinds[k]);
        Point2 places[4];
        // Below and right of the join first, clear of its dot, then above, then left.
        beside(pieces[k].p1, JOIN_LABEL_OFFSET, JOIN_LABEL_OFFSET + TEXT_ASCENT, -JOIN_LABEL_OFFSET, word, places);
        layout->join_labels[k] = place_text(word, 0, places, 4);
    }
}

void draw_joins(const TextLayout& layout)
{
    set_colour(OVERLAY_TEXT_COLOUR);
    for (int k = 0; k < layout.joins; ++k) {
        if (layout.join_labels[k].shown) {
            draw_text(layout.join_labels[k].x, layout.join_labels[k].y, continuity_name(layout.join_kinds[k]));
        }
    }
}

// The length of the curve as drawn: along its samples.
double drawn_length()
{
    static Point2 strip[MAX_CURVE_SAMPLES];
    return polyline_length(strip, curve_samples(editor_polygon(), current_view().curve, strip));
}
