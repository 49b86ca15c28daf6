// A scene made now from the drawing and the view, with nothing handed in by the exploring
// layer: what the frame's curve is drawn from, for tests and benchmarks of the curve alone.
#pragma once

#include "render/render.h"
#include "scene/scene.h"

inline const Scene& plain_scene()
{
    static Scene scene;  // large: kept for the whole run rather than on the stack
    build_scene(plain_scene_inputs(), &scene);
    return scene;
}

// The curve strip (or, with all families on, the strips) exactly as a frame in the Hermite mode
// draws it.
inline void draw_curve_now()
{
    const int mode = g_mode;
    g_mode = MODE_HERMITE;
    const Scene& scene = plain_scene();
    g_mode = mode;
    draw_hermite_curve(scene);
}
