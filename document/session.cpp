// The drawing in the window and its file: opening one (replacing the lesson, the drawing, the
// view and the title whole, or nothing at all), saving the whole lesson to the file it came from
// or to the first free spline-N.json, and remembering which file that is.
#include "document.h"

#include "../editor/editor.h"

#include <cstdio>
#include <string>

namespace {

std::string g_path;   // the file the drawing was opened from or last saved to; empty: none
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
    LessonDocument lesson{};
    if (!read_text_file(path, &text, error) || !read_lesson(text, current_view(), &lesson, error)) {
        return false;
    }
    adopt_lesson(lesson);
    remember_file(path);
    *notice = lesson.notice;
    return true;
}

bool save_drawing(std::string* where, std::string* error)
{
    // A file this program could not open again is not written: the one there stays.
    const std::string text = write_lesson(lesson_document());
    if (text.size() > MAX_DRAWING_BYTES) {
        *error = "the lesson would take " + std::to_string(text.size()) + " bytes, more than the " +
                 std::to_string(MAX_DRAWING_BYTES / MEBIBYTE) + " MiB a drawing's file may have";
        return false;
    }
    std::string path = g_path;
    const bool reserved = path.empty();
    if (reserved && !reserve_free_name(".", "spline", ".json", &path, error)) {
        return false;
    }
    if (!write_text_file_atomically(path, text, error)) {
        if (reserved) {
            std::remove(path.c_str());  // the empty file that held the name
        }
        return false;
    }
    remember_file(path);
    *where = path;
    return true;
}

namespace {

// A file beside the drawing's: its name with `extension`, as picture_path says.
std::string beside_drawing(const char* extension)
{
    const std::string drawing = g_path.empty() ? first_free_name(".", "spline", ".json") : g_path;
    const std::string beside = with_extension(drawing, extension);
    return beside == drawing ? drawing + extension : beside;
}

}  // namespace

std::string picture_path()
{
    return beside_drawing(".svg");
}

std::string handout_path()
{
    return beside_drawing(".html");
}

void forget_drawing_file()
{
    remember_file("");
    std::string ignored;
    set_drawing_title("", &ignored);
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
