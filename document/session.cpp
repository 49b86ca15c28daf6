// The drawing in the window and its file: opening one (replacing the drawing and the view
// whole, or nothing at all), saving to the file it came from or to the first free
// spline-N.json, and remembering which file that is.
#include "document.h"

#include "../editor/editor.h"

#include <cstdio>
#include <string>

namespace {

std::string g_path;  // the file the drawing was opened from or last saved to; empty: none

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
    editor_load_drawing(document.drawing);
    set_view(document.view);
    g_path = path;
    *notice = document.notice;
    return true;
}

bool save_drawing(std::string* where, std::string* error)
{
    std::string path = g_path;
    const bool reserved = path.empty();
    if (reserved && !reserve_free_name(".", "spline", ".json", &path, error)) {
        return false;
    }
    if (!write_text_file_atomically(path, write_drawing(editor_drawing(), current_view()), error)) {
        if (reserved) {
            std::remove(path.c_str());  // the empty file that held the name
        }
        return false;
    }
    g_path = path;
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
    g_path.clear();
}
