// Writing a file safely on Windows: _commit for the disk, and MoveFileEx, since rename there
// refuses to replace a file that exists.
#include "files.h"

#include <io.h>
#include <windows.h>

bool flush_to_disk(std::FILE* file)
{
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool replace_file(const char* from, const char* to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
