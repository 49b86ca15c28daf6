// The characters the toolkit hands over for the keys that have no printable one, on every
// platform: Backspace, Tab, Enter, Escape and Delete, and a letter held with Ctrl (its control
// character: Ctrl+A is 1, Ctrl+Z is 26). The key table, the browser's toolkit and the
// benchmarks all name keys with these.
#pragma once

constexpr unsigned char KEY_BACKSPACE = 8;
constexpr unsigned char KEY_TAB = 9;
constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_DELETE = 127;

// A letter (either case) held with Ctrl.
constexpr unsigned char ctrl_key(char letter)
{
    return static_cast<unsigned char>((letter | 0x20) - 'a' + 1);
}
