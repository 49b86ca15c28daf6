// The OpenGL, GLU and GLUT headers, included the way each platform ships them, so the rest
// of the code includes this one header and stays the same everywhere:
//   macOS           the system's OpenGL and GLUT frameworks (deprecated there since 10.14,
//                   still working; the deprecation warnings are silenced so -Werror builds)
//   Linux, Windows  freeglut's <GL/glut.h>, which on Windows brings <windows.h> in first,
//                   as the system's <GL/gl.h> needs
//   the browser     Emscripten's headers; the toolkit is platform/web, and the viewport and
//                   the point size are given in the program's pixels and scaled to the
//                   canvas's device pixels there
#pragma once

#if defined(__APPLE__)
#ifndef GL_SILENCE_DEPRECATION
#define GL_SILENCE_DEPRECATION
#endif
#include <GLUT/glut.h>
#include <OpenGL/gl.h>
#include <OpenGL/glu.h>
#else
#include <GL/glut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#endif

#if defined(__EMSCRIPTEN__)
void spline_web_viewport(int x, int y, int width, int height);
void spline_web_point_size(float size);
#define glViewport(x, y, width, height) spline_web_viewport(x, y, width, height)
// A batch in the browser (platform/web/batches.cpp): its vertices are gathered in the
// program's memory and drawn whole from a vertex buffer, where OpenGL's one call per vertex
// would each be a call out of WebAssembly into the GL emulation.
#include "web/batches.h"
#define SPLINE_BATCH_BEGIN spline_web_begin
#define SPLINE_BATCH_END spline_web_end
#define SPLINE_BATCH_VERTEX spline_web_vertex
#define SPLINE_BATCH_VERTEX_ON_PIXEL spline_web_vertex
#define SPLINE_BATCH_COLOUR spline_web_colour
#else
#define SPLINE_BATCH_BEGIN glBegin
#define SPLINE_BATCH_END glEnd
#define SPLINE_BATCH_VERTEX glVertex2d
#define SPLINE_BATCH_VERTEX_ON_PIXEL glVertex2i
#define SPLINE_BATCH_COLOUR glColor3f
#endif

// The drawing calls go through the small functions below: each goes straight to OpenGL, or,
// while the picture is being written to a file, to platform/capture.cpp, which keeps it
// instead (capture.h). The capture itself, and stand-ins that define these functions (the
// tests' recorder, the benchmarks' floors), define SPLINE_GL_UNWRAPPED first to see the calls
// by their own names.
#if !defined(SPLINE_GL_UNWRAPPED)
#include "capture.h"

// Each call as the program makes it: straight to OpenGL (inlined, one test of a flag), or kept.
inline void spline_gl_begin(GLenum primitive)
{
    g_capturing_frame ? capture_begin(primitive) : SPLINE_BATCH_BEGIN(primitive);
}
inline void spline_gl_end()
{
    g_capturing_frame ? capture_end() : SPLINE_BATCH_END();
}
inline void spline_gl_vertex2d(double x, double y)
{
    g_capturing_frame ? capture_vertex(x, y) : SPLINE_BATCH_VERTEX(x, y);
}
inline void spline_gl_vertex2i(int x, int y)
{
    g_capturing_frame ? capture_vertex(x, y) : SPLINE_BATCH_VERTEX_ON_PIXEL(x, y);
}
inline void spline_gl_color3f(float r, float g, float b)
{
    capture_colour(r, g, b);
    if (!g_capturing_frame) {
        SPLINE_BATCH_COLOUR(r, g, b);
    }
}
inline void spline_gl_point_size(float size)
{
    capture_point_size(size);
    if (!g_capturing_frame) {
#if defined(__EMSCRIPTEN__)
        spline_web_point_size(size);
#else
        glPointSize(size);
#endif
    }
}
inline void spline_gl_line_width(float width)
{
    capture_line_width(width);
    if (!g_capturing_frame) {
#if defined(__EMSCRIPTEN__)
        spline_web_line_width(width);
#else
        glLineWidth(width);
#endif
    }
}
inline void spline_gl_clear(GLbitfield mask)
{
#if defined(__EMSCRIPTEN__)
    spline_web_draw_waiting();
#endif
    g_capturing_frame ? capture_clear() : glClear(mask);
}
inline void spline_gl_clear_color(float r, float g, float b, float a)
{
    capture_clear_colour(r, g, b);
    if (!g_capturing_frame) {
        glClearColor(r, g, b, a);
    }
}
inline void spline_gl_raster_pos2i(int x, int y)
{
    g_capturing_frame ? capture_text_start(x, y) : glRasterPos2i(x, y);
}
inline void spline_gl_flush()
{
    if (!g_capturing_frame) {
#if defined(__EMSCRIPTEN__)
        spline_web_draw_waiting();
#endif
        glFlush();
    }
}
inline void spline_glut_bitmap_character(void* font, int character)
{
    if (g_capturing_frame) {
        capture_character(font == GLUT_BITMAP_8_BY_13, character);
    } else {
        glutBitmapCharacter(font, character);
    }
}
inline void spline_glut_swap_buffers()
{
    if (!g_capturing_frame) {
        glutSwapBuffers();
    }
}

#define glBegin(primitive) spline_gl_begin(primitive)
#define glEnd() spline_gl_end()
#define glVertex2d(x, y) spline_gl_vertex2d(x, y)
#define glVertex2i(x, y) spline_gl_vertex2i(x, y)
#define glColor3f(r, g, b) spline_gl_color3f(r, g, b)
#define glPointSize(size) spline_gl_point_size(size)
#define glLineWidth(width) spline_gl_line_width(width)
#define glClear(mask) spline_gl_clear(mask)
#define glClearColor(r, g, b, a) spline_gl_clear_color(r, g, b, a)
#define glRasterPos2i(x, y) spline_gl_raster_pos2i(x, y)
#define glFlush() spline_gl_flush()
#define glutBitmapCharacter(font, character) spline_glut_bitmap_character(font, character)
#define glutSwapBuffers() spline_glut_swap_buffers()
#elif defined(__EMSCRIPTEN__)
#define glPointSize(size) spline_web_point_size(size)
#define glLineWidth(width) spline_web_line_width(width)
#endif
