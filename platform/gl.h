// The OpenGL, GLU and GLUT headers, included the way each platform ships them, so the rest
// of the code includes this one header and stays the same everywhere:
//   macOS           the system's OpenGL and GLUT frameworks (deprecated there since 10.14,
//                   still working; the deprecation warnings are silenced so -Werror builds)
//   Linux, Windows  freeglut's <GL/glut.h>, which on Windows brings <windows.h> in first,
//                   as the system's <GL/gl.h> needs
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
