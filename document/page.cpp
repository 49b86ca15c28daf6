// The drawing and its picture as text for a page that holds the program (the browser's):
// plain C functions, so the page calls them by name, and tests call them as any other.
#include "document.h"

#include "../editor/editor.h"
#include "../platform/gl.h"
#include "../platform/page_call.h"

#include <cstring>
#include <string>

namespace {

std::string g_text;    // what the last call handed out; valid until the next call
std::string g_notice;  // what the last drawing opened had to say (keys this version does not know)
// The lesson as of the last spline_lesson_changed: its revision, and the shown step's drawing and
// view, which the editor holds.
unsigned long g_seen_revision = 0;
Drawing g_seen_drawing{};
View g_seen_view{};
bool g_seen = false;

}  // namespace

PAGE_CALLABLE const char* spline_drawing_text()
{
    g_text = write_lesson(lesson_document());
    return g_text.c_str();
}

PAGE_CALLABLE int spline_lesson_changed()
{
    // Compared by value, so the page writes its address when, and only when, the lesson's text
    // may differ from the last it wrote: a hover, a frame or a key that changed nothing costs no
    // serialising of the whole lesson.
    const bool same = g_seen && g_seen_revision == lesson_revision() && editor_holds(g_seen_drawing) &&
                      g_seen_drawing.mode == g_mode && same_view(g_seen_view, current_view());
    if (same) {
        return 0;
    }
    g_seen = true;
    g_seen_revision = lesson_revision();
    g_seen_drawing = editor_drawing();
    g_seen_view = current_view();
    return 1;
}

PAGE_CALLABLE const char* spline_open_drawing_bytes(const char* bytes, int length)
{
    // Every byte as it came (a NUL, a byte that is not UTF-8), for the one reader to judge, as
    // it judges a file on the desktop.
    LessonDocument lesson{};
    g_notice.clear();
    if (bytes == nullptr || length < 0 ||
        !read_lesson(std::string(bytes, static_cast<size_t>(length)), current_view(), &lesson, &g_text)) {
        return g_text.c_str();
    }
    adopt_lesson(lesson);
    glutPostRedisplay();
    g_notice = lesson.notice;
    g_text.clear();
    return g_text.c_str();
}

PAGE_CALLABLE const char* spline_open_drawing_text(const char* text)
{
    return spline_open_drawing_bytes(text, text == nullptr ? 0 : static_cast<int>(std::strlen(text)));
}

PAGE_CALLABLE const char* spline_drawing_notice()
{
    return g_notice.c_str();
}

PAGE_CALLABLE const char* spline_drawing_title()
{
    g_text = drawing_title();
    return g_text.c_str();
}

PAGE_CALLABLE const char* spline_set_drawing_title(const char* title)
{
    g_text.clear();
    if (title != nullptr && !set_drawing_title(title, &g_text)) {
        g_text = "the title " + g_text;
    }
    return g_text.c_str();
}

PAGE_CALLABLE const char* spline_picture_text()
{
    g_text = picture_svg();
    return g_text.c_str();
}

PAGE_CALLABLE double spline_drawing_limit()
{
    return static_cast<double>(MAX_DRAWING_BYTES);
}

PAGE_CALLABLE int spline_lesson_step()
{
    return lesson_step_shown() + 1;
}

PAGE_CALLABLE int spline_lesson_steps()
{
    return lesson_step_count();
}

PAGE_CALLABLE const char* spline_lesson_caption()
{
    g_text = lesson_caption();
    return g_text.c_str();
}

PAGE_CALLABLE const char* spline_set_lesson_caption(const char* caption)
{
    g_text.clear();
    if (caption != nullptr && !set_lesson_caption(caption, &g_text)) {
        g_text = "the caption " + g_text;
    }
    return g_text.c_str();
}

