// The lesson in the window and its title: its steps in order, the one shown being the editor's drawing, the
// view and the probe's place as they stand (its slot here is brought up to date as another step
// is shown; asking for the whole lesson changes nothing). Stepping, adding and deleting a step,
// and the lesson's own undo: the lesson before its last change of steps, put back whole.
#include "document.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../platform/page_call.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const LessonStep EMPTY_STEP = {{MODE_NONE, {}, {}, 0, {}, 0, false}, DEFAULT_VIEW, ""};

// One at least. The shown step is the window's: its slot keeps the caption alone (its drawing and
// view are the editor's), so no copy of them can go stale beside the ones the window edits.
std::vector<LessonStep> g_steps(1, EMPTY_STEP);
int g_shown = 0;
unsigned long g_revision = 0;  // one more at every change of the steps, the step shown, a caption or the title
std::string g_title;  // the lesson's (the drawing's) title; empty: none
// The lesson before its last change of steps (adding, deleting, opening a lesson), for undo,
// and the one undone, for redo; forgotten when another step is shown.
std::optional<LessonDocument> g_before;
std::optional<LessonDocument> g_after;
bool g_caption_in_canvas = true;  // a page presenting shows the caption itself, large

// The shown step as the window holds it: the drawing and the view (with the probe's place),
// with the caption kept here.
LessonStep shown_step()
{
    LessonStep step = g_steps[static_cast<size_t>(g_shown)];
    step.drawing = editor_drawing();
    step.view = current_view();
    return step;
}

// The shown step's slot brought up to date, as another step is about to be shown.
void store_shown()
{
    g_steps[static_cast<size_t>(g_shown)] = shown_step();
}

// Puts step k in the window: the drawing whole (not a change to undo), its view with the probe's
// place. It asks for no frame: a file is opened before the toolkit starts, and the layer told of
// the change asks for one.
void put_in_window(int k)
{
    LessonStep& step = g_steps[static_cast<size_t>(k)];
    editor_replace_drawing(step.drawing);
    set_view(view_for_step(step.view, current_view()));
    step.drawing = EMPTY_STEP.drawing;
    step.view = EMPTY_STEP.view;
    ++g_revision;
}

void step_changed()
{
    if (layer().on_step_shown != nullptr) {
        layer().on_step_shown();
    }
}

// Shows a lesson handed in whole (its steps, the shown one, its title).
void put_lesson(const LessonDocument& lesson)
{
    g_steps = lesson.steps;
    g_shown = lesson.shown;
    g_title = lesson.title;  // checked when it was read
    put_in_window(g_shown);
    step_changed();
}

// Keeps the lesson as it stands for undo, before a change of its steps.
void keep_before()
{
    g_before = lesson_document();
    g_after.reset();
}

// Puts the kept lesson `back` in place, keeping the one it replaces in `other`: undo and redo.
bool swap_kept(std::optional<LessonDocument>* back, std::optional<LessonDocument>* other)
{
    if (!back->has_value()) {
        return false;
    }
    const LessonDocument lesson = std::move(**back);
    back->reset();
    *other = lesson_document();
    put_lesson(lesson);
    return true;
}

}  // namespace

const std::string& drawing_title()
{
    return g_title;
}

bool set_drawing_title(const std::string& title, std::string* error)
{
    if (!check_title(title, error)) {
        return false;
    }
    g_title = title;
    ++g_revision;
    return true;
}

void adopt_drawing(const DrawingDocument& document)
{
    editor_load_drawing(document.drawing);
    set_view(view_for_step(document.view, current_view()));
    g_title = document.title;
    ++g_revision;
}


int lesson_step_count()
{
    return static_cast<int>(g_steps.size());
}

int lesson_step_shown()
{
    return g_shown;
}

const std::string& lesson_caption()
{
    return g_steps[static_cast<size_t>(g_shown)].caption;
}

bool lesson_caption_in_frame()
{
    return g_caption_in_canvas;
}

bool set_lesson_caption(const std::string& caption, std::string* error)
{
    if (!check_caption(caption, error)) {
        return false;
    }
    g_steps[static_cast<size_t>(g_shown)].caption = caption;
    ++g_revision;
    glutPostRedisplay();
    return true;
}

LessonDocument lesson_document()
{
    LessonDocument lesson{g_steps, g_shown, drawing_title(), ""};
    lesson.steps[static_cast<size_t>(g_shown)] = shown_step();
    return lesson;
}

bool show_step(int k)
{
    if (k < 0 || k >= lesson_step_count() || k == g_shown) {
        return false;
    }
    store_shown();
    g_shown = k;
    forget_lesson_changes();  // changing the step is not a change to undo
    put_in_window(k);
    step_changed();
    return true;
}

bool add_step(std::string* why)
{
    if (lesson_step_count() >= MAX_LESSON_STEPS) {
        *why = "a lesson holds at most " + std::to_string(MAX_LESSON_STEPS) + " steps";
        return false;
    }
    // A lesson never grows past what its file, or a link, can hold: the copy is refused there.
    LessonDocument grown = lesson_document();
    grown.steps.insert(grown.steps.begin() + g_shown + 1, grown.steps[static_cast<size_t>(g_shown)]);
    const std::size_t size = write_lesson(grown).size();
    if (size > MAX_DRAWING_BYTES) {
        *why = "no room for another step: the lesson would pass " + std::to_string(MAX_DRAWING_BYTES / MEBIBYTE) +
               " MiB (" + std::to_string(size) + " bytes)";
        return false;
    }
    keep_before();
    store_shown();  // the copy is of the step as the window shows it
    g_steps.insert(g_steps.begin() + g_shown + 1, g_steps[static_cast<size_t>(g_shown)]);
    ++g_shown;
    put_in_window(g_shown);
    step_changed();
    return true;
}

bool delete_step()
{
    if (lesson_step_count() < 2) {
        return false;
    }
    keep_before();
    g_steps.erase(g_steps.begin() + g_shown);
    g_shown = g_shown < lesson_step_count() ? g_shown : g_shown - 1;  // the next, or the one before the last
    put_in_window(g_shown);
    step_changed();
    return true;
}

unsigned long lesson_revision()
{
    return g_revision;
}

bool undo_lesson_change()
{
    return swap_kept(&g_before, &g_after);
}

bool redo_lesson_change()
{
    return swap_kept(&g_after, &g_before);
}

bool lesson_change_kept()
{
    return g_before.has_value();
}

bool lesson_change_undone()
{
    return g_after.has_value();
}

void forget_lesson_changes()
{
    g_before.reset();
    g_after.reset();
}

void adopt_lesson(const LessonDocument& lesson)
{
    // A drawing of the same title opened over a drawing is one change of the drawing, which its
    // undo takes back; a title is the lesson's, so one that changes makes it a change of the
    // lesson, and undo gives the old title back with the old drawing.
    const bool plain = lesson_step_count() == 1 && lesson_caption().empty() && is_plain_drawing(lesson) &&
                       lesson.title == g_title;
    if (plain) {
        forget_lesson_changes();
        adopt_drawing(DrawingDocument{lesson.steps[0].drawing, lesson.steps[0].view, lesson.title, ""});
        return;
    }
    // A lesson opened, or anything opened over one: the lesson before is kept for undo.
    keep_before();
    put_lesson(lesson);
}

void forget_lesson()
{
    g_steps.assign(1, EMPTY_STEP);
    g_shown = 0;
    ++g_revision;
    forget_lesson_changes();
}


PAGE_CALLABLE void spline_caption_in_canvas(int shown)
{
    g_caption_in_canvas = shown != 0;
    glutPostRedisplay();
}
