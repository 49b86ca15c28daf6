// A recording stand-in for the few OpenGL, GLU and GLUT entry points the product calls.
// Linked into the tests in place of the real libraries, it keeps every call in order with
// its arguments, so a test can read back exactly what a frame drew and what a handler asked
// of the toolkit, without a display.
#pragma once

#include "platform/gl.h"

#include <array>
#include <string>
#include <vector>

struct RecordedColour {
    float r;
    float g;
    float b;
};

struct RecordedVertex {
    double x;
    double y;
    bool whole_pixels;       // given through glVertex2i
    RecordedColour colour;   // the current colour when the vertex was given
};

// One glBegin/glEnd pair.
struct RecordedBatch {
    GLenum primitive;
    std::vector<RecordedVertex> vertices;
    float point_size;        // the point size in force at glBegin
    float line_width;        // the line width in force at glBegin
};

// Text drawn with the toolkit's bitmap font: the raster position, then the characters.
struct RecordedText {
    int x;
    int y;
    std::string text;
    RecordedColour colour;   // the current colour when the raster position was set
    int char_width;          // of the font the characters were drawn in: 9 (9 by 15) or 8 (8 by 13)
    std::size_t batches_before;  // batches drawn before it in the frame: what it stands over
};

// A timer the program asked for: run_timers() fires it.
struct RecordedTimer {
    unsigned int milliseconds;
    void (*callback)(int);
    int value;
};

struct GlRecord {
    // With `counting_only` set, calls and batches are not kept, only the counters below:
    // long event storms stay fast and small.
    bool counting_only;
    std::vector<std::string> calls;  // names in call order; glBegin as "glBegin(GL_POINTS)" etc.
    std::vector<RecordedBatch> batches;
    long vertices;                   // vertices given, kept or not
    long non_finite_vertices;        // of those, the ones with a NaN or infinite coordinate
    long swaps;                      // glutSwapBuffers calls
    long redisplays;                 // glutPostRedisplay calls
    RecordedColour colour;           // current colour
    float point_size;
    float line_width;
    float clear_colour[4];
    std::vector<std::array<float, 4>> cleared_with;  // the clear colour in force at each glClear
    GLenum matrix_mode;
    int viewport[4];
    double ortho[4];                 // left, right, bottom, top of the last gluOrtho2D
    bool in_batch;
    std::vector<RecordedText> texts;  // in drawing order
    bool keyboard_registered;        // glutKeyboardFunc with a callback
    bool special_registered;         // glutSpecialFunc with a callback
    int ignore_key_repeat;           // the last glutIgnoreKeyRepeat argument, or -1
    int reshape_request[2];          // the last glutReshapeWindow's width and height, or 0, 0
    int modifiers;                   // what glutGetModifiers answers (GLUT_ACTIVE_...), set by tests
    std::vector<RecordedTimer> timers;  // glutTimerFunc calls not yet fired, in order
    // The window system's part (platform/platform.h), stood in for: what input_waiting()
    // answers (set by tests), and how often the menu was settled as it opened and closed.
    bool input_waiting;
    int menu_openings;
    int menu_closings;
};

extern GlRecord g_gl;

// Forgets everything recorded so far and keeps calls and batches from now on.
void reset_gl_record();

// Forgets everything recorded so far and from now on only counts.
void start_counting_only();

// How many times a call of this exact name (as kept in calls) was made.
int count_calls(const std::string& name);

// The batches of one primitive, in order.
std::vector<RecordedBatch> batches_of(GLenum primitive);

// Fires the timers asked for so far, in order (those they ask for wait for the next call);
// returns how many fired.
int run_timers();

// The calls as one string "a b c", handy for comparing short sequences.
std::string call_sequence();
