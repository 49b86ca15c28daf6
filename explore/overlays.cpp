// The overlays of the exploring keys, drawn on top of the frame, last, and only while the view
// has them on: this file lays out the frame's texts and draws each overlay in turn; what each
// draws lives beside it (text.cpp, curve_overlays.cpp, triangle_overlay.cpp, panels.cpp).
#include "overlay.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../render/render.h"

TextLayout lay_out_texts(const View& on)
{
    TextLayout layout{};
    clear_claims();
    if (on.help) {
        layout.help = claim(help_panel().box);
        if (!layout.help) {
            const Point2 corner{MARGIN + TEXT_PANEL_PADDING, MARGIN + TEXT_PANEL_PADDING + TEXT_ASCENT};
            layout.help_note = place_text(HELP_TOO_SMALL, TEXT_PANEL_PADDING, &corner, 1);
        }
    }
    if (on.status) {
        // Across the bottom of the window, when the text has room in it.
        status_text(layout.status_text, sizeof layout.status_text, g_window_width - MARGIN);
        const double top = static_cast<double>(g_window_height) - STATUS_HEIGHT;
        layout.status = MARGIN + text_width(layout.status_text) <= g_window_width &&
                        claim(Box{0.0, top, static_cast<double>(g_window_width), static_cast<double>(g_window_height)});
    }
    if (on.all_families && g_mode == MODE_HERMITE) {
        layout.legend = place_legend();
    }
    corner_label(on, layout.corner_text, sizeof layout.corner_text);
    if (layout.corner_text[0] != '\0') {
        // Lower left, or just above the status line.
        const double bottom = static_cast<double>(g_window_height) - MARGIN;
        const Point2 corners[] = {{MARGIN, bottom}, {MARGIN, bottom - STATUS_HEIGHT}};
        layout.corner = place_text(layout.corner_text, 0, corners, 2);
    }
    if (on.barycentric && g_mode == MODE_BARYCENTRIC) {
        lay_out_triangle_texts(&layout);
    }
    return layout;
}

void draw_overlays()
{
    const View on = current_view();
    if (view_is_default(on)) {
        return;
    }
    const TextLayout layout = lay_out_texts(on);
    if (on.samples && g_mode == MODE_HERMITE) {
        draw_samples();
    }
    if (on.comb && g_mode == MODE_HERMITE) {
        draw_comb();
    }
    if (on.tangents && g_mode != MODE_BARYCENTRIC) {
        draw_tangents();
    }
    if (on.barycentric && g_mode == MODE_BARYCENTRIC) {
        draw_barycentric_labels(layout);
        draw_picked_vertex();
    }
    draw_legend(layout);
    draw_status_line(layout);
    draw_corner_label(layout);
    if (on.help) {
        draw_help(layout);
    }
}
