// Keeping the drawing from the keyboard: Ctrl+S writes it (the whole lesson) to its file,
// Ctrl+E its picture to an SVG file beside it, Ctrl+P the lesson's handout to an HTML file
// beside it. Each says where it went, or why it could not, on standard error and
// on the status line (shown for the message even while the status line is off) until the
// next key or button; standard output keeps only the barycentric lines.
#include "internal.h"

#include "../document/document.h"
#include "../platform/gl.h"

#include <cstdio>
#include <string>

namespace {

std::string g_message;  // what the last write did; empty once the next key or button came

void tell(const std::string& message)
{
    g_message = message;
    std::fprintf(stderr, "spline: %s\n", message.c_str());
    glutPostRedisplay();
}

}  // namespace

void save_drawing_to_file()
{
    std::string where;
    std::string error;
    if (save_drawing(&where, &error)) {
        tell("drawing saved to " + printable_name(where));
    } else {
        tell(error + "; the drawing is kept here");
    }
}

void export_picture_to_file()
{
    std::string where;
    std::string error;
    if (write_beside_drawing(PICTURE_EXTENSION, picture_svg(), &where, &error)) {
        tell("picture written to " + printable_name(where));
    } else {
        tell(error);
    }
}

void write_handout_to_file()
{
    std::string where;
    std::string error;
    if (write_beside_drawing(HANDOUT_EXTENSION, lesson_handout(), &where, &error)) {
        tell("handout written to " + printable_name(where));
    } else {
        tell(error);
    }
}

void show_message(const char* message)
{
    g_message = message;
    glutPostRedisplay();
}

const char* keeping_message()
{
    return g_message.empty() ? nullptr : g_message.c_str();
}

void forget_keeping_message()
{
    if (!g_message.empty()) {
        g_message.clear();
        glutPostRedisplay();
    }
}
