// A sink for the few OpenGL and GLUT calls the curve and the probe make: it keeps the
// vertices of the current batch in a fixed array and does nothing else, so a benchmark
// measures the product's own work and not a renderer.
#define SPLINE_GL_UNWRAPPED  // defines (or measures against) the drawing calls themselves
#include "gl_sink.h"

#include "platform/gl.h"

SinkVertex g_sink_vertices[SINK_CAPACITY];
int g_sink_count = 0;

extern "C" {

void glColor3f(GLfloat, GLfloat, GLfloat) {}

void glBegin(GLenum)
{
    g_sink_count = 0;
}

void glEnd() {}

void glVertex2d(GLdouble x, GLdouble y)
{
    if (g_sink_count < SINK_CAPACITY) {
        g_sink_vertices[g_sink_count] = SinkVertex{x, y};
        ++g_sink_count;
    }
}

void glutPostRedisplay() {}

}  // extern "C"
