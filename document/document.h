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
//
// A lesson is the same file with its drawings as steps (version 2): the title, the step shown
// (from 1) and the steps in order, each a drawing's keys with, optionally, a caption of one or
// two lines and the probe's place u. A file without "steps" is a lesson of one step, and a
// lesson of one step without a caption, its probe at u = 0, is written as a drawing.
//
//   {"format": "spline-drawing", "version": 2,
//    "title": "Curves through three points",
//    "step": 2,
//    "steps": [
//     {"caption": "Three points", "mode": "none", "points": [[100, 300], [250, 120], [400, 300]], ...,
//      "u": 0},
//     {"caption": "The Hermite curve through them", "mode": "hermite", ..., "u": 1.5}
//    ]}
#pragma once

#include "../editor/editor.h"
#include "../scene/scene.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

constexpr char DRAWING_FORMAT[] = "spline-drawing";
constexpr int DRAWING_VERSION = 1;                  // the version a drawing is written with
constexpr int LESSON_VERSION = 2;                   // and a lesson of several steps or a caption
constexpr int NEWEST_VERSION = LESSON_VERSION;      // the newest version this program reads
constexpr double MAX_DRAWING_COORDINATE = 1e9;      // pixels, either way: far beyond any window
constexpr double MAX_TANGENT_SCALE = 8.0;
constexpr std::size_t MAX_DRAWING_BYTES = 1 << 20;  // 1 MiB; 100 points take a few kilobytes
constexpr std::size_t MEBIBYTE = 1 << 20;
constexpr int MAX_DRAWING_DEPTH = 5;                // arrays and objects inside one another (a lesson's points)
constexpr std::size_t MAX_TITLE_CHARACTERS = 200;   // a drawing's title, in characters
constexpr int MAX_LESSON_STEPS = 100;               // steps a lesson holds
constexpr std::size_t MAX_CAPTION_CHARACTERS = 280; // a step's caption, in characters
constexpr int CAPTION_LINE_BREAKS_MAX = 1;          // a caption is one line or two
constexpr char DRAWING_EXTENSION[] = ".json";     // a new drawing's numbered name: spline-N.json
constexpr char NUMBERED_STEM[] = "spline";
constexpr char PICTURE_EXTENSION[] = ".svg";
constexpr char HANDOUT_EXTENSION[] = ".html";
// The line near the top of every picture and handout this program writes: a file that stands at
// a picture's or a handout's name without it is someone else's and is never replaced.
constexpr char DERIVED_FILE_MARK[] = "<!-- written by Spline -->";
constexpr std::size_t DERIVED_FILE_MARK_WITHIN = 256;  // bytes from the start where it stands

// A drawing and the view it was kept with, and what a reader should be told about a file that
// opens: the keys this version does not know (empty when it knows them all).
struct DrawingDocument {
    Drawing drawing;
    View view;
    std::string title;  // empty: none
    std::string notice;
};

// A lesson's step: a whole drawing, the view it is shown with, the probe's place on its curve
// and its caption (empty: none).
struct LessonStep {
    Drawing drawing;
    View view;  // with the probe's place
    std::string caption;
};
// A lesson as its file holds it: the steps in order (one at least), the step shown (from 0),
// the title, and what a reader should be told about a file that opens (see DrawingDocument).
struct LessonDocument {
    std::vector<LessonStep> steps;
    int shown;
    std::string title;
    std::string notice;
};
// True for a lesson that is one drawing: one step without a caption, its probe at u = 0.
bool is_plain_drawing(const LessonDocument& lesson);

// Whether `caption` can be a step's caption: UTF-8 text of at most MAX_CAPTION_CHARACTERS
// characters in one or two lines (one line break, no other control character). False with
// *error saying why.
bool check_caption(const std::string& caption, std::string* error);

// Whether `title` can be a drawing's title: UTF-8 text of at most MAX_TITLE_CHARACTERS
// characters on one line (no control characters). False with *error saying why.
bool check_title(const std::string& title, std::string* error);

