// A preload library for the tests of the real window: it stands between the program and the
// toolkit's glutSwapBuffers, counts the frames the program presents and keeps the count in
// the file named by SPLINE_SWAP_COUNT_FILE, so a test can tell how many frames a burst of
// events drew. Linux only (LD_PRELOAD and RTLD_NEXT).
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SwapFunction = void (*)();

long g_swaps = 0;       // frames presented so far
int g_count_fd = -2;    // the count file; -2 before it is opened, -1 when there is none

void record_swap()
{
    ++g_swaps;
    if (g_count_fd == -2) {
        const char* path = std::getenv("SPLINE_SWAP_COUNT_FILE");
        g_count_fd = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }
    if (g_count_fd >= 0) {
        // Fixed width, written in one call at the start: a reader sees a whole number.
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%20ld\n", g_swaps);
        if (pwrite(g_count_fd, text, static_cast<size_t>(length), 0) != length) {
            g_count_fd = -1;
        }
    }
}

}  // namespace

extern "C" void glutSwapBuffers()
{
    static const SwapFunction real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    record_swap();
    if (real != nullptr) {
        real();
    }
}
