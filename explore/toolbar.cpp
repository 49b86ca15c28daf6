// The keys as buttons, for a page that holds the program (the browser's toolbar): plain C
// functions the page calls by name. The buttons come from the same table as the bindings and
// the help (one button for each action), say whether their overlay is on, and act exactly as
// their key does.
#include "internal.h"

#include "../platform/gl.h"
#include "../platform/page_call.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

std::string g_text;  // what the last call handed out; valid until the next call

}  // namespace

PAGE_CALLABLE const char* spline_key_buttons_text()
{
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (int i = 0; i < key_button_count(); ++i) {
        const KeyButton b = key_button(i);
        if (b.offered) {
            buttons.push_back({{"index", i}, {"action", b.action}, {"group", b.group}, {"keys", b.line.keys},
                               {"text", b.line.text}, {"pressable", b.line.mark != nullptr}, {"pressed", b.line.marked}});
        }
    }
    g_text = buttons.dump();
    return g_text.c_str();
}

PAGE_CALLABLE void spline_press_key_button(int i)
{
    if (i >= 0 && i < key_button_count()) {
        const KeyButton b = key_button(i);
        // The modifiers the key needs, as the toolkit reports them held.
        press_key(b.key, b.special, (b.ctrl ? GLUT_ACTIVE_CTRL : 0) | (b.shift ? GLUT_ACTIVE_SHIFT : 0));
    }
}

PAGE_CALLABLE int spline_typing()
{
    return typing_u() || typing_words() ? 1 : 0;
}
