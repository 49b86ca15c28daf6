// Between the files of document/: UTF-8 read a character at a time, and the characters that
// would break a line of plain text (a message's, a title's, a caption's).
#pragma once

#include <cstddef>
#include <string>

// The code point of the UTF-8 sequence at text[i], its length in *length; -1 (length 1) for a
// byte that does not start a whole, shortest sequence of a character.
long decode_utf8(const std::string& text, std::size_t i, std::size_t* length);
// Control characters (C0, DEL and C1), which no line of text holds.
bool is_control_character(long code);
// Characters that would change what a line shows: the controls, the line and paragraph
// separators, and the marks and embeddings that turn the direction of text.
bool changes_the_line(long code);
