// The picture as an SVG file: one frame drawn into a capture (platform/capture.h) and each
// batch written as the shapes OpenGL draws for it: a point as a square of its size, lines and
// strips as strokes of their width (one pixel, two with thick lines), triangles, fans and
// quads filled, and each text in a fixed-width font stretched to the bitmap font's cells.
#include "document.h"

#include "../platform/capture.h"
#include "../platform/colour_byte.h"
#include "../platform/gl.h"
#include "../render/render.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    // Trailing zeros say nothing: "120.500" is "120.5", "120.000" is "120".
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string colour(float r, float g, float b)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour_byte(r), colour_byte(g), colour_byte(b));
    return text;
}

std::string colour(const CapturedVertex& v)
{
    return colour(v.r, v.g, v.b);
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // The fonts draw a byte a character (Latin-1): beyond ASCII, its character by number.
            if (static_cast<unsigned char>(c) >= 0x80) {
                out += "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

std::string point_list(const std::vector<CapturedVertex>& vertices, size_t first, size_t count)
{
    std::string out;
    for (size_t i = first; i < first + count; ++i) {
        out += (i > first ? " " : "") + number(vertices[i].x) + "," + number(vertices[i].y);
    }
    return out;
}

// A filled polygon or an outline, in the colour of its first vertex.
std::string polygon(const std::vector<CapturedVertex>& v, size_t first, size_t count, bool filled)
{
    const std::string c = colour(v[first]);
    return "<polygon points=\"" + point_list(v, first, count) + "\" " +
           (filled ? "fill=\"" + c + "\"" : "fill=\"none\" stroke=\"" + c + "\"") + "/>\n";
}

std::string batch(const CapturedItem& item)
{
    const std::vector<CapturedVertex>& v = item.vertices;
    std::string out;
    switch (item.primitive) {
    case GL_POINTS:
        for (const CapturedVertex& p : v) {
            const double half = item.point_size / 2.0;
            out += "<rect x=\"" + number(p.x - half) + "\" y=\"" + number(p.y - half) + "\" width=\"" +
                   number(item.point_size) + "\" height=\"" + number(item.point_size) + "\" fill=\"" + colour(p) +
                   "\"/>\n";
        }
        break;
    case GL_LINES:
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            out += "<line x1=\"" + number(v[i].x) + "\" y1=\"" + number(v[i].y) + "\" x2=\"" + number(v[i + 1].x) +
                   "\" y2=\"" + number(v[i + 1].y) + "\" stroke=\"" + colour(v[i]) + "\"/>\n";
        }
        break;
    case GL_LINE_STRIP:
        if (v.size() > 1) {
            out += "<polyline points=\"" + point_list(v, 0, v.size()) + "\" fill=\"none\" stroke=\"" + colour(v[0]) +
                   "\"/>\n";
        }
        break;
    case GL_LINE_LOOP:
        out += v.size() > 1 ? polygon(v, 0, v.size(), false) : "";
        break;
    case GL_TRIANGLES:
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            out += polygon(v, i, 3, true);
        }
        break;
    case GL_QUADS:
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            out += polygon(v, i, 4, true);
        }
        break;
    case GL_TRIANGLE_FAN:  // the program's fans are convex: the polygon of their vertices
        out += v.size() > 2 ? polygon(v, 0, v.size(), true) : "";
        break;
    default:
        break;
    }
    // Lines drawn wider than one pixel (thick lines) are stroked as wide.
    const bool lines = item.primitive == GL_LINES || item.primitive == GL_LINE_STRIP || item.primitive == GL_LINE_LOOP;
    if (lines && item.line_width != 1.0f && !out.empty()) {
        out = "<g stroke-width=\"" + number(item.line_width) + "\">\n" + out + "</g>\n";
    }
    return out;
}

std::string text(const CapturedItem& item)
{
    if (item.characters.empty()) {
        return "";
    }
    const CapturedVertex& at = item.vertices[0];
    const double width = static_cast<double>(item.cell_width) * static_cast<double>(item.characters.size());
    return "<text x=\"" + number(at.x) + "\" y=\"" + number(at.y) + "\" fill=\"" + colour(at) +
           "\" font-size=\"" + number(item.cell_height) + "\" textLength=\"" + number(width) +
           "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">" + escaped(item.characters) + "</text>\n";
}

}  // namespace

std::string picture_svg_of(const SceneInputs& in)
{
    // Its own scene, so the window's (and all the program holds) stays as it is.
    const std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    build_scene(in, scene.get());
    start_capture();
    draw_scene(*scene);
    const CapturedFrame frame = end_capture();
    const std::string width = std::to_string(in.width);
    const std::string height = std::to_string(in.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(DERIVED_FILE_MARK) + "\n" +
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                      "\" viewBox=\"0 0 " + width + " " + height +
                      "\" stroke-width=\"1\" font-family=\"DejaVu Sans Mono, monospace\">\n";
    out += "<title>Spline</title>\n";
    out += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" +
           colour(frame.clear[0], frame.clear[1], frame.clear[2]) + "\"/>\n";
    for (const CapturedItem& item : frame.items) {
        out += item.text ? text(item) : batch(item);
    }
    out += "</svg>\n";
    return out;
}

std::string picture_svg()
{
    return picture_svg_of(frame_inputs());
}
