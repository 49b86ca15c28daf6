// The exploring layer's one door: registering it hands the toolkit the keyboard callbacks
// (auto-repeat ignored, so that holding a key down toggles its overlay once), and the core, in
// one registration, every call it makes up into the layer: the undo history told when the data
// settles, the hands' mouse hooks, the frame's part of the scene and the overlays drawn from
// it, and the undo history's fresh start at each step of the lesson.
#include "internal.h"

#include "../document/document.h"
#include "../editor/editor.h"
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
    register_layer(Layer{history_checkpoint, hands_mouse_hooks(), fill_scene_inputs, draw_overlays, lesson_step_changed});
    reset_history();  // undo goes back no further than the drawing the program opened with
    forget_lesson_changes();
}
