// A recorded frame as text, for the tests of the overlays: one frame drawn into the GL
// record and written out call by call, batch by batch and text by text, so two frames compare
// as strings; and whether the frame showed a text.
#pragma once

#include "app/app.h"
#include "gl_recorder.h"
#include "render/render.h"

#include <sstream>
#include <string>

// Draws one frame into a fresh record and returns it as text.
inline std::string frame()
{
    reset_gl_record();
    on_display();
    std::ostringstream out;
    out.precision(17);
    out << call_sequence() << "\n";
    for (const RecordedBatch& b : g_gl.batches) {
        out << b.primitive << " size " << b.point_size << ":";
        for (const RecordedVertex& v : b.vertices) {
            out << " " << v.x << "," << v.y << (v.whole_pixels ? "i" : "d") << "/" << v.colour.r << ","
                << v.colour.g << "," << v.colour.b;
        }
        out << "\n";
    }
    for (const RecordedText& t : g_gl.texts) {
        out << "text " << t.x << "," << t.y << " " << t.text << "\n";
    }
    return out.str();
}

// Whether a text of the last frame recorded holds `part`.
inline bool shows_text(const std::string& part)
{
    for (const RecordedText& t : g_gl.texts) {
        if (t.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}
