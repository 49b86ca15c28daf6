// Between the file's reader and its writer (document/): the names the file gives the modes.
#pragma once

#include "../editor/editor.h"

struct ModeName {
    int mode;
    const char* name;
};
constexpr ModeName MODE_NAMES[] = {{MODE_NONE, "none"}, {MODE_HERMITE, "hermite"}, {MODE_BARYCENTRIC, "barycentric"}};
