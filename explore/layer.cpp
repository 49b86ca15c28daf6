// The exploring layer's one door: registering it hands the toolkit the keyboard callbacks
// (auto-repeat ignored, so that holding a key down toggles its overlay once), the frame its
// part of the scene and the overlays drawn from it, the editor its undo history, the lesson the
// undo history's fresh start at each step, and the interaction its mouse
// hooks.
#include "internal.h"

#include "../document/document.h"
#include "../platform/gl.h"

namespace {

// Another step of the lesson shown, or the lesson replaced: undo and redo start anew there.
void lesson_step_changed()
{
    probe_stop();
    reset_typing_u();
    reset_typing_words();
    history_start_step(lesson_change_kept(), lesson_change_undone());
    glutPostRedisplay();
}

}  // namespace

void register_exploring_keys()
{
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special_key);
    glutIgnoreKeyRepeat(1);
    register_scene_inputs();
    editor_listen(history_checkpoint);
    reset_history();  // undo goes back no further than the drawing the program opened with
    forget_lesson_changes();
    listen_to_steps(lesson_step_changed);
    register_hands();
}
