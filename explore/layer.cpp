// The exploring layer's one door: registering it hands the toolkit the keyboard callbacks
// (auto-repeat ignored, so that holding a key down toggles its overlay once), the frame its
// part of the scene and the overlays drawn from it, the editor its undo history and the
// interaction its mouse hooks.
#include "internal.h"

#include "../platform/gl.h"

void register_exploring_keys()
{
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special_key);
    glutIgnoreKeyRepeat(1);
    register_scene_inputs();
    editor_listen(history_checkpoint);
    reset_history();  // undo goes back no further than the drawing the program opened with
    register_hands();
}
