// How the process keeps freed memory. Mesa's software renderer frees and takes back blocks of
// several megabytes on every frame. With the C library's defaults such blocks are handed to
// the kernel on free and come back as fresh zero-filled pages, hundreds of page faults a
// frame; keeping them in the process makes every frame reuse the same pages.
#include "app.h"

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
