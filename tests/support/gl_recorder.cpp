// The recording stand-in: C entry points with the real signatures, each writing to g_gl.
#define SPLINE_GL_UNWRAPPED  // defines (or measures against) the drawing calls themselves
#include "gl_recorder.h"

#include "platform/platform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Keeps one global record that the fake drawing and toolkit calls write to and the query functions
// read back. State setters such as glColor3f overwrite the current values, and glBegin, add_vertex
// and glRasterPos2i copy those values into what they store, so later changes leave earlier entries
// as they were. A test resets the record, runs product code, then reads the record directly or
// through the queries. In counting mode the call names, batches, texts and clear colours are
// dropped, while counters, current state and timers carry on.
GlRecord g_gl;

namespace {

std::string primitive_name(GLenum primitive)
{
    // Primitives not listed, such as GL_TRIANGLE_STRIP, share the name GL_OTHER in the call list;
    // their batches still hold the exact enum, so batches_of tells them apart.
    switch (primitive) {
    case GL_POINTS: return "GL_POINTS";
    case GL_LINE_STRIP: return "GL_LINE_STRIP";
    case GL_TRIANGLES: return "GL_TRIANGLES";
    case GL_QUADS: return "GL_QUADS";
    case GL_LINES: return "GL_LINES";
    case GL_LINE_LOOP: return "GL_LINE_LOOP";
    case GL_TRIANGLE_FAN: return "GL_TRIANGLE_FAN";
    default: return "GL_OTHER";
    }
}

void record_call(const char* name)
{
    if (!g_gl.counting_only) {
        g_gl.calls.push_back(name);
    }
}

void misuse(const char* what)
{
    std::fprintf(stderr, "gl_recorder: %s\n", what);
    // Ends the whole test process, not just the current test, so no later check runs on a
    // malformed record.
    std::abort();
}

void add_vertex(double x, double y, bool whole_pixels)
{
    record_call(whole_pixels ? "glVertex2i" : "glVertex2d");
    if (!g_gl.in_batch) {
        // OpenGL ignores a vertex outside glBegin/glEnd; the product never gives one.
        misuse("vertex outside glBegin/glEnd");
    }
    // Counted before the counting_only test, so long storms can still check for NaN or infinite
    // coordinates without storing vertices.
    ++g_gl.vertices;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ++g_gl.non_finite_vertices;
    }
    if (!g_gl.counting_only) {
        g_gl.batches.back().vertices.push_back(RecordedVertex{x, y, whole_pixels, g_gl.colour});
    }
}

}  // namespace

void reset_gl_record()
{
    // Value-initialising zeroes everything, including counting_only and the answers tests set
    // (modifiers, input_waiting), so a test sets those after the reset. The lines below restore
    // the starting values that are not zero, such as OpenGL's white colour and size 1.
    g_gl = GlRecord{};
    g_gl.colour = RecordedColour{1.0f, 1.0f, 1.0f};
    g_gl.point_size = 1.0f;
    g_gl.line_width = 1.0f;
    g_gl.matrix_mode = GL_MODELVIEW;
    g_gl.ignore_key_repeat = -1;
}

void start_counting_only()
{
    reset_gl_record();
    // Has to follow the reset, which clears this flag.
    g_gl.counting_only = true;
}

int run_timers()
{
    // Callbacks may call glutTimerFunc, which appends to g_gl.timers; looping over a copy keeps
    // the iteration valid. If two timers are due and each asks for another, this returns 2 and
    // leaves 2 waiting. The delays are not waited for.
    const std::vector<RecordedTimer> due = g_gl.timers;
    g_gl.timers.clear();
    for (const RecordedTimer& timer : due) {
        timer.callback(timer.value);
    }
    return static_cast<int>(due.size());
}

// Since glBegin is kept with its primitive, "glBegin" alone counts 0 while "glBegin(GL_POINTS)"
// matches. After start_counting_only the result is 0 for any name.
int count_calls(const std::string& name)
{
    int n = 0;
    for (const std::string& call : g_gl.calls) {
        n += call == name ? 1 : 0;
    }
    return n;
}

std::vector<RecordedBatch> batches_of(GLenum primitive)
{
    std::vector<RecordedBatch> out;
    for (const RecordedBatch& batch : g_gl.batches) {
        if (batch.primitive == primitive) {
            out.push_back(batch);
        }
    }
    return out;
}

std::string call_sequence()
{
    std::string out;
    for (const std::string& call : g_gl.calls) {
        out += out.empty() ? call : " " + call;
    }
    return out;
}

