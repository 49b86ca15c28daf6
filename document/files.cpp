// Reading a drawing's file whole, within its size limit, and writing one atomically: the text
// goes to a temporary file beside the target, reaches the disk, and is renamed over it.
#include "document.h"

#include "../platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

bool write_text_file_atomically(const std::string& path, const std::string& text, std::string* error)
{
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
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
    if (!replace_file(temporary.c_str(), path.c_str())) {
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
        const std::string name = std::string(stem) + "-" + std::to_string(n) + extension;
        std::error_code code;
        if (!fs::exists(fs::path(directory) / name, code)) {
            return name;
        }
    }
}
