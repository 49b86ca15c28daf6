// The labels in the drawing, drawn once every line of the overlays is, each on its halo or the
// small panel it stands on, so that no line strikes through one: what holds at each join, a
// point's own weight, the probe's weights and its "u =", the triangle's numbers, the line beside
// the cursor, the areas' shares and the family's name. The layout shows only those their
// overlays have on.
#include "draw.h"

namespace {

void draw_on_panel(Placed at, const char* text)
{
    if (at.shown) {
        draw_text_on_panel(at, text);
    }
}

}  // namespace

void draw_labels(const Scene& s)
{
    draw_joins(s);
    draw_rational_labels(s);
    for (int j = 0; j < s.in.drawing.point_count; ++j) {
        draw_label(s.texts.weight_labels[j], s.texts.weight_texts[j]);
    }
    draw_on_panel(s.texts.probe_label, s.texts.probe_text);
    for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
        const char number[2] = {static_cast<char>('1' + i), '\0'};
        draw_label(s.texts.labels[i], number);
        draw_on_panel(s.texts.area_labels[i], s.texts.area_texts[i]);
    }
    draw_on_panel(s.texts.weights, s.texts.weights_text);
    draw_corner_label(s);
}
