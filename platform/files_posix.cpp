// Writing a file safely where POSIX holds (Linux, macOS, the browser's in-memory files):
// open with O_CREAT and O_EXCL (which never follows a link), fchmod, fsync, and rename, which
// replaces the target atomically.
#include "files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0  // where it is missing, nothing is started that could inherit the file
#endif

std::FILE* create_new_file(const char* path, int mode)
{
    // Private while it is written; the permissions asked for once it exists.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode == NEW_FILE_MODE ? 0666 : 0600);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = mode == NEW_FILE_MODE || fchmod(fd, static_cast<mode_t>(mode)) == 0 ? fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        const int why = errno;
        close(fd);
        unlink(path);
        errno = why;
    }
    return file;
}

int file_mode(const char* path)
{
    struct stat status {};
    if (stat(path, &status) != 0 || !S_ISREG(status.st_mode)) {
        return NEW_FILE_MODE;
    }
    return static_cast<int>(status.st_mode & 0777);
}

bool flush_to_disk(std::FILE* file)
{
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool replace_file(const char* from, const char* to)
{
    return std::rename(from, to) == 0;
}
