// The toolkit's two bitmap fonts as the overlays lay text out in them: every character one
// cell wide, and the font's height. The desktop toolkit draws them; the browser's page draws a
// monospace face at the same cells, so text lines up with its panels on both.
#pragma once

struct BitmapFontMetrics {
    int cell;  // pixels from one character to the next
    int size;  // pixels from the top of a line to its bottom
};

constexpr BitmapFontMetrics FONT_9_BY_15_METRICS = {9, 15};
constexpr BitmapFontMetrics FONT_8_BY_13_METRICS = {8, 13};
