// The barycentric probe: the coordinates of the cursor with respect to the triangle,
// printed as one line on standard output for every mouse movement with no button held.
#pragma once

#include "../editor/editor.h"

#include <cstddef>

// The one line the program prints, the three weights in the order the vertices were entered;
// the weights overlay shows the same text without the newline.
constexpr char BARYCENTRIC_LINE_FORMAT[] = "( %.2lf , %.2lf , %.2lf )\n";
constexpr int BARYCENTRIC_LINE_MAX = 1024;  // room for any three doubles in that format

// Weights of the three vertices, in the order they were entered, for the query point.
// Returns 1 with the weights filled in, or 0 when the triangle has no barycentric
// coordinates (zero area) or the solver fails; the weights are then of no use.
int barycentric_weights(const Point2 triangle[TRIANGLE_VERTICES], QueryPoint query,
                        double weights[TRIANGLE_VERTICES]);

// Whether the triangle has an area (its vertices neither coincide nor lie on one line), so
// every point has weights with respect to it.
bool triangle_has_area(const Point2 triangle[TRIANGLE_VERTICES]);

// A weight as it is shown at two decimals: one that rounds to zero from below is 0, so it never
// reads "-0.00" (the printed line and every weight the overlays show follow this).
double shown_weight(double weight);

// The line for these weights, newline included, as it is printed: a weight that rounds to
// zero at two decimals shows as "0.00", never "-0.00". `size` is at most BARYCENTRIC_LINE_MAX.
void barycentric_line(const double weights[TRIANGLE_VERTICES], char* text, size_t size);

// Prints "( w0 , w1 , w2 )" for the query point against the triangle. A degenerate triangle
// prints nothing, and once a line could not be written (its reader has gone) no further line
// is written.
void print_barycentric(const Point2 triangle[TRIANGLE_VERTICES], QueryPoint query);

// The hover handler's query: the line for g_query against g_triangle, which must be complete,
// then a redisplay posted.
void compute_barycentric();

// Forgets a failed write, so lines are written again (for tests that run many sequences).
void reset_barycentric_output();