// Reads a drawing from the file's text. The view starts from `view` (keys the file leaves
// out keep their value there). False, with *error saying what is wrong (and for JSON that
// does not parse, where: "line L, column C") and *out untouched, when the text is not a
// drawing this program reads; a lesson of several steps or a caption is refused ("is a lesson
// of N steps").
bool read_drawing(const std::string& text, const View& view, DrawingDocument* out, std::string* error);
// The file's text for a drawing, its view and its title (written only when there is one).
std::string write_drawing(const Drawing& drawing, const View& view, const std::string& title);
// Reads a drawing or a lesson (a drawing is a lesson of one step), whole or not at all: every
// step is checked before anything is handed back, and *error names what is wrong (with the
// step's number: "step 3: ...").
bool read_lesson(const std::string& text, const View& view, LessonDocument* out, std::string* error);
// The file's text for a lesson: a plain drawing as write_drawing writes it, else the steps.
std::string write_lesson(const LessonDocument& lesson);

// What read_text_file says of a name where no file stands.
constexpr char NO_SUCH_FILE[] = "no such file";
// Reads a whole file of at most MAX_DRAWING_BYTES; false with *error ("no such file", "is a
// directory", "is empty", "is larger than 1 MiB", the system's reason) otherwise.
bool read_text_file(const std::string& path, std::string* text, std::string* error);
// Writes `text` to `path` atomically: a temporary file of a name of its own beside the target,
// created new (a file or a link planted there is never opened), with the permissions of the
// file it replaces (a new file: the system's, the umask's), held while it is written, then
// renamed over it. Through a link, the file the link leads to is written and the link stays. A
// read-only file is not replaced. Temporaries beside the target that a killed write left (held
// by no living program) are removed first. False with *error when it could not, the file that
// was there untouched and no temporary left.
bool write_text_file_atomically(const std::string& path, const std::string& text, std::string* error);
// Writes a file derived from a drawing (its picture, its handout) to `path` as
// write_text_file_atomically does, except that a link at `path` is refused, never followed, and
// anything there but a regular file is refused too; the file gets the permission bits `mode`
// (NEW_FILE_MODE: the system's).
bool write_derived_file(const std::string& path, const std::string& text, int mode, std::string* error);
// A file's name as a message quotes it: as it is when it is plain text, else in double quotes
// with every control character, separator, direction mark and byte that is not UTF-8 escaped, so
// that it shows as one line of what it says.
std::string printable_name(const std::string& name);
// Where a name leads through links (the last part of the path followed, link after link).
std::string resolve_links(const std::string& path);
// "stem-N.extension" with the first N from 1 up where nothing stands in `directory`, skipping
// each N where "stem-N.S" stands for any sibling extension S (a number another drawing, its
// picture or its handout has).
std::string first_free_name_beside(const std::string& directory, const char* stem, const char* extension,
                                   std::initializer_list<const char*> siblings);
// Reserves the first free "stem-N.extension" in `directory` by creating it, empty, as a new
// file, skipping each N where "stem-N.S" stands for any sibling extension S: two programs saving
// there at once each get a name of their own. *name is the file's name (its path outside the
// current directory); false with *error when none can be created.
bool reserve_free_name_beside(const std::string& directory, const char* stem, const char* extension,
                              std::initializer_list<const char*> siblings, std::string* name, std::string* error);

// ---- The drawing in the window and its file (session.cpp).
// Opens a drawing file: the editor's drawing and the view replaced whole, and the file
// remembered; false with *error (and nothing changed) when it cannot be read or is not a
// drawing. *notice says what a reader should know of a file that opened (the keys this
// version does not know), or is empty.
bool open_drawing(const std::string& path, std::string* error, std::string* notice);
// A file to be: the drawing stays as it is (empty at the start) and `path` is remembered, so
// Ctrl+S creates it. Only where nothing stands at `path` (not even a link) and its folder
// exists; false with *error otherwise, nothing changed.
bool start_drawing_file(const std::string& path, std::string* error);
// Saves the drawing and the view to the file remembered or, with none, to the first free
// spline-N.json in the current directory (reserved as it is chosen), which is then
// remembered; *where says which.
bool save_drawing(std::string* where, std::string* error);
// Where the picture goes: the remembered file's name with .svg in place of its extension (a
// name that starts with a dot keeps it: .lesson gives .lesson.svg), and .svg added where that
// would be the drawing's own name (lesson.svg gives lesson.svg.svg); with no file, the name this
// program took for the drawing's picture, or before it took one, its handout's number, or the
// first spline-N.svg free where no spline-N.json or spline-N.html stands either.
std::string picture_path();
// Writes a file derived from the drawing (`extension`: PICTURE_EXTENSION or HANDOUT_EXTENSION)
// where picture_path says, never through a link (write_derived_file) and never over a file this
// program did not write (one without DERIVED_FILE_MARK). With no drawing's file, the name is
// reserved as Ctrl+S reserves spline-N.json, so two programs in one folder each get their own,
// and kept for the drawing. The file is no more readable than the drawing's (with none: the
// umask's). *where says where it went; false with *error, nothing written, when it could not.
bool write_beside_drawing(const char* extension, const std::string& text, std::string* where, std::string* error);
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

