// Writing a file safely where POSIX holds (Linux, macOS, the browser's in-memory files):
// open with O_CREAT and O_EXCL (which never follows a link), fchmod, fsync, and rename, which
// replaces the target atomically; a lock (flock) on a temporary while it is written, which the
// system lets go when its writer ends however it ends, tells an abandoned temporary from a live
// one.
#include "files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC 0  // where it is missing, nothing is started that could inherit the file
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0  // where it is missing, the lstat below still refuses a link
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

int system_new_file_mode()
{
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<int>(0666 & ~mask);
}

bool is_read_only(const char* path)
{
    struct stat status {};
    if (stat(path, &status) != 0) {
        return false;  // nothing there: a new file is made
    }
    if ((status.st_mode & 0222) == 0) {
        return true;
    }
    return access(path, W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

bool hold_while_writing(std::FILE* file)
{
    const int fd = fileno(file);
    // Waits for a sweeper that holds it this very moment, then sees whether it took it away.
    struct stat status {};
    return flock(fd, LOCK_EX) == 0 && fstat(fd, &status) == 0 && status.st_nlink > 0;
}

bool remove_if_abandoned(const char* path)
{
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat held {};
    struct stat named {};
    // Only the very file opened, still at its name and held by no one, is removed.
    const bool abandoned = fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           lstat(path, &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    const bool removed = abandoned && unlink(path) == 0;
    close(fd);
    return removed;
}
