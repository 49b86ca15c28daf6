// Writing a file safely on Windows: _O_CREAT with _O_EXCL for a file that must be new (it
// fails on anything there, a link included), _commit for the disk, and MoveFileEx, since rename
// there refuses to replace a file that exists. Windows files have no permission bits to keep. A
// file open in a program cannot be removed there, so a temporary that can be is abandoned.
#include "files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

std::FILE* create_new_file(const char* path, int mode)
{
    (void)mode;
    const int fd = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        _close(fd);
        _unlink(path);
    }
    return file;
}

int file_mode(const char* path)
{
    (void)path;
    return NEW_FILE_MODE;
}

bool flush_to_disk(std::FILE* file)
{
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

bool replace_file(const char* from, const char* to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

int system_new_file_mode()
{
    return NEW_FILE_MODE;
}

bool is_read_only(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool hold_while_writing(std::FILE* file)
{
    (void)file;  // open is held enough
    return true;
}

bool remove_if_abandoned(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return false;
    }
    return DeleteFileA(path) != 0;
}
