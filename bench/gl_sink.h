// The vertex sink the path benchmarks link in place of OpenGL and GLUT.
#pragma once

struct SinkVertex {
    double x;
    double y;
};

constexpr int SINK_CAPACITY = 16384;  // more than the 14,850 vertices of the longest curve

extern SinkVertex g_sink_vertices[SINK_CAPACITY];
extern int g_sink_count;  // vertices in the current batch
