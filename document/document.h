// The drawing as a file: one UTF-8 JSON object holding the mode, the points with their
// hand-set tangents, the triangle and, optionally, a title and the view. One reader and one writer for
// every build; the reader validates every field before anything is handed back, so a drawing
// is replaced whole or not at all. Files are written atomically: the text goes to a temporary
// file beside the target, which is then renamed over it, so a failed write never damages the
// file that was there.
//
//   {"format": "spline-drawing", "version": 1,
//    "title": "Three points",
//    "mode": "hermite",
//    "closed": true,
//    "points": [[100, 300], [250, 120], [400, 300]],
//    "tangents": [{"point": 1, "x": 240, "y": 0}],
//    "triangle": [],
//    "view": {"family": 2, "all_families": false, "tangents": true, "samples": false,
//             "comb": false, "tangent_scale": 1.0, "status": false}}
#pragma once

#include "../editor/editor.h"

#include <cstddef>
#include <string>

constexpr char DRAWING_FORMAT[] = "spline-drawing";
constexpr int DRAWING_VERSION = 1;                  // the newest version this program reads
constexpr double MAX_DRAWING_COORDINATE = 1e9;      // pixels, either way: far beyond any window
constexpr double MAX_TANGENT_SCALE = 8.0;
constexpr std::size_t MAX_DRAWING_BYTES = 1 << 20;  // 1 MiB; 100 points take a few kilobytes
constexpr std::size_t MEBIBYTE = 1 << 20;
constexpr int MAX_DRAWING_DEPTH = 4;                // arrays and objects inside one another
constexpr std::size_t MAX_TITLE_CHARACTERS = 200;   // a drawing's title, in characters

// A drawing and the view it was kept with, and what a reader should be told about a file that
// opens: the keys this version does not know (empty when it knows them all).
struct DrawingDocument {
    Drawing drawing;
    View view;
    std::string title;  // empty: none
    std::string notice;
};

// Whether `title` can be a drawing's title: UTF-8 text of at most MAX_TITLE_CHARACTERS
// characters on one line (no control characters). False with *error saying why.
bool check_title(const std::string& title, std::string* error);

// Reads a drawing from the file's text. The view starts from `view` (keys the file leaves
// out keep their value there). False, with *error saying what is wrong (and for JSON that
// does not parse, where: "line L, column C") and *out untouched, when the text is not a
// drawing this program reads.
bool read_drawing(const std::string& text, const View& view, DrawingDocument* out, std::string* error);
// The file's text for a drawing, its view and its title (written only when there is one).
std::string write_drawing(const Drawing& drawing, const View& view, const std::string& title);

// Reads a whole file of at most MAX_DRAWING_BYTES; false with *error ("no such file", "is a
// directory", "is empty", "is larger than 1 MiB", the system's reason) otherwise.
bool read_text_file(const std::string& path, std::string* text, std::string* error);
// Writes `text` to `path` atomically: a temporary file of a name of its own beside the target,
// created new (a file or a link planted there is never opened), with the permissions of the
// file it replaces (a new file: the system's, the umask's), then renamed over it. Through a
// link, the file the link leads to is written and the link stays. False with *error when it
// could not, the file that was there untouched and no temporary left.
bool write_text_file_atomically(const std::string& path, const std::string& text, std::string* error);
// Where a name leads through links (the last part of the path followed, link after link).
std::string resolve_links(const std::string& path);
// "stem-N.extension" with the first N from 1 up where nothing stands in `directory`.
std::string first_free_name(const std::string& directory, const char* stem, const char* extension);
// Reserves the first free "stem-N.extension" in `directory` by creating it, empty, as a new
// file: two programs saving there at once each get a name of their own. *name is the file's
// name (its path outside the current directory); false with *error when none can be created.
bool reserve_free_name(const std::string& directory, const char* stem, const char* extension, std::string* name,
                       std::string* error);

// ---- The drawing in the window and its file (session.cpp).
// Opens a drawing file: the editor's drawing and the view replaced whole, and the file
// remembered; false with *error (and nothing changed) when it cannot be read or is not a
// drawing. *notice says what a reader should know of a file that opened (the keys this
// version does not know), or is empty.
bool open_drawing(const std::string& path, std::string* error, std::string* notice);
// Saves the drawing and the view to the file remembered or, with none, to the first free
// spline-N.json in the current directory (reserved as it is chosen), which is then
// remembered; *where says which.
bool save_drawing(std::string* where, std::string* error);
// Where the picture goes: the remembered file's name with .svg in place of its extension (a
// name that starts with a dot keeps it: .lesson gives .lesson.svg), and .svg added where that
// would be the drawing's own name (lesson.svg gives lesson.svg.svg); with no file, the name
// Ctrl+S would take with .svg.
std::string picture_path();
// Forgets the file and the title (for tests).
void forget_drawing_file();
// The drawing's title: the one its file held, or one given since; empty when it has none.
const std::string& drawing_title();
// Gives the drawing a title (empty for none); false with *error, the title unchanged, when
// check_title refuses it.
bool set_drawing_title(const std::string& title, std::string* error);
// Puts an opened document in place: the editor's drawing, the view and the title.
void adopt_drawing(const DrawingDocument& document);
// The remembered file's name without its folders; empty when there is none.
std::string drawing_file_name();
// Told the file's name (as drawing_file_name gives it) whenever the remembered file changes,
// by an open or a save to a new name: for the window's title. None by default.
void set_file_listener(void (*listener)(const std::string& file_name));

// ---- The picture (picture.cpp).
// The window's picture as it stands, as an SVG document of the window's size: one frame drawn
// into a capture instead of the window (dots, polygon, curves, triangle, the overlays that are
// on, the curve's samples exactly as drawn) and written out shape by shape.
std::string picture_svg();

// ---- For a page that holds the program (page.cpp): each returns text valid until the next
// call. The drawing and the view as the file holds them; opening one (an empty string when it
// opened, else what is wrong, the drawing unchanged); the picture as SVG.
extern "C" const char* spline_drawing_text();
extern "C" const char* spline_open_drawing_text(const char* text);
// The same for a drawing's bytes as they came, `length` of them (a NUL or a byte that is not
// UTF-8 among them refused as the desktop refuses them in a file).
extern "C" const char* spline_open_drawing_bytes(const char* bytes, int length);
// What the drawing last opened had to say though it opened (the keys this version does not
// know), or an empty string.
extern "C" const char* spline_drawing_notice();
// The drawing's title (empty for none), and giving it one: an empty string when it took it,
// else what is wrong with it (the title unchanged).
extern "C" const char* spline_drawing_title();
extern "C" const char* spline_set_drawing_title(const char* title);
extern "C" const char* spline_picture_text();
// The most bytes a drawing's file may have, for a page to refuse a larger one before reading it.
extern "C" double spline_drawing_limit();
