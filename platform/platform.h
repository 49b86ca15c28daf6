// What differs between the window systems the program runs on, behind plain calls.
#pragma once

// Ends the program, as closing its window does, once its window is gone by any other means
// (another client destroying it, say), which the toolkit does not report on every window
// system. Called once, right after the window is created, with its context current. Where
// the toolkit reports every way a window can go, it does nothing.
void watch_window_lifetime();
