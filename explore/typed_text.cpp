// Typing a lesson's words in the window: Ctrl+K the shown step's caption, Ctrl+T the lesson's
// title. The typing starts from the words as they stand; a character typed goes at the end and
// Backspace takes the last one back; Enter keeps the words (the lesson's own rules judge them:
// one line, and no longer than a caption or a title may be), and Escape leaves them as they
// were. While it lasts the status line shows the words with a cursor after them. And the
// lesson's words as the window's fonts draw them (as_latin1).
#include "internal.h"

#include "../document/document.h"
#include "../platform/gl.h"
#include "../platform/keys.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum TypedWords { TYPING_NOTHING, TYPING_CAPTION, TYPING_TITLE };

TypedWords g_typed_words = TYPING_NOTHING;
std::string g_words;  // UTF-8, as the lesson keeps them

// The toolkit hands a key's character over as Latin-1 (the fonts' own): the printable ones,
// ASCII and the upper half, are typed.
bool printable(unsigned char key)
{
    return (key >= ' ' && key < 0x7F) || key >= 0xA0;
}

void append_latin1(unsigned char key)
{
    if (key < 0x80) {
        g_words += static_cast<char>(key);
        return;
    }
    g_words += static_cast<char>(0xC0 | (key >> 6));
    g_words += static_cast<char>(0x80 | (key & 0x3F));
}

// Takes the last character (not the last byte) back.
void take_last_back()
{
    while (!g_words.empty()) {
        const unsigned char last = static_cast<unsigned char>(g_words.back());
        g_words.pop_back();
        if ((last & 0xC0) != 0x80) {
            return;
        }
    }
}

std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

std::size_t most_characters()
{
    return g_typed_words == TYPING_CAPTION ? MAX_CAPTION_CHARACTERS : MAX_TITLE_CHARACTERS;
}

void start(TypedWords what, const std::string& words)
{
    reset_typing_u();
    g_typed_words = what;
    g_words = words;
    glutPostRedisplay();
}

void keep_words()
{
    const TypedWords what = g_typed_words;
    g_typed_words = TYPING_NOTHING;
    std::string why;
    const bool kept = what == TYPING_CAPTION ? set_lesson_caption(g_words, &why) : set_drawing_title(g_words, &why);
    g_words.clear();
    if (!kept) {
        show_message(why.c_str());
    }
    glutPostRedisplay();
}

}  // namespace

void as_latin1(const std::string& text, char* out, size_t size)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size() && n + 1 < size;) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        unsigned int code = lead;
        if (length == 2 && i + 1 < text.size()) {
            code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        }
        const bool shown = length == 1 || (length == 2 && code >= 0xA0 && code <= 0xFF);
        out[n++] = shown ? static_cast<char>(code) : '?';
        i += length;
    }
    out[n] = '\0';
}

bool typing_words()
{
    return g_typed_words != TYPING_NOTHING;
}

void start_typing_caption()
{
    start(TYPING_CAPTION, lesson_caption());
}

void start_typing_title()
{
    start(TYPING_TITLE, drawing_title());
}

void type_words_key(unsigned char key, int special)
{
    if (special != 0) {
        return;  // the arrows and the function keys type nothing
    }
    if (key == KEY_ESCAPE) {
        reset_typing_words();
    } else if (key == KEY_ENTER || key == '\n') {
        keep_words();
        return;
    } else if (key == KEY_BACKSPACE) {
        take_last_back();
    } else if (printable(key) && characters(g_words) < most_characters()) {
        append_latin1(key);
    } else {
        return;
    }
    glutPostRedisplay();
}

void typed_words_prompt(char* out, std::size_t size, int room)
{
    const char* what = g_typed_words == TYPING_CAPTION ? "caption: " : "title: ";
    constexpr char KEYS[] = "_   Enter: keep it, Escape: cancel";
    char words[MAX_CAPTION_CHARACTERS + 1];
    as_latin1(g_words, words, sizeof words);
    // Where the whole line has no room (on the screen, or in `out`), the words' end stays in
    // view, where the typing is.
    const char* shown = words;
    char line[sizeof words + 64];  // the words, what they are and the keys
    for (;;) {
        std::snprintf(line, sizeof line, "%s%s%s%s", what, shown == words ? "" : "...", shown, KEYS);
        if (*shown == '\0' || (text_width(line) <= room && std::strlen(line) < size)) {
            break;
        }
        ++shown;
    }
    std::snprintf(out, size, "%s", line);
}

void reset_typing_words()
{
    g_typed_words = TYPING_NOTHING;
    g_words.clear();
}
