// The overlays of the exploring keys, drawn over the frame, last, and only while the view has
// them on, each from the scene: this file draws them in turn; what each draws lives beside it
// (curve_overlays.cpp, triangle_overlay.cpp, probe_overlay.cpp, panels.cpp); the labels in the
// drawing come after every line (labels.cpp), the panels last.
#include "draw.h"

#include "../editor/editor.h"

void draw_overlays(const Scene& s)
{
    if (!s.overlays) {
        return;
    }
    const bool curve = s.mode == MODE_HERMITE;
    if (s.view.samples && curve) {
        draw_samples(s);
    }
    if (s.view.comb && curve) {
        draw_comb(s);
    }
    if (s.view.bezier_pieces && curve) {
        draw_bezier_pieces(s);
    }
    if (s.knot_strip.shown) {
        draw_knot_strip(s);
    }
    if (s.view.tangents && s.mode != MODE_BARYCENTRIC) {
        draw_tangents(s);
    }
    // The areas' tints and discs under the triangle's numbers and the line beside the cursor.
    if (s.view.probe) {
        draw_areas(s);
    }
    if (s.view.barycentric && s.mode == MODE_BARYCENTRIC) {
        draw_triangle_overlay(s);
    }
    if (s.view.probe) {
        draw_probe(s);
    }
    draw_labels(s);
    draw_legend(s);
    draw_status_line(s);
    draw_caption(s);
    draw_help(s);
}