// ---- The lesson in the window (lesson.cpp): its steps in order, the shown one being the
// editor's drawing, the view and the probe's place as they stand. A program starts with a
// lesson of one empty step.
// (When another step is shown or the lesson replaced, the layer above is told: its
// step_shown, so undo starts anew there.)
int lesson_step_count();
// The step shown, from 0, and its caption.
int lesson_step_shown();
const std::string& lesson_caption();
// Whether the frame shows the caption: not while a page presenting shows it large itself.
bool lesson_caption_in_frame();
// Gives the shown step a caption (empty for none); false with *error, nothing changed, when
// check_caption refuses it.
bool set_lesson_caption(const std::string& caption, std::string* error);
// The whole lesson as it stands (the shown step from the window) with the drawing's title.
LessonDocument lesson_document();
// Shows step k (from 0), the shown one kept as it stands: not a change to undo. False when
// there is no such step or it is shown already.
bool show_step(int k);
// A copy of the shown step after it, then shown; false with *why, nothing changed, with
// MAX_LESSON_STEPS steps or when the lesson's file would then be larger than MAX_DRAWING_BYTES.
bool add_step(std::string* why);
// The shown step taken out, the next (or, for the last, the one before) shown; false with one
// step.
bool delete_step();
// A number that changes at every change of the lesson's steps, the step shown, a caption or the
// title (the shown step's drawing and view are the editor's, and change there).
unsigned long lesson_revision();
// The lesson before its last change of steps (a step added or deleted, a lesson opened) put
// back whole, and that undone again; false when there is none. Showing another step forgets
// both. Whether there is one to undo, and one to redo.
bool undo_lesson_change();
bool redo_lesson_change();
bool lesson_change_kept();
bool lesson_change_undone();
void forget_lesson_changes();
// Puts an opened lesson in place. A drawing opened over a drawing of the same title is one
// change of the drawing (undo takes it back); anything else replaces the lesson whole, title
// and all, as a change of its steps.
void adopt_lesson(const LessonDocument& lesson);
// Back to one empty step (for tests).
void forget_lesson();
// ---- The handout (handout.cpp): one printable HTML file holding every step's picture with its
// caption, in order, under the lesson's title; nothing in it is fetched from elsewhere.
std::string handout_html(const LessonDocument& lesson, const std::vector<std::string>& pictures);


// ---- The picture (picture.cpp).
// The picture of a frame made from `in`, as an SVG document of its window's size: its scene
// drawn into a capture instead of the window (dots, polygon, curves, triangle, the overlays that
// are on, the curve's samples exactly as drawn) and written out shape by shape. Nothing in the
// running program changes, the window's scene included.
std::string picture_svg_of(const SceneInputs& in);
// The window's picture as it stands: picture_svg_of(frame_inputs()).
std::string picture_svg();

// ---- For a page that holds the program (page.cpp): each returns text valid until the next
// call. The drawing and the view as the file holds them; opening one (an empty string when it
// opened, else what is wrong, the drawing unchanged); the picture as SVG.
extern "C" const char* spline_drawing_text();
// 1 when the lesson may differ from what it was at the last call (or this is the first), else 0:
// compared by value, so the page serialises the lesson only when its text can have changed.
extern "C" int spline_lesson_changed();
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
// The lesson for a page: the step shown (from 1), the steps, the shown step's caption and
// giving it one (an empty string when it took it, else what is wrong).
extern "C" int spline_lesson_step();
extern "C" int spline_lesson_steps();
extern "C" const char* spline_lesson_caption();
extern "C" const char* spline_set_lesson_caption(const char* caption);
// Whether the canvas shows the caption (a page presenting shows it large itself): 1 or 0.
extern "C" void spline_caption_in_canvas(int shown);
