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
    prepare_probe();  // the panels placed below keep clear of its marker
    if (on.status || keeping_message() != nullptr) {
        // Across the bottom of the window, when the text has room in it.
        status_text(layout.status_text, sizeof layout.status_text, g_window_width - MARGIN);
        const double top = static_cast<double>(g_window_height) - STATUS_HEIGHT;
        layout.status = MARGIN + text_width(layout.status_text) <= g_window_width &&
                        claim(Box{0.0, top, static_cast<double>(g_window_width), static_cast<double>(g_window_height)});
    }
    if (on.help) {
        // In the upper left unless it would cover a point there; left out with a note
        // saying why when the window is too small or every corner would.
        const HelpPanel help = help_panel();
        layout.help = place_panel(help.width, help.height, HELP_CORNERS, CORNERS);
        if (!layout.help.shown) {
            const bool fits = MARGIN + help.width <= g_window_width && MARGIN + help.height <= g_window_height;
            layout.help_note_text = fits ? HELP_NO_ROOM : HELP_TOO_SMALL;
            layout.help_note = place_note(layout.help_note_text);
        }
    }
    if (on.all_families && g_mode == MODE_HERMITE) {
        layout.legend = place_legend();
        if (!layout.legend.shown) {
            layout.legend_note = place_note(LEGEND_NO_ROOM);
        }
    }
    if (on.probe) {
        lay_out_probe(&layout);
    }
    if (on.comb && g_mode == MODE_HERMITE) {
        lay_out_joins(&layout);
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
    if (view_is_default(on) && keeping_message() == nullptr) {
        return;
    }
    const TextLayout layout = lay_out_texts(on);
    if (on.samples && g_mode == MODE_HERMITE) {
        draw_samples();
    }
    if (on.comb && g_mode == MODE_HERMITE) {
        draw_comb();
        draw_joins(layout);
    }
    if (on.tangents && g_mode != MODE_BARYCENTRIC) {
        draw_tangents();
    }
    if (on.barycentric && g_mode == MODE_BARYCENTRIC) {
        draw_barycentric_labels(layout);
        draw_picked_vertex();
    }
    if (on.probe) {
        draw_probe(layout);
    }
    draw_legend(layout);
    draw_status_line(layout);
    draw_corner_label(layout);
    if (on.help) {
        draw_help(layout);
    }
}
