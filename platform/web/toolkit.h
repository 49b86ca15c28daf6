// Between the browser's toolkit (glut_web.cpp) and the measurements (measure.cpp): the
// program's frame drawn at once, through the display callback it registered.
#pragma once

// Draws a frame now; false when the program registered no display callback yet.
bool web_display_now();
