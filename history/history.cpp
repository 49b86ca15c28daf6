// Undo and redo of the entered data. The whole editable state is a few kilobytes of fixed
// arrays, so a step is a copy of it (the editor's drawing, handed out whole) taken before a
// change, kept in a bounded ring; redo is a second stack of copies. No per-change inverse to
// keep in step with the changes: the editor tells the history whenever its data may have
// settled (a change made with no button held, the release that ends a click or a drag, a menu
// choice), and comparing the data with the last step finds every change, whatever made it. A
// drag, press to release, is one step because the editor holds its word while a button is down.
#include "history.h"

#include "../document/document.h"
#include "../editor/editor.h"
#include "../platform/gl.h"

namespace {

const Drawing EMPTY = {MODE_NONE, {}, {}, 0, {}, 0, false};

// One step: the data on one side of a change, and whether a menu choice made the change
// (a reset, or a switch between points and the triangle that discarded data). Only such a
// step takes the mode with it when it is undone or redone; every other step leaves the mode
// as the user chose it since (undoing a point does not switch the curve off).
struct Step {
    Drawing data;
    bool mode_switch;
    bool lesson;  // not a drawing: the lesson's change of steps, undone or redone whole
};

Drawing g_last = EMPTY;             // the data as of the last step (start-up: as it starts)
Step g_undo[HISTORY_STEPS];            // ring of states before each step, oldest first
int g_undo_first = 0;                  // index of the oldest in the ring
int g_undo_count = 0;                  // steps that can be undone
Step g_redo[HISTORY_STEPS];            // states undone, most recent last
int g_redo_count = 0;

void push_undo(const Step& s)
{
    if (g_undo_count == HISTORY_STEPS) {
        // Drop the oldest change; the lesson's change of steps beneath them all stays there.
        const Step oldest = g_undo[g_undo_first];
        g_undo_first = (g_undo_first + 1) % HISTORY_STEPS;
        --g_undo_count;
        if (oldest.lesson) {
            g_undo[g_undo_first] = oldest;
        }
    }
    g_undo[(g_undo_first + g_undo_count) % HISTORY_STEPS] = s;
    ++g_undo_count;
}

Step pop_undo()
{
    --g_undo_count;
    return g_undo[(g_undo_first + g_undo_count) % HISTORY_STEPS];
}

// True when the data may stand in the mode: points in a control-point mode, a triangle in
// the triangle mode, nothing in any.
bool suits(int mode, const Drawing& data)
{
    return mode == MODE_BARYCENTRIC ? data.point_count == 0 : data.triangle_count == 0;
}

// Puts a step's data back into the editor. A step always keeps the rule of its own mode (the
// editor reports only data that follows the mode); the mode in force stays unless the step
// was a menu choice's, or the data cannot stand in it. The editor drops the selection, so it
// never names a point that is gone, and it is picked again under the pointer.
void restore(const Step& step)
{
    Drawing data = step.data;
    if (!step.mode_switch && suits(g_mode, data)) {
        data.mode = g_mode;
    }
    editor_replace_drawing(data);
    g_last = data;
    // The pick becomes what a hover at the pointer's place gives, as after the menu closes:
    // the resting pointer may be over a point that came back.
    Point2 pointer{};
    if (g_mode != MODE_BARYCENTRIC && pointer_place(&pointer)) {
        editor_pick_at(pointer.x, pointer.y);
    }
    glutPostRedisplay();
}

// Undo and redo wait while a button is held: a click or a drag is not over yet.
bool settled()
{
    return !editor_holding();
}

}  // namespace

void history_checkpoint()
{
    if (editor_holds(g_last)) {
        // The mode may have changed with no data lost; an undo later returns to it.
        g_last.mode = g_mode;
        return;
    }
    // The data changed together with the mode only when a menu choice discarded it.
    push_undo(Step{g_last, g_mode != g_last.mode, false});
    g_redo_count = 0;  // a new change drops what was undone
    g_last = editor_drawing();
}

bool history_undo()
{
    if (!settled() || g_undo_count == 0) {
        return false;
    }
    const Step undone = pop_undo();
    if (undone.lesson) {
        return undo_lesson_change();  // the lesson starts the step anew, a redo beneath it
    }
    g_redo[g_redo_count++] = Step{g_last, undone.mode_switch, false};
    restore(undone);
    return true;
}

bool history_redo()
{
    if (!settled() || g_redo_count == 0) {
        return false;
    }
    const Step redone = g_redo[--g_redo_count];
    if (redone.lesson) {
        return redo_lesson_change();
    }
    push_undo(Step{g_last, redone.mode_switch, false});
    restore(redone);
    return true;
}

void reset_history()
{
    g_last = editor_drawing();  // the drawing as the program starts: empty, or a file's
    g_undo_first = 0;
    g_undo_count = 0;
    g_redo_count = 0;
}

void history_start_step(bool lesson_undoable, bool lesson_redoable)
{
    reset_history();
    if (lesson_undoable) {
        push_undo(Step{g_last, false, true});
    }
    if (lesson_redoable) {
        g_redo[g_redo_count++] = Step{g_last, false, true};
    }
}

int undo_steps()
{
    return g_undo_count;
}

int redo_steps()
{
    return g_redo_count;
}
