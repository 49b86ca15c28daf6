// The exploring keys left out of the build (-DSPLINE_EXPLORE=OFF): registering the layer does
// nothing, and the program is exactly as designed.
#include "explore.h"

#include "../document/document.h"
#include "../editor/editor.h"
#include "../platform/page_call.h"

#include <string>

void register_exploring_keys()
{
}

// No status line to show it on: standard error has said it.
void show_message(const char*)
{
}

// No keys, so no buttons for a page to show.
PAGE_CALLABLE const char* spline_key_buttons_text()
{
    return "[]";
}

PAGE_CALLABLE void spline_press_key_button(int)
{
}

// Without the layer only a point can be dragged.
PAGE_CALLABLE int spline_press_would_drag()
{
    return g_mode != MODE_BARYCENTRIC && g_selected >= 0 && g_selected < g_point_count ? 1 : 0;
}

// No probe to put anywhere.
PAGE_CALLABLE const char* spline_probe_at(const char*)
{
    return "the probe is not built into this program";
}

// No pictures of the steps: the handout holds their captions alone.
PAGE_CALLABLE const char* spline_handout_text()
{
    static std::string text;
    text = handout_html(lesson_document(), {});
    return text.c_str();
}
