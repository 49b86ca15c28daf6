// The handout: a lesson as one printable HTML page. The title, then every step in order as a
// figure: "Step N of M", its caption and its picture as inline SVG, sized to the page's width so
// it prints on A4 and Letter alike, one figure never split across two sheets. Everything is
// inside the file (styles, pictures): it opens and prints with no network.
#include "document.h"

#include <string>
#include <vector>

namespace {

// Text as HTML shows it literally: the five characters with a meaning there escaped.
std::string html_text(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// A caption's two lines kept as two lines.
std::string caption_html(const std::string& caption)
{
    std::string out = html_text(caption);
    const size_t at = out.find('\n');
    return at == std::string::npos ? out : out.substr(0, at) + "<br>" + out.substr(at + 1);
}

// A picture as it stands inline in the page: without the XML declaration a file of its own
// begins with.
std::string inline_svg(const std::string& svg)
{
    const size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

constexpr char HANDOUT_STYLE[] =
    "  body { font: 12pt/1.4 sans-serif; color: #000; background: #fff; margin: 2em auto; max-width: 180mm; }\n"
    "  h1 { font-size: 18pt; margin: 0 0 0.8em; }\n"
    "  figure { margin: 0 0 1.5em; break-inside: avoid; page-break-inside: avoid; }\n"
    "  figcaption { margin: 0 0 0.4em; }\n"
    "  .step { font-weight: bold; margin-right: 0.6em; }\n"
    "  svg { display: block; width: 100%; height: auto; border: 1px solid #999; }\n"
    "  @media print {\n"
    "    @page { margin: 15mm; }\n"
    "    body { margin: 0; max-width: none; }\n"
    "    svg { max-height: 180mm; }\n"
    "  }\n";

}  // namespace

std::string handout_html(const LessonDocument& lesson, const std::vector<std::string>& pictures)
{
    const std::string title = lesson.title.empty() ? "Spline lesson" : lesson.title;
    std::string out = "<!DOCTYPE html>\n" + std::string(DERIVED_FILE_MARK) +
                      "\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<title>" + html_text(title) + "</title>\n<style>\n" + HANDOUT_STYLE + "</style>\n</head>\n<body>\n";
    out += "<h1>" + html_text(title) + "</h1>\n";
    const size_t count = lesson.steps.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(i + 1);
        out += "<figure id=\"step-" + number + "\">\n<figcaption><span class=\"step\">Step " + number + " of " +
               std::to_string(count) + "</span>" + caption_html(lesson.steps[i].caption) + "</figcaption>\n";
        out += i < pictures.size() ? inline_svg(pictures[i]) : std::string();
        out += "</figure>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

