// A scene made now from the drawing and the view, with nothing handed in by the exploring
// layer: what the frame's curve is drawn from, for tests and benchmarks of the curve alone.
#pragma once

#include "render/render.h"
#include "scene/scene.h"

// The inputs of the editor's frame with nothing handed in by the layer: its drawing, view,
// pick, cursor and window size.
inline SceneInputs editor_scene_inputs()
{
    SceneInputs in = plain_scene_inputs(editor_drawing(), current_view(), g_window_width, g_window_height);
    in.selected = g_selected;
    in.query = g_query;
    return in;
}

inline const Scene& plain_scene()
{
    static Scene scene;  // large: kept for the whole run rather than on the stack
    build_scene(editor_scene_inputs(), &scene);
    return scene;
}

// The curve strip (or, with all families on, the strips) exactly as a frame in the Hermite mode
// draws it.
inline void draw_curve_now()
{
    static Scene scene;
    SceneInputs in = editor_scene_inputs();
    in.drawing.mode = MODE_HERMITE;
    build_scene(in, &scene);
    draw_hermite_curve(scene);
}
