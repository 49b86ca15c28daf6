// The process's standard streams. The window is the program's real output; standard output
// is a side channel for the barycentric lines, so neither a closed descriptor nor a reader
// that goes away may harm the window.
//  - A descriptor 0, 1 or 2 that is closed at start-up would be the first one the toolkit's
//    X connection takes, and a printed line would then be written into the X protocol
//    stream. Each closed one is opened on the null device first, so reading and writing
//    behave as if the stream were /dev/null.
//  - Writing to a pipe whose reader has gone raises SIGPIPE, which would end the program
//    with the user's drawing; it is ignored, and the write fails instead (see
//    compute_barycentric, which then stops printing).
// Both are POSIX matters; elsewhere they do nothing.
#include "app.h"

#include <csignal>

#if defined(__unix__) || defined(__APPLE__)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int STANDARD_DESCRIPTORS = 3;  // 0 input, 1 output, 2 error

bool is_closed(int fd)
{
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

}  // namespace

void ensure_standard_streams()
{
    for (int fd = 0; fd < STANDARD_DESCRIPTORS; ++fd) {
        if (!is_closed(fd)) {
            continue;
        }
        // open takes the lowest free descriptor, which is this one since those below it
        // are open; anything else is moved into place.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

#else

void ensure_standard_streams()
{
}

#endif

void ignore_broken_pipe()
{
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}
