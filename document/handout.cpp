// The handout: a lesson as one printable HTML page. The title, then every step in order as a
// figure: "Step N of M", its caption and its picture as inline SVG, sized to the page's width so
// it prints on A4 and Letter alike, one figure never split across two sheets; above them the
// reader chooses one, two or four figures a sheet. Everything is inside the file (styles,
// pictures): it opens and prints with no network, and runs no script.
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
    "  .sheet { margin: 0 0 1em; }\n"
    "  label.sheet { margin-right: 1em; }\n"
    "  figure { margin: 0 0 1.5em; break-inside: avoid; page-break-inside: avoid; }\n"
    "  figcaption { margin: 0 0 0.4em; }\n"
    "  .step { font-weight: bold; margin-right: 0.6em; }\n"
    "  svg { display: block; width: 100%; height: auto; border: 1px solid #999; }\n"
    // Two a sheet: each figure under half the printed page's height (A4 and Letter alike);
    // four: two by two.
    "  #sheet-4:checked ~ main { display: grid; grid-template-columns: 1fr 1fr; column-gap: 6mm; }\n"
    "  @media print {\n"
    "    @page { margin: 15mm; }\n"
    "    body { margin: 0; max-width: none; }\n"
    "    .sheet, .sheet ~ input { display: none; }\n"
    "    svg { max-height: 180mm; }\n"
    "    #sheet-2:checked ~ main svg { max-height: 95mm; }\n"
    "    #sheet-4:checked ~ main svg { max-height: 95mm; }\n"
    "    #sheet-4:checked ~ main figure { font-size: 10pt; }\n"
    // A new sheet after every figure, every second or every fourth, as chosen.
    "    #sheet-1:checked ~ main figure:not(:last-of-type) { break-after: page; }\n"
    "    #sheet-2:checked ~ main figure:nth-of-type(2n):not(:last-of-type) { break-after: page; }\n"
    "    #sheet-4:checked ~ main figure:nth-of-type(4n):not(:last-of-type) { break-after: page; }\n"
    "  }\n";

// The reader's choice of figures a sheet, made in the page before printing (no script: each
// radio button is a sibling of the figures, which the style follows).
constexpr int SHEET_CHOICES[] = {1, 2, 4};
constexpr const char* SHEET_WORDS[] = {"one", "two", "four"};

std::string sheet_choice()
{
    std::string out = "<p class=\"sheet\" id=\"sheet-label\">Figures a sheet when printed:</p>\n";
    for (int i = 0; i < 3; ++i) {
        const std::string id = "sheet-" + std::to_string(SHEET_CHOICES[i]);
        out += "<input type=\"radio\" name=\"sheet\" id=\"" + id + "\" aria-describedby=\"sheet-label\"" +
               (i == 0 ? " checked" : "") + "><label class=\"sheet\" for=\"" + id + "\">" + SHEET_WORDS[i] + "</label>\n";
    }
    return out;
}

}  // namespace

std::string handout_html(const LessonDocument& lesson, const std::vector<std::string>& pictures)
{
    const std::string title = lesson.title.empty() ? "Spline lesson" : lesson.title;
    std::string out = "<!DOCTYPE html>\n" + std::string(DERIVED_FILE_MARK) +
                      "\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<title>" + html_text(title) + "</title>\n<style>\n" + HANDOUT_STYLE + "</style>\n</head>\n<body>\n";
    out += "<h1>" + html_text(title) + "</h1>\n" + sheet_choice() + "<main>\n";
    const size_t count = lesson.steps.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(i + 1);
        out += "<figure id=\"step-" + number + "\">\n<figcaption><span class=\"step\">Step " + number + " of " +
               std::to_string(count) + "</span>" + caption_html(lesson.steps[i].caption) + "</figcaption>\n";
        out += i < pictures.size() ? inline_svg(pictures[i]) : std::string();
        out += "</figure>\n";
    }
    out += "</main>\n</body>\n</html>\n";
    return out;
}

