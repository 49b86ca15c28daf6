// Event storms: long random sequences of everything the toolkit can hand the program (button
// presses and releases of every button, drags, hovers far outside the window, menu values no
// entry has, the menu opening and closing anywhere, every exploring key and stray ones,
// reshapes to zero and huge sizes, frames), run through the real handlers against the
// recording GL stand-in, with the program's invariants checked after every event.
//
// The same decoder serves a seeded storm (a random word source) and the fuzzer (the fuzzer's
// bytes), so a failing input of either can be replayed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Supplies the next 32-bit word; returns false when the input is used up.
using WordSource = std::function<bool(uint32_t*)>;

struct StormResult {
    bool ok;
    long events;          // events applied
    long frames;          // frames drawn
    long lines;           // barycentric lines printed
    int most_points;      // the largest point count reached
    std::string failure;  // what broke, after which event; empty when ok
};

// Resets the editor and the recorder, then applies events from `source` until it runs dry
// or `max_events` have been applied, checking the invariants after each. Standard output is
// redirected to a temporary file for the duration, so every printed line can be checked.
StormResult run_storm(const WordSource& source, long max_events);

// True for exactly "( w , w , w )" with each w as -?digits.dd: the one line the program prints.
bool is_barycentric_line(const std::string& line);

// A word source from a seeded 64-bit Mersenne Twister.
WordSource seeded_source(uint64_t seed);
