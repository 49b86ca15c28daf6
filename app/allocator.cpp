// How the process keeps freed memory. Mesa's software renderer frees and takes back blocks of
// several megabytes on every frame. With the GNU C library's defaults such blocks are handed
// to the kernel on free and come back as fresh zero-filled pages, hundreds of page faults a
// frame; keeping them in the process makes every frame reuse the same pages. Other C
// libraries have no such setting (or tune themselves), so there it does nothing; so does a
// build configured with SPLINE_KEEP_FREED_MEMORY=OFF, to measure what the setting is worth.
#include "app.h"

#include <cstdlib>  // any C library header: it tells whether this is glibc (__GLIBC__)

#if defined(__GLIBC__) && !defined(SPLINE_DEFAULT_ALLOCATOR)
#include <malloc.h>

namespace {

constexpr int MMAP_THRESHOLD_BYTES = 64 * 1024 * 1024;  // larger blocks still get their own mapping
constexpr int TRIM_THRESHOLD_BYTES = 128 * 1024 * 1024; // free memory kept before returning it

}  // namespace

void tune_allocator()
{
    mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD_BYTES);
    mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD_BYTES);
}

#else

void tune_allocator()
{
}

#endif
