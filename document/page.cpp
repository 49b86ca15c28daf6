// The drawing and its picture as text for a page that holds the program (the browser's):
// plain C functions, so the page calls them by name, and tests call them as any other.
#include "document.h"

#include "../editor/editor.h"
#include "../platform/gl.h"

#include <string>

namespace {

std::string g_text;  // what the last call handed out; valid until the next call

}  // namespace

extern "C" const char* spline_drawing_text()
{
    g_text = write_drawing(editor_drawing(), current_view());
    return g_text.c_str();
}

extern "C" const char* spline_open_drawing_text(const char* text)
{
    DrawingDocument document{};
    if (text == nullptr || !read_drawing(text, current_view(), &document, &g_text)) {
        return g_text.c_str();
    }
    editor_load_drawing(document.drawing);
    set_view(document.view);
    glutPostRedisplay();
    g_text.clear();
    return g_text.c_str();
}

extern "C" const char* spline_picture_text()
{
    g_text = picture_svg();
    return g_text.c_str();
}

extern "C" double spline_drawing_limit()
{
    return static_cast<double>(MAX_DRAWING_BYTES);
}
