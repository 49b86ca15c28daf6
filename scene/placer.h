// Between the layout's files (scene/): the placer. Each frame starts it on the window's size,
// notes the marks texts must leave in sight, then takes each text's or panel's place in the order
// the layout asks for them: a place is free of the window's edges, every mark and every box
// taken before it.
#pragma once

#include "scene.h"

constexpr double MARK_GAP = 1.0;      // pixels a text keeps from a disc
constexpr double PANEL_SLIDE = 24.0;  // pixels between a panel's places along an edge, at least

// Starts a frame's placing: nothing taken, no mark noted, in a window of the scene's size.
void start_layout(const Scene& s);
// A dot (a point, a vertex, a handle's end) texts keep `reach` pixels clear of; a disc.
void add_dot(Point2 p, double reach);
void add_disc(Point2 c, double radius);
// A line texts keep clear of where a place near their anchor is free of it (the curve, the
// polygon, the comb, a construction, a tangent): a text placed over one after all stands on its
// halo, which the overlays draw for every label.
void add_stroke(Point2 a, Point2 b);
// Takes a box whatever lies there (a panel that was asked for); takes it only where it is free
// (of the marks too, when `marks`), saying whether it did.
void take(const Box& b);
bool claim(const Box& b, bool marks);
// A text's place: its first places in order, then places on rings round `anchor`, `gap` pixels
// clear of it; not shown when none is free.
Placed place_text(const char* text, int padding, const Point2* first, int count, Point2 anchor, double gap);
// The same from its usual places beside `anchor`, `dx` pixels to its side, its baseline
// `first_dy` and then `second_dy` below it (negative: above): right of it at both, then left.
Placed place_beside(const char* text, int padding, Point2 anchor, double dx, double first_dy, double second_dy,
                    double gap);
// A panel's top-left corner: its corners in `order`, then places along the top and bottom edges.
Placed place_panel(double width, double height, const Corner* order);
// A short note on a panel of its own, in the first corner free for it.
Placed place_note(const char* text);
