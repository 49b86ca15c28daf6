// The help's layout: in one column where the window has room for it, in two or three side by
// side where it is wide but short, its first lines with a note on how many more a larger window
// shows where it is short even for that, and wrapped to the window where it is narrower than its
// widest line; laid out as pieces of text the panel draws, and its panel taken first of all the
// texts but the status line.
#include "internal.h"
#include "placer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The widest line of a column: the keys, the gap, the text and its mark.
void help_measure(const SceneInputs& in, HelpLayout* h, int* line_width)
{
    int keys_width = 0;
    for (int i = 0; i < in.help_count; ++i) {
        keys_width = std::max(keys_width, help_text_width(in.help[i].keys));
    }
    h->keys_column = keys_width + HELP_CHAR_WIDTH * HELP_COLUMN_GAP;
    int width = 0;
    for (int i = 0; i < in.help_count; ++i) {
        const HelpLine& line = in.help[i];
        // Room for the mark on every line that can carry one, so the panel keeps its size.
        const int mark = line.mark != nullptr ? HELP_CHAR_WIDTH + help_text_width(line.mark) : 0;
        width = std::max(width, h->keys_column + help_text_width(line.text) + mark);
    }
    *line_width = width;
}

void add_help_row(HelpLayout* h, HelpPart part, int line, int from, int length, double x, double y)
{
    if (h->row_count < HELP_ROWS_MAX) {
        h->row[h->row_count++] = HelpRow{part, line, from, length, x, y};
    }
}

// The help's pieces where every line is whole: the title, the lines in h->columns columns of
// h->rows, the note on lines left out, the mode and the closing line.
void help_rows_in_columns(const SceneInputs& in, HelpLayout* h)
{
    const double left = MARGIN;
    const double top = HELP_LINE_HEIGHT;
    add_help_row(h, HELP_TITLE_PART, -1, 0, static_cast<int>(std::strlen(in.help_title)), left, top);
    for (int i = 0; i < h->shown; ++i) {
        const HelpLine& line = in.help[i];
        const double x = left + (i / h->rows) * h->column_width;
        const double y = top + (i % h->rows + 1) * HELP_LINE_HEIGHT;
        add_help_row(h, HELP_KEYS_PART, i, 0, static_cast<int>(std::strlen(line.keys)), x, y);
        add_help_row(h, HELP_TEXT_PART, i, 0, static_cast<int>(std::strlen(line.text)), x + h->keys_column, y);
        if (line.marked && line.mark != nullptr) {
            add_help_row(h, HELP_MARK_PART, i, 0, static_cast<int>(std::strlen(line.mark)),
                         x + h->keys_column + help_text_width(line.text) + HELP_CHAR_WIDTH, y);
        }
    }
    double y = top + h->rows * HELP_LINE_HEIGHT;
    if (h->more[0] != '\0') {
        y += HELP_LINE_HEIGHT;
        add_help_row(h, HELP_MORE_PART, -1, 0, static_cast<int>(std::strlen(h->more)), left, y);
    }
    y += HELP_LINE_HEIGHT + HELP_GAP;
    add_help_row(h, HELP_MODE_PART, -1, 0, static_cast<int>(std::strlen(in.help_mode)), left, y);
    add_help_row(h, HELP_CLOSING_PART, -1, 0, static_cast<int>(std::strlen(in.help_closing)), left, y + HELP_LINE_HEIGHT);
}

// A text broken into rows of at most `chars` characters at its spaces (a word longer than a row
// cut where the row ends), the spaces at a break left out: each row's start and length, as many
// as `max` holds; returns how many rows the whole text takes.
int wrap_rows(const char* text, int chars, int* starts, int* lengths, int max)
{
    const int size = static_cast<int>(std::strlen(text));
    chars = std::max(1, chars);
    if (size == 0 && max > 0) {
        starts[0] = 0;
        lengths[0] = 0;
    }
    int rows = 0;
    int at = 0;
    while (at < size) {
        int end = std::min(size, at + chars);
        if (end < size && text[end] != ' ') {
            int space = end;
            while (space > at && text[space] != ' ') {
                --space;
            }
            end = space > at ? space : end;
        }
        if (rows < max) {
            starts[rows] = at;
            lengths[rows] = end - at;
        }
        ++rows;
        at = end;
        while (at < size && text[at] == ' ') {
            ++at;
        }
    }
    return std::max(rows, 1);
}

constexpr int WRAPPED_ROWS_MAX = 16;  // rows one wrapped text may take

// Adds `text` wrapped to `chars` characters at (x, *y), a row further down each; *y ends on the
// last row's baseline.
void add_wrapped(HelpLayout* h, HelpPart part, int line, const char* text, int chars, double x, double* y)
{
    int starts[WRAPPED_ROWS_MAX];
    int lengths[WRAPPED_ROWS_MAX];
    const int rows = std::min(wrap_rows(text, chars, starts, lengths, WRAPPED_ROWS_MAX), WRAPPED_ROWS_MAX);
    for (int r = 0; r < rows; ++r) {
        if (r > 0) {
            *y += HELP_LINE_HEIGHT;
        }
        add_help_row(h, part, line, starts[r], lengths[r], x, *y);
    }
}

