// The browser's names of the keys (KeyboardEvent.key) that the desktop toolkit hands over as a
// control character or a special key, and what it hands over for each: the browser's toolkit
// translates keys with this table, and the browser test presses keys by the same names.
// Include it after the toolkit's own header (for the GLUT_KEY_ codes); it includes none itself,
// since platform/gl.h would wrap the calls the browser's toolkit itself defines.
#pragma once

#include "../keys.h"

struct WebKeyName {
    const char* name;       // KeyboardEvent.key
    unsigned char ordinary;  // the character the toolkit hands over, or 0
    int special;             // the special key (GLUT_KEY_...), or 0
};

constexpr WebKeyName WEB_KEY_NAMES[] = {
    {"Backspace", KEY_BACKSPACE, 0}, {"Tab", KEY_TAB, 0}, {"Enter", KEY_ENTER, 0},
    {"Escape", KEY_ESCAPE, 0},       {"Delete", KEY_DELETE, 0},
    {"ArrowLeft", 0, GLUT_KEY_LEFT},   {"ArrowUp", 0, GLUT_KEY_UP},
    {"ArrowRight", 0, GLUT_KEY_RIGHT}, {"ArrowDown", 0, GLUT_KEY_DOWN},
    {"PageUp", 0, GLUT_KEY_PAGE_UP},   {"PageDown", 0, GLUT_KEY_PAGE_DOWN},
    {"Home", 0, GLUT_KEY_HOME},        {"End", 0, GLUT_KEY_END},
    {"Insert", 0, GLUT_KEY_INSERT},
};
// F1 .. F12 are named "F" and their number; every other key with one printable character is
// named by that character.
constexpr int WEB_FUNCTION_KEYS = 12;
