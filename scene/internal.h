// Between the scene's own files: the layout pass, run once the mathematics of the frame is done.
#pragma once

#include "scene.h"

// Places every text and panel of the scene, by priority, clear of every mark and of each other.
void lay_out_scene(Scene* s);