int wrapped_row_count(const char* text, int chars)
{
    int starts[1];
    int lengths[1];
    return wrap_rows(text, chars, starts, lengths, 0);
}

// How a line of the help is wrapped in a window narrower than its widest line: its text beside
// its keys where a short text still has room there, else under them, indented.
struct HelpWrap {
    int chars;          // characters a row of the panel holds
    bool beside;        // the text beside the keys (else under them)
    int mark_chars;     // room for the mark and its gap
};

int wrapped_line_rows(const HelpLine& line, const HelpLayout& h, const HelpWrap& w)
{
    const int mark = line.mark != nullptr ? w.mark_chars : 0;
    if (w.beside) {
        return wrapped_row_count(line.text, w.chars - h.keys_column / HELP_CHAR_WIDTH - mark);
    }
    const int keys_rows = line.keys[0] != '\0' ? wrapped_row_count(line.keys, w.chars) : 0;
    return keys_rows + wrapped_row_count(line.text, w.chars - HELP_WRAP_INDENT - mark);
}

void add_wrapped_line(const SceneInputs& in, int i, HelpLayout* h, const HelpWrap& w, double* y)
{
    const HelpLine& line = in.help[i];
    const int mark = line.mark != nullptr ? w.mark_chars : 0;
    double x = MARGIN;
    int chars = w.chars - HELP_WRAP_INDENT - mark;
    if (w.beside) {
        add_help_row(h, HELP_KEYS_PART, i, 0, static_cast<int>(std::strlen(line.keys)), x, *y);
        x += h->keys_column;
        chars = w.chars - h->keys_column / HELP_CHAR_WIDTH - mark;
    } else {
        // Under its keys, indented; a line with no keys (a menu entry) is the text alone.
        if (line.keys[0] != '\0') {
            add_wrapped(h, HELP_KEYS_PART, i, line.keys, w.chars, x, y);
            *y += HELP_LINE_HEIGHT;
        }
        x += HELP_WRAP_INDENT * HELP_CHAR_WIDTH;
    }
    add_wrapped(h, HELP_TEXT_PART, i, line.text, chars, x, y);
    if (line.marked && line.mark != nullptr) {
        const HelpRow& last = h->row[h->row_count - 1];
        add_help_row(h, HELP_MARK_PART, i, 0, static_cast<int>(std::strlen(line.mark)),
                     last.x + HELP_CHAR_WIDTH * (last.length + 1), *y);
    }
}

// The help in a window narrower than its widest line: every text wrapped to the window, the
// lines one under another, as many as the height holds with the note on the rest. False when
// the window is too small for even one line.
bool lay_out_wrapped_help(const SceneInputs& in, HelpLayout* h, double room_width, double room_height)
{
    HelpWrap w{static_cast<int>(std::floor((room_width - 2.0 * MARGIN) / HELP_CHAR_WIDTH)), true, 0};
    for (int i = 0; i < in.help_count; ++i) {
        if (in.help[i].mark != nullptr) {
            w.mark_chars = std::max(w.mark_chars, 1 + static_cast<int>(std::strlen(in.help[i].mark)));
        }
    }
    if (w.chars - HELP_WRAP_INDENT - w.mark_chars < HELP_WRAP_MIN_CHARACTERS) {
        return false;
    }
    w.beside = w.chars - h->keys_column / HELP_CHAR_WIDTH - w.mark_chars >= HELP_WRAP_MIN_CHARACTERS;
    const int title_rows = wrapped_row_count(in.help_title, w.chars);
    const int foot_rows = wrapped_row_count(in.help_mode, w.chars) + wrapped_row_count(in.help_closing, w.chars);
    // The last baseline, a margin below it, within the room: lines shown as long as they fit
    // with the note on the rest (when there is a rest) below them.
    const auto height_of = [&](int rows) { return (rows + title_rows + foot_rows) * HELP_LINE_HEIGHT + HELP_GAP + MARGIN; };
    int rows = 0;
    int shown = 0;
    while (shown < in.help_count) {
        const int next = rows + wrapped_line_rows(in.help[shown], *h, w);
        char more[TEXT_MAX];
        std::snprintf(more, sizeof more, "... %d more lines in a larger window", in.help_count - shown - 1);
        const int note = shown + 1 < in.help_count ? wrapped_row_count(more, w.chars) : 0;
        if (height_of(next + note) > room_height) {
            break;
        }
        rows = next;
        ++shown;
    }
    if (shown == 0) {
        return false;
    }
    h->wrapped = true;
    h->columns = 1;
    h->shown = shown;
    h->more[0] = '\0';
    if (shown < in.help_count) {
        std::snprintf(h->more, sizeof h->more, "... %d more lines in a larger window", in.help_count - shown);
    }
    double y = HELP_LINE_HEIGHT;
    add_wrapped(h, HELP_TITLE_PART, -1, in.help_title, w.chars, MARGIN, &y);
    for (int i = 0; i < shown; ++i) {
        y += HELP_LINE_HEIGHT;
        add_wrapped_line(in, i, h, w, &y);
    }
    if (h->more[0] != '\0') {
        y += HELP_LINE_HEIGHT;
        add_wrapped(h, HELP_MORE_PART, -1, h->more, w.chars, MARGIN, &y);
    }
    y += HELP_LINE_HEIGHT + HELP_GAP;
    add_wrapped(h, HELP_MODE_PART, -1, in.help_mode, w.chars, MARGIN, &y);
    y += HELP_LINE_HEIGHT;
    add_wrapped(h, HELP_CLOSING_PART, -1, in.help_closing, w.chars, MARGIN, &y);
    h->rows = rows;
    double right = 0.0;
    for (int r = 0; r < h->row_count; ++r) {
        right = std::max(right, h->row[r].x + HELP_CHAR_WIDTH * h->row[r].length);
    }
    h->width = right + MARGIN;
    h->height = y + MARGIN;
    return true;
}

