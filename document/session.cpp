// The drawing in the window and its file: opening one (replacing the lesson, the drawing, the
// view and the title whole, or nothing at all), saving the whole lesson to the file it came from
// or to the first free spline-N.json, and remembering which file that is.
#include "document.h"

#include "../editor/editor.h"
#include "../platform/files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

namespace {

std::string g_path;   // the file the drawing was opened from or last saved to; empty: none
// A number of the numbered names belongs to one drawing: its file, its picture and its handout.
// A new picture or handout takes a number none of them stands at.
constexpr std::initializer_list<const char*> NUMBERED_SIBLINGS = {DRAWING_EXTENSION, PICTURE_EXTENSION, HANDOUT_EXTENSION};
// The derived files (by extension) this program took a numbered name for, while the drawing has
// no file of its own.
std::map<std::string, std::string> g_taken_names;

void remember_file(const std::string& path)
{
    if (path != g_path) {
        g_taken_names.clear();
    }
    g_path = path;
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

bool start_drawing_file(const std::string& path, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    // Only a name where nothing stands at all: a dangling link there is no new file, and Ctrl+S
    // would write wherever it leads.
    if (fs::symlink_status(path, code).type() != fs::file_type::not_found) {
        *error = NO_SUCH_FILE;
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, code)) {
        *error = "no such folder: " + printable_name(folder.string());
        return false;
    }
    remember_file(path);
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
    // A number another program's picture or handout stands at is that drawing's, not this one's.
    if (reserved && !reserve_free_name_beside(".", NUMBERED_STEM, DRAWING_EXTENSION, {PICTURE_EXTENSION, HANDOUT_EXTENSION}, &path,
                                              error)) {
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

// A file beside the drawing's: its name with `extension`, as picture_path says; empty when the
// drawing has no file and no name was taken for it yet.
std::string beside_drawing(const char* extension)
{
    if (g_path.empty()) {
        const auto taken = g_taken_names.find(extension);
        return taken == g_taken_names.end() ? std::string() : taken->second;
    }
    const std::string beside = with_extension(g_path, extension);
    return beside == g_path ? g_path + extension : beside;
}

// Whether a regular file stands at `path` that this program did not write: one without the mark.
// (A link or anything else there is refused by the writer, with its own reason.)
bool foreign_file_at(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code code;
    if (fs::symlink_status(path, code).type() != fs::file_type::regular) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return true;  // what cannot be read cannot be told to be ours
    }
    char head[DERIVED_FILE_MARK_WITHIN + 1] = {};
    const size_t got = std::fread(head, 1, DERIVED_FILE_MARK_WITHIN, file);
    std::fclose(file);
    return std::string(head, got).find(DERIVED_FILE_MARK) == std::string::npos;
}

// The permissions of a derived file: a new file's, with every read bit the drawing's file lacks
// taken away (a private drawing gets a private picture).
int derived_mode()
{
    const int fresh = system_new_file_mode();
    const int source = g_path.empty() ? NEW_FILE_MODE : file_mode(g_path.c_str());
    if (fresh == NEW_FILE_MODE || source == NEW_FILE_MODE) {
        return fresh;
    }
    return fresh & ~(0444 & ~source);
}

const char* derived_kind(const char* extension)
{
    return std::strcmp(extension, HANDOUT_EXTENSION) == 0 ? "handout" : "picture";
}

// The number a drawing without a file took for one of its derived files, as "spline-N", so its
// other one goes under the same number; empty when it took none.
std::string taken_number()
{
    for (const auto& taken : g_taken_names) {
        return taken.second.substr(0, taken.second.size() - taken.first.size());
    }
    return std::string();
}

// The name a derived file of a drawing without a file takes: its other derived file's number
// while nothing stands at that name, else the first number free of every drawing's files.
std::string numbered_derived_name(const char* extension)
{
    namespace fs = std::filesystem;
    const std::string same = taken_number().empty() ? std::string() : taken_number() + extension;
    std::error_code code;
    if (!same.empty() && !fs::exists(fs::symlink_status(same, code))) {
        return same;
    }
    return first_free_name_beside(".", NUMBERED_STEM, extension, NUMBERED_SIBLINGS);
}

// Takes that name by creating it (so no other program takes it too), or the next free number.
bool reserve_derived_name(const char* extension, std::string* path, std::string* error)
{
    const std::string same = taken_number().empty() ? std::string() : taken_number() + extension;
    if (!same.empty()) {
        std::FILE* file = create_new_file(same.c_str(), NEW_FILE_MODE);
        if (file != nullptr) {
            std::fclose(file);
            *path = same;
            return true;
        }
    }
    return reserve_free_name_beside(".", NUMBERED_STEM, extension, NUMBERED_SIBLINGS, path, error);
}

}  // namespace

std::string picture_path()
{
    const std::string path = beside_drawing(PICTURE_EXTENSION);
    return path.empty() ? numbered_derived_name(PICTURE_EXTENSION) : path;
}

bool write_beside_drawing(const char* extension, const std::string& text, std::string* where, std::string* error)
{
    std::string path = beside_drawing(extension);
    const bool reserved = path.empty();
    if (reserved && !reserve_derived_name(extension, &path, error)) {
        return false;
    }
    if (!reserved && foreign_file_at(path)) {
        *error = printable_name(path) + " is not a " + derived_kind(extension) +
                 " Spline wrote; it is kept (move it away to write this one)";
        return false;
    }
    if (!write_derived_file(path, text, derived_mode(), error)) {
        if (reserved) {
            std::remove(path.c_str());  // the empty file that held the name
        }
        return false;
    }
    if (g_path.empty()) {
        g_taken_names[extension] = path;
    }
    *where = path;
    return true;
}

void forget_drawing_file()
{
    remember_file("");
    g_taken_names.clear();
    std::string ignored;
    set_drawing_title("", &ignored);
}

std::string drawing_file_name()
{
    const size_t slash = g_path.find_last_of("/\\");
    return slash == std::string::npos ? g_path : g_path.substr(slash + 1);
}

