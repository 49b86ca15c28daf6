// Writing a file safely where POSIX holds (Linux, macOS, the browser's in-memory files):
// fsync, and rename, which replaces the target atomically.
#include "files.h"

#include <unistd.h>

bool flush_to_disk(std::FILE* file)
{
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

bool replace_file(const char* from, const char* to)
{
    return std::rename(from, to) == 0;
}
