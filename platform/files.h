// What differs between systems in writing a file safely: creating a file that must be new
// (never opening one that is there, nor following a link in its place), the permissions a file
// has, making its bytes reach the disk, and renaming a file over another in one step.
#pragma once

#include <cstdio>

// The permissions a new file gets from the system (0666 less the umask, where there are
// permissions), for create_new_file.
constexpr int NEW_FILE_MODE = -1;

// Creates a new file at `path` and opens it for writing in binary; nullptr (errno set, EEXIST
// when anything stands there, a link included) when it cannot. It has the permission bits
// `mode`, or a new file's own with NEW_FILE_MODE.
std::FILE* create_new_file(const char* path, int mode);
// The permission bits of the file at `path` (links followed), or NEW_FILE_MODE when there is
// none or the system has no such bits.
int file_mode(const char* path);
// Flushes the stream and asks the system to put its bytes on the disk; false when it cannot.
bool flush_to_disk(std::FILE* file);
// Renames `from` to `to`, replacing a file there in one step; false (errno set) when it cannot.
bool replace_file(const char* from, const char* to);
// The permission bits a new file gets from the system (0666 less the umask), or NEW_FILE_MODE
// where the system has no such bits.
int system_new_file_mode();
// Whether the file at `path` (links followed) is there and must not be replaced: the user may not
// write it, or it has no write bit at all (as editors treat it, so a slip as root is caught too).
bool is_read_only(const char* path);
// Holds the file being written (created by create_new_file) so that remove_if_abandoned leaves it
// alone while this program lives; false when the file was taken away before it was held, so a
// temporary of another name must be made.
bool hold_while_writing(std::FILE* file);
// Removes the file at `path` when no living program holds it (hold_while_writing): a temporary
// left by a writer that was killed. Never follows a link; false when it is held, or is not a
// regular file, or cannot be removed.
bool remove_if_abandoned(const char* path);
