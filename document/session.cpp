// The drawing in the window and its file: opening one (replacing the drawing, the view and
// the title whole, or nothing at all), saving to the file it came from or to the first free
// spline-N.json, and remembering which file that is and the drawing's title.
#include "document.h"

#include "../editor/editor.h"

#include <cstdio>
#include <string>

namespace {

std::string g_path;   // the file the drawing was opened from or last saved to; empty: none
std::string g_title;  // the drawing's title; empty: none
void (*g_file_listener)(const std::string&) = nullptr;  // told when g_path changes

void remember_file(const std::string& path)
{
    const bool changed = path != g_path;
    g_path = path;
    if (changed && g_file_listener != nullptr) {
        g_file_listener(drawing_file_name());
    }
}

// The file's name with its extension (after the last dot of its last part, a dot that starts
// the name being no extension's) replaced.
std::string with_extension(const std::string& path, const char* extension)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    const bool has_extension = dot != std::string::npos && dot > name;
    return (has_extension ? path.substr(0, dot) : path) + extension;
}

}  // namespace

bool open_drawing(const std::string& path, std::string* error, std::string* notice)
{
    std::string text;
    DrawingDocument document{};
    if (!read_text_file(path, &text, error) || !read_drawing(text, current_view(), &document, error)) {
        return false;
    }
    adopt_drawing(document);
    remember_file(path);
    *notice = document.notice;
    return true;
}

void adopt_drawing(const DrawingDocument& document)
{
    editor_load_drawing(document.drawing);
    set_view(document.view);
    g_title = document.title;
}

bool save_drawing(std::string* where, std::string* error)
{
    std::string path = g_path;
    const bool reserved = path.empty();
    if (reserved && !reserve_free_name(".", "spline", ".json", &path, error)) {
        return false;
    }
    if (!write_text_file_atomically(path, write_drawing(editor_drawing(), current_view(), g_title), error)) {
        if (reserved) {
            std::remove(path.c_str());  // the empty file that held the name
        }
        return false;
    }
    remember_file(path);
    *where = path;
    return true;
}

std::string picture_path()
{
    const std::string drawing = g_path.empty() ? first_free_name(".", "spline", ".json") : g_path;
    const std::string picture = with_extension(drawing, ".svg");
    return picture == drawing ? drawing + ".svg" : picture;
}

void forget_drawing_file()
{
    remember_file("");
    g_title.clear();
}

const std::string& drawing_title()
{
    return g_title;
}

bool set_drawing_title(const std::string& title, std::string* error)
{
    if (!check_title(title, error)) {
        return false;
    }
    g_title = title;
    return true;
}

std::string drawing_file_name()
{
    const size_t slash = g_path.find_last_of("/\\");
    return slash == std::string::npos ? g_path : g_path.substr(slash + 1);
}

void set_file_listener(void (*listener)(const std::string& file_name))
{
    g_file_listener = listener;
}
