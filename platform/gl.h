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
#define glPointSize(size) spline_web_point_size(size)
#endif
