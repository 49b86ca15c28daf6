// The OpenGL, GLU and GLUT headers, included the way each platform ships them, so the rest
// of the code includes this one header and stays the same everywhere:
//   macOS           the system's OpenGL and GLUT frameworks (deprecated there since 10.14,
//                   still working; the deprecation warnings are silenced so -Werror builds)
//   Linux, Windows  freeglut's <GL/glut.h>, which on Windows brings <windows.h> in first,
//                   as the system's <GL/gl.h> needs
//   the browser     Emscripten's headers; the toolkit is platform/web, and the viewport and
//                   the point size are given in CSS pixels and scaled to the canvas's device
//                   pixels there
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
#endif

// The drawing calls go through platform/capture.cpp, which passes each one on to OpenGL, or,
// while the picture is being written to a file, keeps it instead (capture.h). The capture
// itself, and stand-ins that define these functions (the tests' recorder), define
// SPLINE_GL_UNWRAPPED first to see the calls by their own names.
#if !defined(SPLINE_GL_UNWRAPPED)
#include "capture.h"
#define glBegin(primitive) capture_gl_begin(primitive)
#define glEnd() capture_gl_end()
#define glVertex2d(x, y) capture_gl_vertex2d(x, y)
#define glVertex2i(x, y) capture_gl_vertex2i(x, y)
#define glColor3f(r, g, b) capture_gl_color3f(r, g, b)
#define glPointSize(size) capture_gl_point_size(size)
#define glClear(mask) capture_gl_clear(mask)
#define glClearColor(r, g, b, a) capture_gl_clear_color(r, g, b, a)
#define glRasterPos2i(x, y) capture_gl_raster_pos2i(x, y)
#define glFlush() capture_gl_flush()
#define glutBitmapCharacter(font, character) capture_glut_bitmap_character(font, character)
#define glutSwapBuffers() capture_glut_swap_buffers()
#elif defined(__EMSCRIPTEN__)
#define glPointSize(size) spline_web_point_size(size)
#endif