// The help: in one column where the window has room for it, in two or three side by side where
// it is wide but short, its first lines with a note on how many more a larger window shows where
// it is short even for that, and wrapped to the window where it is narrower than its widest
// line. It was asked for, so it stands over the drawing (the points are drawn over it again);
// the other texts keep clear of it.
void lay_out_help_panel(Scene* s)
{
    const SceneInputs& in = s->in;
    HelpLayout& h = s->texts.help;
    h.panel = Placed{false, 0.0, 0.0};
    h.more[0] = '\0';
    h.row_count = 0;
    h.wrapped = false;
    if (!(s->view.help || s->view.words) || in.help_count == 0) {
        return;
    }
    int line_width = 0;
    help_measure(in, &h, &line_width);
    const int across = std::max(help_text_width(in.help_title),
                                std::max(help_text_width(in.help_mode), help_text_width(in.help_closing)));
    h.column_width = line_width + HELP_CHAR_WIDTH * HELP_COLUMN_GAP;
    // From its place in the upper left to the window's right and bottom edges (or the status line).
    const double room_width = s->width - static_cast<double>(MARGIN);
    const double room_height = s->height - static_cast<double>(MARGIN) - (s->texts.status ? STATUS_HEIGHT : 0);
    // Title, lines, a half-line gap, the mode, the closing line, a margin below.
    const auto height_of = [](int rows) { return (rows + 3.0) * HELP_LINE_HEIGHT + HELP_GAP + MARGIN; };
    const auto width_of = [&](int columns) {
        return std::max<double>(across, columns * h.column_width - HELP_CHAR_WIDTH * HELP_COLUMN_GAP) + 2.0 * MARGIN;
    };
    h.columns = 0;
    for (int columns = 1; columns <= HELP_COLUMNS_MAX && h.columns == 0; ++columns) {
        const int rows = (in.help_count + columns - 1) / columns;
        if (width_of(columns) <= room_width && height_of(rows) <= room_height) {
            h.columns = columns;
            h.rows = rows;
            h.shown = in.help_count;
        }
    }
    if (h.columns == 0 && width_of(1) > room_width) {
        if (lay_out_wrapped_help(in, &h, room_width, room_height)) {
            h.panel = Placed{true, static_cast<double>(MARGIN), static_cast<double>(MARGIN)};
            take(help_box(h));
        }
        return;  // else too small for even a line: a note says so once the rest is placed
    }
    if (h.columns == 0) {
        // The first lines in as many columns as the width allows, the last row saying how many
        // more there are.
        int columns = 1;
        while (columns < HELP_COLUMNS_MAX && width_of(columns + 1) <= room_width) {
            ++columns;
        }
        const int rows = static_cast<int>(std::floor((room_height - height_of(0)) / HELP_LINE_HEIGHT)) - 1;
        if (rows < 1) {
            return;  // no room for even a line: a note says so once the rest is placed
        }
        h.columns = columns;
        h.rows = rows;
        h.shown = std::min(in.help_count, rows * columns);
        std::snprintf(h.more, sizeof h.more, "... %d more lines in a larger window", in.help_count - h.shown);
    }
    h.width = width_of(h.columns);
    h.height = height_of(h.rows + (h.more[0] != '\0' ? 1 : 0));
    h.panel = Placed{true, static_cast<double>(MARGIN), static_cast<double>(MARGIN)};
    help_rows_in_columns(in, &h);
    take(help_box(h));
}

}  // namespace

void lay_out_help(Scene* s)
{
    lay_out_help_panel(s);
    HelpLayout& h = s->texts.help;
    // Asked for, so where it has no room its note comes before every other text.
    h.note.shown = false;
    if ((s->view.help || s->view.words) && !h.panel.shown) {
        h.note = place_note(HELP_TOO_SMALL);
    }
}

