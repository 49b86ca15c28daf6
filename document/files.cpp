// Reading a drawing's file whole, within its size limit, and writing one atomically: the text
// goes to a temporary file of its own beside the target (created new, never through a link, with
// the target's permissions, held while it is written), reaches the disk, and is renamed over the
// target; through a link the drawing's file it leads to is written, while a derived file (a
// picture, a handout) replaces nothing but a regular file at its own name. A read-only file is
// never replaced. Temporaries that a killed write left are removed by the next write to the same
// target. A new numbered name is reserved by creating it, so two programs saving in one folder
// never take the same one.
#include "document.h"
#include "text.h"

#include "../platform/files.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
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
        return fail(error, NO_SUCH_FILE);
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

namespace {

bool is_hex(const std::string& text, size_t from, size_t to)
{
    if (from >= to) {
        return false;
    }
    for (size_t i = from; i < to; ++i) {
        if (std::isxdigit(static_cast<unsigned char>(text[i])) == 0) {
            return false;
        }
    }
    return true;
}

// Whether `name` is one of this program's temporaries for the file named `base`: the base, a dot,
// the unique suffix (two hexadecimal numbers joined by a dash) and ".part".
bool is_temporary_of(const std::string& name, const std::string& base)
{
    const std::string tail = ".part";
    if (name.size() <= base.size() + 1 + tail.size() || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.' || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    const size_t from = base.size() + 1;
    const size_t to = name.size() - tail.size();
    const size_t dash = name.find('-', from);
    return dash != std::string::npos && dash < to && is_hex(name, from, dash) && is_hex(name, dash + 1, to);
}

// The temporaries a killed write to `target` left beside it, removed; one that a living program
// is writing is held by it and stays.
void sweep_abandoned_temporaries(const std::string& target)
{
    namespace fs = std::filesystem;
    const fs::path at(target);
    const fs::path folder = at.has_parent_path() ? at.parent_path() : fs::path(".");
    const std::string base = at.filename().string();
    std::error_code code;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const std::string name = it->path().filename().string();
        if (is_temporary_of(name, base)) {
            remove_if_abandoned(it->path().string().c_str());
        }
    }
}

// A temporary file of a name of its own beside `target`, created new and held while it is written;
// nullptr when none could be made.
std::FILE* create_temporary(const std::string& target, int mode, std::string* temporary)
{
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        *temporary = target + "." + unique_suffix() + ".part";
        std::FILE* file = create_new_file(temporary->c_str(), mode);
        if (file == nullptr && errno != EEXIST) {
            return nullptr;
        }
        if (file != nullptr && hold_while_writing(file)) {
            return file;
        }
        if (file != nullptr) {
            std::fclose(file);  // swept away before it was held: another name
        }
    }
    return nullptr;
}

// `text` written to a temporary beside `target`, which is then renamed over it (a link there is
// replaced, never followed); `shown` is the name messages give.
bool write_atomically(const std::string& target, const std::string& shown, const std::string& text, int mode,
                      std::string* error)
{
    sweep_abandoned_temporaries(target);
    std::string temporary;
    std::FILE* file = create_temporary(target, mode, &temporary);
    if (file == nullptr) {
        return fail(error, "cannot write " + printable_name(shown) + ": " + reason());
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && flush_to_disk(file);
    const int write_errno = errno;
    if (!written) {
        std::remove(temporary.c_str());
        std::fclose(file);
        errno = write_errno;
        return fail(error, "cannot write " + printable_name(shown) + ": " + reason());
    }
    // Renamed while still held, so no sweeper ever sees it unheld under its temporary name.
    const bool replaced = replace_file(temporary.c_str(), target.c_str());
    const std::string why = reason();
    if (!replaced) {
        std::remove(temporary.c_str());
    }
    const bool closed = std::fclose(file) == 0;
    if (!replaced || !closed) {
        return fail(error, "cannot write " + printable_name(shown) + ": " + why);
    }
    return true;
}

std::string read_only_refusal(const std::string& name)
{
    return printable_name(name) + " is read-only; it is not replaced";
}

}  // namespace

bool write_text_file_atomically(const std::string& path, const std::string& text, std::string* error)
{
    // Through a link, the file it leads to is written, and keeps its permissions.
    const std::string target = resolve_links(path);
    if (is_read_only(target.c_str())) {
        return fail(error, read_only_refusal(path));
    }
    return write_atomically(target, path, text, file_mode(target.c_str()), error);
}

bool write_derived_file(const std::string& path, const std::string& text, int mode, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::file_status status = fs::symlink_status(path, code);
    if (status.type() == fs::file_type::symlink) {
        return fail(error, printable_name(path) + " is a link; a picture or handout is never written through one");
    }
    if (fs::exists(status) && status.type() != fs::file_type::regular) {
        return fail(error, printable_name(path) + " is not a regular file; it is not replaced");
    }
    if (is_read_only(path.c_str())) {
        return fail(error, read_only_refusal(path));
    }
    return write_atomically(path, path, text, mode, error);
}

namespace {

// Whether "stem-N.S" stands in `directory` for any extension S of `siblings`.
bool number_taken(const std::string& directory, const char* stem, int n, std::initializer_list<const char*> siblings)
{
    namespace fs = std::filesystem;
    for (const char* sibling : siblings) {
        std::error_code code;
        if (fs::exists(fs::symlink_status(fs::path(directory) / numbered_name(stem, n, sibling), code))) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string first_free_name_beside(const std::string& directory, const char* stem, const char* extension,
                                   std::initializer_list<const char*> siblings)
{
    for (int n = 1;; ++n) {
        if (!number_taken(directory, stem, n, siblings) && !number_taken(directory, stem, n, {extension})) {
            return numbered_name(stem, n, extension);
        }
    }
}

bool reserve_free_name_beside(const std::string& directory, const char* stem, const char* extension,
                              std::initializer_list<const char*> siblings, std::string* name, std::string* error)
{
    namespace fs = std::filesystem;
    for (int n = 1; n <= MAX_NUMBERED_NAMES; ++n) {
        if (number_taken(directory, stem, n, siblings)) {
            continue;  // that number is another drawing's
        }
        const std::string candidate = numbered_name(stem, n, extension);
        const std::string path = (fs::path(directory) / candidate).string();
        std::FILE* file = create_new_file(path.c_str(), NEW_FILE_MODE);
        if (file != nullptr) {
            std::fclose(file);
            *name = directory == "." ? candidate : path;
            return true;
        }
        if (errno != EEXIST) {
            return fail(error, "cannot write " + printable_name(candidate) + ": " + reason());
        }
    }
    return fail(error, std::string("cannot write ") + stem + "-N" + extension + ": every name up to " +
                           numbered_name(stem, MAX_NUMBERED_NAMES, extension) + " is taken");
}

std::string printable_name(const std::string& name)
{
    std::string out;
    bool escaped = false;
    for (size_t i = 0; i < name.size();) {
        size_t length = 1;
        const long code = decode_utf8(name, i, &length);
        char text[24];
        if (code < 0) {
            std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(name[i]));
            out += text;
            escaped = true;
        } else if (changes_the_line(code)) {
            std::snprintf(text, sizeof text, "\\u%04lx", code);
            out += text;
            escaped = true;
        } else if (code == '"' || code == '\\') {
            out += '\\';
            out += name[i];
        } else {
            out.append(name, i, length);
        }
        i += length;
    }
    // A name that needed no escape is shown as it is; one that did, in quotes, so its ends show.
    return escaped ? "\"" + out + "\"" : name;
}
