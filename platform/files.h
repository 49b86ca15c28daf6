// What differs between systems in writing a file safely: making its bytes reach the disk, and
// renaming a file over another in one step.
#pragma once

#include <cstdio>

// Flushes the stream and asks the system to put its bytes on the disk; false when it cannot.
bool flush_to_disk(std::FILE* file);
// Renames `from` to `to`, replacing a file there in one step; false (errno set) when it cannot.
bool replace_file(const char* from, const char* to);
