// Drawing the overlays: everything the exploring keys show over the frame (the tangents, the
// samples, the comb and its joins, the triangle's numbers and edges, the probe, the panels and
// every text), drawn from the frame's scene exactly where its layout put each one. Nothing
// here works anything out again or changes any state.
#pragma once

#include "../scene/scene.h"

// Draws the scene's overlays over the frame, last; with none on it issues no OpenGL call.
void draw_overlays(const Scene& scene);
