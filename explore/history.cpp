// Undo and redo of the entered data. The whole editable state is a few kilobytes of fixed
// arrays, so a step is a copy of it (the editor's snapshot) taken before a change, kept in a
// bounded ring; redo is a second stack of copies. No per-change inverse to keep in step with
// the changes: the editor tells the history whenever its data may have settled (a change made
// with no button held, the release that ends a click or a drag, the data following a mode),
// and comparing the data with the last step finds every change, whatever made it. A drag,
// press to release, is one step because the editor holds its word while a button is down.
#include "internal.h"

#include "../app/app.h"
#include "../platform/gl.h"

namespace {

const EditorData EMPTY = {MODE_NONE, {}, 0, {}, 0};

EditorData g_last = EMPTY;             // the data as of the last step (start-up: empty)
EditorData g_undo[HISTORY_STEPS];      // ring of states before each step, oldest first
int g_undo_first = 0;                  // index of the oldest in the ring
int g_undo_count = 0;                  // steps that can be undone
EditorData g_redo[HISTORY_STEPS];      // states undone, most recent last
int g_redo_count = 0;

void push_undo(const EditorData& s)
{
    if (g_undo_count == HISTORY_STEPS) {
        g_undo_first = (g_undo_first + 1) % HISTORY_STEPS;  // drop the oldest
        --g_undo_count;
    }
    g_undo[(g_undo_first + g_undo_count) % HISTORY_STEPS] = s;
    ++g_undo_count;
}

EditorData pop_undo()
{
    --g_undo_count;
    return g_undo[(g_undo_first + g_undo_count) % HISTORY_STEPS];
}

// Puts a step back into the editor. A step always keeps the rule of its mode (the editor
// reports only data that follows the mode), and the editor drops the selection, so it never
// names a point that is gone; the next hover picks again.
void restore(const EditorData& s)
{
    editor_restore(s);
    g_last = s;
    glutPostRedisplay();
}

// Before undoing or redoing, whatever changed since the last frame (a mode just chosen)
// becomes a step of its own, exactly as the next frame would record it.
bool settle()
{
    if (editor_holding()) {
        return false;  // not in the middle of a drag
    }
    editor_follow_mode();
    return true;
}

}  // namespace

void history_checkpoint()
{
    if (editor_holds(g_last)) {
        // The mode may have changed with no data lost; an undo later returns to it.
        g_last.mode = g_mode;
        return;
    }
    push_undo(g_last);
    g_redo_count = 0;  // a new change drops what was undone
    g_last = editor_snapshot();
}

bool history_undo()
{
    if (!settle() || g_undo_count == 0) {
        return false;
    }
    g_redo[g_redo_count++] = g_last;
    restore(pop_undo());
    return true;
}

bool history_redo()
{
    if (!settle() || g_redo_count == 0) {
        return false;
    }
    push_undo(g_last);
    restore(g_redo[--g_redo_count]);
    return true;
}

void reset_history()
{
    g_last = EMPTY;
    g_undo_first = 0;
    g_undo_count = 0;
    g_redo_count = 0;
}

int undo_steps()
{
    return g_undo_count;
}

int redo_steps()
{
    return g_redo_count;
}
