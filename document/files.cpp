// Reading a drawing's file whole, within its size limit, and writing one atomically: the text
// goes to a temporary file of its own beside the target (created new, never through a link, with
// the target's permissions), reaches the disk, and is renamed over the target; through a link
// the file it leads to is written. A new numbered name is reserved by creating it, so two
// programs saving in one folder never take the same one.
#include "document.h"

#include "../platform/files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

bool fail(std::string* error, const std::string& what)
{
    *error = what;
    return false;
}

std::string reason()
{
    return std::strerror(errno);
}

constexpr int MAX_LINK_STEPS = 40;        // links followed from a drawing's name to its file
constexpr int TEMPORARY_ATTEMPTS = 16;    // unique names tried for a temporary file
constexpr int MAX_NUMBERED_NAMES = 100000;  // spline-1.json up to this number

// A part of a temporary file's name that no other save uses: the time, a count and a random
// number, so two programs saving beside one file, or a save after one that was killed, never
// meet on one name.
std::string unique_suffix()
{
    static unsigned long count = 0;
    static std::mt19937_64 random(std::random_device{}() ^
                                  static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    char text[64];
    std::snprintf(text, sizeof text, "%lx-%llx", ++count, static_cast<unsigned long long>(random()));
    return text;
}

std::string numbered_name(const char* stem, int n, const char* extension)
{
    return std::string(stem) + "-" + std::to_string(n) + extension;
}

}  // namespace

bool read_text_file(const std::string& path, std::string* text, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (status.type() == fs::file_type::not_found) {
        return fail(error, "no such file");
    }
    if (status.type() == fs::file_type::directory) {
        return fail(error, "is a directory, not a drawing");
    }
    // A pipe, a device or a socket could block for ever or never end: only a regular file is
    // opened.
    if (status.type() != fs::file_type::regular) {
        return fail(error, "is not a regular file, not a drawing");
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return fail(error, "cannot be read: " + reason());
    }
    // One byte more than the limit tells a file that is too large, whatever its size claims.
    std::string read(MAX_DRAWING_BYTES + 1, '\0');
    const size_t got = std::fread(&read[0], 1, read.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return fail(error, "cannot be read: " + reason());
    }
    if (got == 0) {
        return fail(error, "is empty");
    }
    if (got > MAX_DRAWING_BYTES) {
        return fail(error, "is larger than " + std::to_string(MAX_DRAWING_BYTES / MEBIBYTE) + " MiB, too large for a drawing");
    }
    read.resize(got);
    *text = read;
    return true;
}

std::string resolve_links(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path at(path);
    // A link to a link is followed too, a few dozen steps at most, as the system does.
    for (int step = 0; step < MAX_LINK_STEPS; ++step) {
        std::error_code code;
        if (!fs::is_symlink(at, code)) {
            break;
        }
        const fs::path target = fs::read_symlink(at, code);
        if (code) {
            break;
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at.string();
}

bool write_text_file_atomically(const std::string& path, const std::string& text, std::string* error)
{
    // Through a link, the file it leads to is written, and keeps its permissions.
    const std::string target = resolve_links(path);
    const int mode = file_mode(target.c_str());
    std::string temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS && file == nullptr; ++attempt) {
        temporary = target + "." + unique_suffix() + ".part";
        file = create_new_file(temporary.c_str(), mode);
        if (file == nullptr && errno != EEXIST) {
            break;
        }
    }
    if (file == nullptr) {
        return fail(error, "cannot write " + path + ": " + reason());
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && flush_to_disk(file);
    const int write_errno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        errno = written ? errno : write_errno;
        const std::string why = reason();
        std::remove(temporary.c_str());
        return fail(error, "cannot write " + path + ": " + why);
    }
    if (!replace_file(temporary.c_str(), target.c_str())) {
        const std::string why = reason();
        std::remove(temporary.c_str());
        return fail(error, "cannot write " + path + ": " + why);
    }
    return true;
}

std::string first_free_name(const std::string& directory, const char* stem, const char* extension)
{
    namespace fs = std::filesystem;
    for (int n = 1;; ++n) {
        const std::string name = numbered_name(stem, n, extension);
        std::error_code code;
        if (!fs::exists(fs::symlink_status(fs::path(directory) / name, code))) {
            return name;
        }
    }
}

bool reserve_free_name(const std::string& directory, const char* stem, const char* extension, std::string* name,
                       std::string* error)
{
    namespace fs = std::filesystem;
    for (int n = 1; n <= MAX_NUMBERED_NAMES; ++n) {
        const std::string candidate = numbered_name(stem, n, extension);
        const std::string path = (fs::path(directory) / candidate).string();
        std::FILE* file = create_new_file(path.c_str(), NEW_FILE_MODE);
        if (file != nullptr) {
            std::fclose(file);
            *name = directory == "." ? candidate : path;
            return true;
        }
        if (errno != EEXIST) {
            return fail(error, "cannot write " + candidate + ": " + reason());
        }
    }
    return fail(error, std::string("cannot write ") + stem + "-N" + extension + ": every name up to " +
                           numbered_name(stem, MAX_NUMBERED_NAMES, extension) + " is taken");
}