extern "C" {

void glClear(GLbitfield mask)
{
    // The mask must be exactly the colour bit: colour combined with depth is recorded as
    // "glClear(other)".
    record_call(mask == GL_COLOR_BUFFER_BIT ? "glClear" : "glClear(other)");
    if (!g_gl.counting_only) {
        g_gl.cleared_with.push_back({g_gl.clear_colour[0], g_gl.clear_colour[1], g_gl.clear_colour[2], g_gl.clear_colour[3]});
    }
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    record_call("glClearColor");
    g_gl.clear_colour[0] = r;
    g_gl.clear_colour[1] = g;
    g_gl.clear_colour[2] = b;
    g_gl.clear_colour[3] = a;
}

void glPointSize(GLfloat size)
{
    record_call("glPointSize");
    g_gl.point_size = size;
}

void glLineWidth(GLfloat width)
{
    record_call("glLineWidth");
    g_gl.line_width = width;
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    record_call("glColor3f");
    g_gl.colour = RecordedColour{r, g, b};
}

void glBegin(GLenum mode)
{
    if (g_gl.in_batch) {
        misuse("glBegin inside glBegin/glEnd");
    }
    // Tracked in counting mode too, so unbalanced glBegin and glEnd calls still abort there.
    g_gl.in_batch = true;
    if (!g_gl.counting_only) {
        g_gl.calls.push_back("glBegin(" + primitive_name(mode) + ")");
        g_gl.batches.push_back(RecordedBatch{mode, {}, g_gl.point_size, g_gl.line_width});
    }
}

void glEnd()
{
    record_call("glEnd");
    if (!g_gl.in_batch) {
        misuse("glEnd without glBegin");
    }
    g_gl.in_batch = false;
}

void glVertex2i(GLint x, GLint y)
{
    add_vertex(x, y, true);
}

void glVertex2d(GLdouble x, GLdouble y)
{
    add_vertex(x, y, false);
}

void glFlush()
{
    record_call("glFlush");
}

void glMatrixMode(GLenum mode)
{
    record_call(mode == GL_PROJECTION ? "glMatrixMode(GL_PROJECTION)" : "glMatrixMode(GL_MODELVIEW)");
    g_gl.matrix_mode = mode;
}

void glLoadIdentity()
{
    record_call("glLoadIdentity");
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record_call("glViewport");
    g_gl.viewport[0] = x;
    g_gl.viewport[1] = y;
    g_gl.viewport[2] = width;
    g_gl.viewport[3] = height;
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    record_call("gluOrtho2D");
    g_gl.ortho[0] = left;
    g_gl.ortho[1] = right;
    g_gl.ortho[2] = bottom;
    g_gl.ortho[3] = top;
}

void glutPostRedisplay()
{
    record_call("glutPostRedisplay");
    ++g_gl.redisplays;
}

void glRasterPos2i(GLint x, GLint y)
{
    record_call("glRasterPos2i");
    if (!g_gl.counting_only) {
        // Starts a new text even if no character follows. The 0 is a width not yet known, and the
        // batch count places the text in drawing order: after three batches it stores 3.
        g_gl.texts.push_back(RecordedText{x, y, "", g_gl.colour, 0, g_gl.batches.size()});
    }
}

void glutBitmapCharacter(void* font, int character)
{
    record_call("glutBitmapCharacter");
    if (font != GLUT_BITMAP_9_BY_15 && font != GLUT_BITMAP_8_BY_13) {
        misuse("a bitmap font other than 9 by 15 and 8 by 13");
    }
    if (!g_gl.counting_only) {
        if (g_gl.texts.empty()) {
            misuse("a character before any raster position");
        }
        RecordedText& text = g_gl.texts.back();
        const int width = font == GLUT_BITMAP_9_BY_15 ? 9 : 8;
        // The first character fixes the text's width; a later one in the other font aborts, so
        // char_width holds for the whole string.
        if (text.char_width != 0 && text.char_width != width) {
            misuse("two fonts in one text");
        }
        text.char_width = width;
        text.text += static_cast<char>(character);
    }
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    record_call("glutKeyboardFunc");
    // Only whether a callback was given is kept, not the pointer; registering null turns the flag
    // off again.
    g_gl.keyboard_registered = callback != nullptr;
}

void glutSpecialFunc(void (*callback)(int, int, int))
{
    record_call("glutSpecialFunc");
    g_gl.special_registered = callback != nullptr;
}

void glutIgnoreKeyRepeat(int ignore)
{
    record_call("glutIgnoreKeyRepeat");
    g_gl.ignore_key_repeat = ignore;
}

void glutReshapeWindow(int width, int height)
{
    record_call("glutReshapeWindow");
    g_gl.reshape_request[0] = width;
    g_gl.reshape_request[1] = height;
}

// A query, not a drawing call: answers what the test says is held, and is not recorded.
int glutGetModifiers()
{
    return g_gl.modifiers;
}

// The font handles freeglut's GLUT_BITMAP_9_BY_15 and GLUT_BITMAP_8_BY_13 take the address of.
void* glutBitmap9By15 = nullptr;
// The null contents do not matter: glutBitmapCharacter compares the variables' addresses, which
// differ because they are two separate objects.
void* glutBitmap8By13 = nullptr;

void glutTimerFunc(unsigned int milliseconds, void (*callback)(int), int value)
{
    record_call("glutTimerFunc");
    // Kept in counting mode as well, so run_timers still works during a storm.
    g_gl.timers.push_back(RecordedTimer{milliseconds, callback, value});
}

void glutSwapBuffers()
{
    record_call("glutSwapBuffers");
    ++g_gl.swaps;
}

}  // extern "C"

// ---- The window system's part, stood in for: nothing to watch, input waiting as the test says,
// the menu's settling counted.
void watch_window_lifetime()
{
}

bool input_waiting()
{
    return g_gl.input_waiting;
}

// The function passed in is never called, and nothing is added to the call list, so call_sequence
// does not show menu settling.
void settle_opened_menu(bool (*)())
{
    ++g_gl.menu_openings;
}

void settle_closed_menu(bool (*)())
{
    ++g_gl.menu_closings;
}
