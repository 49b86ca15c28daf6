// Puts the editor state back to how the program starts, for tests and storms that run many
// sequences in one process.
#pragma once

#include "app/app.h"
#include "barycentric/barycentric.h"
#include "document/document.h"
#include "explore/explore.h"
#if SPLINE_EXPLORE_BUILT
#include "explore/internal.h"
#endif
#include "render/render.h"

// Puts every editor variable back to its start-up value, with the exploring layer (when it is
// built in) registered as in the program and switched off.
inline void reset_editor_state()
{
    editor_reset();
    forget_lesson();
    register_layer(Layer{nullptr, {nullptr, nullptr, nullptr}, nullptr, nullptr, nullptr});
    reset_barycentric_output();
    register_exploring_keys();
#if SPLINE_EXPLORE_BUILT
    reset_exploring();
#endif
}
