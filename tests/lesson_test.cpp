// Lessons against the recording stand-in, through the real keys: a lesson built step by step,
// saved and opened again exactly; every kind of bad lesson refused whole; the steps keeping
// their own edits, undo working within the step and taking back a step deleted or added; the
// probe's place kept with its step; the caption at the top of the frame, clear of the points,
// wrapped and in the fonts' characters; and the handout's figures, in order.
#include "document/document.h"
#include "editor_fixture.h"
#include "frame_text.h"
#include "explore/internal.h"
#include "render/render.h"

#include "platform/gl.h"
#include "platform/keys.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned char CTRL_N = 14;
constexpr unsigned char CTRL_S = 19;
constexpr unsigned char CTRL_Z = 26;
constexpr unsigned char CTRL_Y = 25;
constexpr unsigned char CTRL_P = 16;
constexpr unsigned char CTRL_E = 5;
constexpr unsigned char DELETE_KEY = 127;
constexpr unsigned char BACKSPACE = 8;

void press(unsigned char key, int modifiers = 0)
{
    g_gl.modifiers = modifiers;
    on_key(key, 0, 0);
    g_gl.modifiers = 0;
}

void ctrl(unsigned char key) { press(key, GLUT_ACTIVE_CTRL); }
void page_down() { on_special_key(GLUT_KEY_PAGE_DOWN, 0, 0); }
void page_up() { on_special_key(GLUT_KEY_PAGE_UP, 0, 0); }

void click(int x, int y)
{
    on_hover(x, y);
    left_click(x, y);
    on_hover(695, 495);  // rest away from every point
}

std::vector<Point2> points_now()
{
    return std::vector<Point2>(g_points, g_points + g_point_count);
}

void expect_points(const std::vector<Point2>& want, const char* what)
{
    ASSERT_EQ(g_point_count, static_cast<int>(want.size())) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(g_points[i].x, want[i].x) << what << ", point " << i;
        EXPECT_EQ(g_points[i].y, want[i].y) << what << ", point " << i;
    }
}

// The places of the dots (10 by 10 squares) in an SVG picture: each `<rect x="X" y="Y"
// width="10" height="10"`, X and Y as whole numbers.
std::vector<std::pair<int, int>> dots_in(const std::string& svg)
{
    std::vector<std::pair<int, int>> dots;
    const std::string start = "<rect x=\"";
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        double x = 0.0;
        double y = 0.0;
        int used = 0;
        const std::string tail = svg.substr(at, 120);
        if (std::sscanf(tail.c_str(), "<rect x=\"%lf\" y=\"%lf\" width=\"10\" height=\"10\"%n", &x, &y, &used) == 2 &&
            used > 0) {
            dots.emplace_back(static_cast<int>(x), static_cast<int>(y));
        }
    }
    return dots;
}

struct ScratchSession {
    fs::path dir = fs::temp_directory_path() /
                   ("spline-lesson-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
    fs::path here = fs::current_path();
    ScratchSession()
    {
        fs::create_directories(dir);
        reset_editor_state();
        forget_drawing_file();
        fs::current_path(dir);
    }
    ~ScratchSession()
    {
        fs::current_path(here);
        forget_drawing_file();
        reset_editor_state();
        std::error_code code;
        fs::remove_all(dir, code);
    }
};

std::string file_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LessonTest : public EditorTest {};

// A lesson of seven steps built with the keys, each step one point more than the last and its
// own caption, the probe at a place of its own in step 5, the triangle in step 7.
void build_seven_steps(std::vector<std::vector<Point2>>* points)
{
    editor_choose_mode(MODE_HERMITE);
    for (int step = 0; step < 7; ++step) {
        if (step > 0) {
            ctrl(CTRL_N);
        }
        if (step < 6) {
            click(100 + 60 * step, 200 + 20 * (step % 2));
        } else {
            editor_choose_mode(MODE_BARYCENTRIC);
            click(100, 400);
            click(300, 400);
            click(200, 250);
        }
        std::string error;
        ASSERT_TRUE(set_lesson_caption("Step " + std::to_string(step + 1) + (step == 3 ? ":\nthe second line" : ""),
                                       &error))
            << error;
        if (step == 4) {
            press('p');
            probe_put(2.5);
        }
        points->push_back(points_now());
    }
}

TEST_F(LessonTest, ASevenStepLessonIsSavedAndOpensAgainExactly)
{
    ScratchSession session;
    std::vector<std::vector<Point2>> points;
    build_seven_steps(&points);
    ASSERT_EQ(lesson_step_count(), 7);
    std::string error;
    ASSERT_TRUE(set_drawing_title("Curves, step by step", &error));
    for (int i = 0; i < 3; ++i) {
        page_up();
    }
    ASSERT_EQ(lesson_step_shown(), 3);
    click(500, 100);  // an edit in step 4, after the steps were made
    points[3].push_back(Point2{500, 100});
    ctrl(CTRL_S);
    const std::string saved = file_text("spline-1.json");
    ASSERT_NE(saved.find("\"steps\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"step\": 4"), std::string::npos) << "the step shown is kept";

    reset_editor_state();
    forget_drawing_file();
    std::string notice;
    ASSERT_TRUE(open_drawing("spline-1.json", &error, &notice)) << error;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(drawing_title(), "Curves, step by step");
    ASSERT_EQ(lesson_step_count(), 7);
    EXPECT_EQ(lesson_step_shown(), 3) << "opened at the step it was saved at";
    EXPECT_EQ(lesson_caption(), "Step 4:\nthe second line");
    EXPECT_EQ(write_lesson(lesson_document()), saved) << "reopened, it writes the same text";
    while (lesson_step_shown() > 0) {
        page_up();
    }
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        EXPECT_EQ(lesson_caption(), "Step " + std::to_string(step + 1) + (step == 3 ? ":\nthe second line" : ""));
        if (step < 6) {
            EXPECT_EQ(g_mode, MODE_HERMITE);
            expect_points(points[static_cast<size_t>(step)], "the step's points");
        } else {
            EXPECT_EQ(g_mode, MODE_BARYCENTRIC);
            EXPECT_EQ(g_triangle_count, 3);
            EXPECT_EQ(g_triangle[2].y, 250);
        }
        EXPECT_EQ(current_view().probe, step >= 4) << "each step keeps its view";
        if (step == 4) {
            EXPECT_DOUBLE_EQ(probe_parameter(), 2.5) << "and the probe's place";
        }
        page_down();
    }
    EXPECT_EQ(lesson_step_shown(), 6) << "Page Down on the last step stays there";
}

// Thick lines are the room's, not the lesson's: pressed once for a projector they stay on from
// step to step and over a file opened, and no file holds them; each step's own switches still
// come and go with it.
TEST_F(LessonTest, ThickLinesStayAsTheWindowHasThemAndNoFileHoldsThem)
{
    ScratchSession session;
    press('t');
    ctrl(CTRL_N);
    press('t');  // the second step shows no handles
    page_up();
    press('w');
    ASSERT_TRUE(current_view().thick_lines);
    page_down();
    EXPECT_TRUE(current_view().thick_lines) << "the next step is shown thick too";
    EXPECT_FALSE(current_view().tangents) << "with its own switches";
    page_up();
    EXPECT_TRUE(current_view().tangents);
    ctrl(CTRL_S);
    const std::string saved = file_text("spline-1.json");
    EXPECT_EQ(saved.find("thick"), std::string::npos) << saved;

    press('w');
    std::string error;
    std::string notice;
    ASSERT_TRUE(open_drawing("spline-1.json", &error, &notice)) << error;
    EXPECT_FALSE(current_view().thick_lines) << "a file opened leaves the window's lines as they were";
    press('w');
    ASSERT_TRUE(open_drawing("spline-1.json", &error, &notice)) << error;
    EXPECT_TRUE(current_view().thick_lines);
    press(27);  // Escape: everything off, thick lines too
    EXPECT_FALSE(current_view().thick_lines);
}

// The probe's place is the step's, with its view: Escape turns every overlay off but leaves the
// place, so the step still gives it, and switching the probe on again starts from the pointer.
TEST_F(LessonTest, EscapeLeavesTheStepsProbePlace)
{
    set_points({{100, 300}, {250, 120}, {400, 300}});
    g_mode = MODE_HERMITE;
    press('p');
    probe_put(1.25);
    press(27);
    EXPECT_FALSE(current_view().probe);
    EXPECT_DOUBLE_EQ(lesson_document().steps[0].view.probe_u, 1.25);
    EXPECT_NE(write_lesson(lesson_document()).find("\"u\": 1.25"), std::string::npos);
    on_hover(395, 300);
    press('p');
    EXPECT_GT(probe_parameter(), 1.9) << "switched on again, the probe follows the pointer";
}

// The page writes its address only when the program says the lesson may have changed: every
// change of the lesson's text is told (once), and what changes nothing (a hover away from the
// points, a frame, a switch pressed twice) is not.
TEST_F(LessonTest, ThePageIsToldOfEveryChangeOfTheLessonAndOfNothingElse)
{
    std::string error;
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"a point placed", [] { g_mode = MODE_HERMITE; click(100, 300); }},
        {"another", [] { click(300, 120); }},
        {"a point moved", [] { editor_move_point(1, 310, 130); }},
        {"a switch", [] { press('t'); }},
        {"the probe put", [] { press('p'); probe_put(0.5); }},
        {"a caption", [&error] { set_lesson_caption("First", &error); }},
        {"the title", [&error] { set_drawing_title("Curves", &error); }},
        {"a step added", [] { ctrl(CTRL_N); }},
        {"the step's caption", [&error] { set_lesson_caption("Second", &error); }},
        {"the step before shown", [] { page_up(); }},
        {"closed", [] { press('c'); }},
        {"undone", [] { press('u'); }},
    };
    spline_lesson_changed();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::string before = write_lesson(lesson_document());
        change.make();
        ASSERT_NE(write_lesson(lesson_document()), before) << "the change changes the lesson's text";
        EXPECT_EQ(spline_lesson_changed(), 1);
        EXPECT_EQ(spline_lesson_changed(), 0) << "told once";
    }
    on_hover(690, 490);
    on_display();
    press('k');
    press('k');
    EXPECT_EQ(spline_lesson_changed(), 0) << "a hover, a frame and a switch pressed twice change nothing";
    forget_drawing_file();  // the title with it
}

TEST_F(LessonTest, ADrawingIsALessonOfOneStepAndIsWrittenAsADrawing)
{
    set_points({{10, 20}, {30, 40}});
    g_mode = MODE_HERMITE;
    const std::string drawing = write_drawing(editor_drawing(), current_view(), "");
    EXPECT_EQ(write_lesson(lesson_document()), drawing);
    EXPECT_EQ(drawing.find("\"steps\""), std::string::npos);
    LessonDocument read;
    std::string error;
    ASSERT_TRUE(read_lesson(drawing, DEFAULT_VIEW, &read, &error)) << error;
    ASSERT_EQ(read.steps.size(), 1u);
    EXPECT_TRUE(is_plain_drawing(read));
    // A caption makes it a lesson, even of one step; read_drawing refuses a lesson.
    ASSERT_TRUE(set_lesson_caption("Two points", &error));
    const std::string lesson = write_lesson(lesson_document());
    EXPECT_NE(lesson.find("\"version\": 2"), std::string::npos) << lesson;
    EXPECT_NE(lesson.find("\"caption\": \"Two points\""), std::string::npos) << lesson;
    DrawingDocument plain;
    EXPECT_FALSE(read_drawing(lesson, DEFAULT_VIEW, &plain, &error));
    EXPECT_EQ(error, "is a lesson of 1 steps, not one drawing");
}

// A lesson of one step keeps its probe's place through a save and an open: written as a lesson
// of one step when the probe stands anywhere but 0, and opened held there, whatever the pointer
// does.
TEST_F(LessonTest, AOneStepLessonKeepsItsProbesPlace)
{
    const std::string file = std::string(R"({"format": "spline-drawing", "version": 2, "steps": [)") +
                             R"({"mode": "hermite", "points": [[100, 300], [250, 120], [400, 300]], )" +
                             R"("view": {"probe": true}, "u": 1.5}]})";
    LessonDocument read;
    std::string error;
    ASSERT_TRUE(read_lesson(file, DEFAULT_VIEW, &read, &error)) << error;
    EXPECT_FALSE(is_plain_drawing(read));
    adopt_lesson(read);
    on_hover(120, 290);
    on_hover(390, 290);
    LessonDocument again;
    ASSERT_TRUE(read_lesson(write_lesson(lesson_document()), DEFAULT_VIEW, &again, &error)) << error;
    ASSERT_EQ(again.steps.size(), 1u);
    EXPECT_DOUBLE_EQ(again.steps[0].view.probe_u, 1.5);
    // At u = 0 the same step is a drawing, written as one.
    read.steps[0].view.probe_u = 0.0;
    EXPECT_TRUE(is_plain_drawing(read));
    const std::string plain = write_lesson(read);
    EXPECT_EQ(plain.find("\"steps\""), std::string::npos);
    // A drawing gives the probe no place: opened with the probe on, the pointer moves it.
    LessonDocument drawing;
    ASSERT_TRUE(read_lesson(plain, DEFAULT_VIEW, &drawing, &error)) << error;
    adopt_lesson(drawing);
    EXPECT_FALSE(current_view().probe_held);
    on_hover(390, 290);
    EXPECT_GT(probe_parameter(), 1.5) << "the pointer near the last point did not move the probe";
}

TEST_F(LessonTest, EveryBadLessonIsRefusedWholeWithOneLineSayingWhy)
{
    const std::string head = R"({"format": "spline-drawing", "version": 2, )";
    const std::string good = R"({"mode": "hermite", "points": [[1, 2]]})";
    std::string many;
    for (int i = 0; i <= MAX_LESSON_STEPS; ++i) {
        many += (i == 0 ? "" : ", ") + good;
    }
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {head + R"("steps": []})", "\"steps\" is not a list of at least one step"},
        {head + R"("steps": {"a": 1}})", "\"steps\" is not a list of at least one step"},
        {head + R"("steps": [)" + many + "]}", "\"steps\" has 101 steps; at most 100 are kept"},
        {head + R"("steps": [)" + good + R"(, 7]})", "step 2 is not an object"},
        {head + R"("steps": [)" + good + R"(, {"points": []}]})", "step 2: \"mode\" is missing or not a string"},
        {head + R"("steps": [)" + good + R"(, {"mode": "none", "points": [[1, "x"]]}]})",
         "step 2: points 1's y is not a number"},
        {head + R"("steps": [{"mode": "barycentric", "points": [[1, 2]]}]})",
         "step 1: points are given in the barycentric mode"},
        {head + R"("steps": [{"mode": "none", "caption": 5}]})", "step 1: \"caption\" is not a string"},
        {head + R"("steps": [{"mode": "none", "caption": "a\nb\nc"}]})", "step 1: \"caption\" has more than two lines"},
        {head + R"("steps": [{"mode": "none", "caption": "tab\there"}]})", "step 1: \"caption\" holds a control character"},
        {head + R"("steps": [{"mode": "none", "caption": ")" + std::string(281, 'x') + R"("}]})",
         "step 1: \"caption\" is longer than 280 characters"},
        {head + R"("steps": [{"mode": "none", "u": -1}]})", "step 1: \"u\" is not a number from 0 to 100"},
        {head + R"("steps": [{"mode": "none", "u": "1"}]})", "step 1: \"u\" is not a number from 0 to 100"},
        {head + R"("step": 3, "steps": [)" + good + ", " + good + "]}", "\"step\" is not a whole number from 1 to 2"},
        {head + R"("step": 0, "steps": [)" + good + "]}", "\"step\" is not a whole number from 1 to 1"},
        {head + R"("step": 1.5, "steps": [)" + good + "]}", "\"step\" is not a whole number from 1 to 1"},
        {head + R"("mode": "none", "steps": [)" + good + "]}",
         "\"mode\" stands beside \"steps\"; each step of a lesson holds its own"},
        {head + R"("title": 3, "steps": [)" + good + "]}", "\"title\" is not a string"},
        {head + R"("steps": [{"mode": "none", "view": {"family": 0}}]})",
         "step 1: the view's \"family\" is not a whole number from 1 to 7"},
        // Lessons are version 2; a key twice, a number no type holds and a caption of more lines
        // than it says are refused like any other fault.
        {R"({"format": "spline-drawing", "version": 1, "steps": [)" + good + "]}",
         "a lesson (\"steps\") is version 2 or later"},
        {head + R"("steps": [{"mode": "none", "u": 1e400}]})", "parse error at line 1, column 80: the number \"1e400\""},
        {head + R"("steps": [{"mode": "none", "u": 1, "u": 2}]})", "the key \"u\" is given twice in one object"},
        {head + R"("steps": [{"mode": "none", "caption": "a\u2028b"}]})", "step 1: \"caption\" holds a control character"},
        {head + R"("steps": [{"mode": "none", "caption": "a\u0085b"}]})", "step 1: \"caption\" holds a control character"},
    };
    set_points({{7, 8}, {9, 10}, {11, 12}});
    g_mode = MODE_HERMITE;
    std::string error;
    ASSERT_TRUE(set_lesson_caption("kept", &error));
    ctrl(CTRL_N);
    const std::string before = write_lesson(lesson_document());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 100));
        LessonDocument untouched;
        EXPECT_FALSE(read_lesson(c.text, DEFAULT_VIEW, &untouched, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << "said: " << error << "\n  not: " << c.message;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        const std::string page = spline_open_drawing_text(c.text.c_str());
        EXPECT_EQ(page, error) << "the page says the same";
        EXPECT_EQ(write_lesson(lesson_document()), before) << "the lesson in the window is untouched";
    }
    // A key this version does not know, in a step, is named but no reason to refuse the file.
    LessonDocument read;
    ASSERT_TRUE(read_lesson(head + R"("steps": [{"mode": "none", "colour": 1}]})", DEFAULT_VIEW, &read, &error));
    EXPECT_EQ(read.notice, "this version does not know the key step 1's \"colour\"");
}

// A lesson is never grown past what a file or a link can hold: Ctrl+N on a heavy step is
// refused at the limit with a message, the lesson as it was, and every lesson it made opens.
TEST_F(LessonTest, AStepThatWouldPassTheFilesLimitIsRefused)
{
    editor_choose_mode(MODE_HERMITE);
    // A heavy step: every point with a hand-set tangent of long decimals, a long caption.
    for (int i = 0; i < MAX_POINTS; ++i) {
        g_points[i] = Point2{10.123456789012345 + 6.1 * i, 400.98765432109876 - 3.3 * i};
        g_hand_tangents[i] = HandTangent{true, Point2{123.45678901234567 + i, -98.765432109876543 - i}};
    }
    g_point_count = MAX_POINTS;
    std::string error;
    std::string caption;
    for (size_t i = 0; i < MAX_CAPTION_CHARACTERS; ++i) {
        caption += "\xe2\x82\xac";  // the euro sign: three bytes a character
    }
    ASSERT_TRUE(set_lesson_caption(caption, &error)) << error;
    const size_t one_step = write_lesson(lesson_document()).size();
    ASSERT_GT(one_step * MAX_LESSON_STEPS, MAX_DRAWING_BYTES) << "test set-up: the steps would not reach the limit";
    int steps = 1;
    while (steps < MAX_LESSON_STEPS) {
        ctrl(CTRL_N);
        if (lesson_step_count() == steps) {
            break;  // refused
        }
        ++steps;
    }
    ASSERT_LT(steps, MAX_LESSON_STEPS) << "every step was taken";
    const std::string text = write_lesson(lesson_document());
    EXPECT_LE(text.size(), MAX_DRAWING_BYTES);
    EXPECT_GT(text.size() + one_step, MAX_DRAWING_BYTES) << "refused with room for one more";
    LessonDocument read;
    EXPECT_TRUE(read_lesson(text, DEFAULT_VIEW, &read, &error)) << error;
    reset_gl_record();
    on_display();
    EXPECT_TRUE(shows_text("no room for another step: the lesson would pass 1 MiB")) << "the refusal says why";
    std::string why;
    EXPECT_FALSE(add_step(&why));
    EXPECT_NE(why.find("the lesson would pass 1 MiB"), std::string::npos) << why;
}

// A drawing of another title opened over the drawing (a link pasted into the page) is undone
// with its title: undo gives back the drawing and the title it had, redo both again.
TEST_F(LessonTest, UndoOfAnOpenedDrawingGivesItsTitleBack)
{
    const std::string head = R"({"format": "spline-drawing", "version": 1, "title": ")";
    ASSERT_STREQ(spline_open_drawing_text((head + R"(Alpha", "mode": "hermite", "points": [[10, 20], [30, 40]]})").c_str()), "");
    EXPECT_EQ(drawing_title(), "Alpha");
    ASSERT_STREQ(spline_open_drawing_text((head + R"(Charlie", "mode": "none", "points": [[50, 60]]})").c_str()), "");
    EXPECT_EQ(drawing_title(), "Charlie");
    ctrl(CTRL_Z);
    EXPECT_EQ(drawing_title(), "Alpha");
    expect_points({{10, 20}, {30, 40}}, "undo gives Alpha's drawing back");
    ctrl(CTRL_Y);
    EXPECT_EQ(drawing_title(), "Charlie");
    expect_points({{50, 60}}, "redo opens Charlie again");
}

TEST_F(LessonTest, EachStepKeepsItsEditsAndUndoWorksWithinTheStep)
{
    editor_choose_mode(MODE_HERMITE);
    click(100, 100);
    click(200, 100);
    ctrl(CTRL_N);  // step 2 starts as a copy of step 1
    EXPECT_EQ(lesson_step_count(), 2);
    EXPECT_EQ(lesson_step_shown(), 1);
    expect_points({{100, 100}, {200, 100}}, "the new step is a copy");
    EXPECT_EQ(undo_steps(), 1) << "a new step has no undo of its own yet, only the step's addition beneath";
    click(300, 100);
    click(400, 100);
    ctrl(CTRL_Z);
    expect_points({{100, 100}, {200, 100}, {300, 100}}, "undo takes back step 2's last point");
    page_up();
    expect_points({{100, 100}, {200, 100}}, "step 1 as it was");
    EXPECT_EQ(undo_steps(), 0) << "changing the step is not a change to undo";
    ctrl(CTRL_Z);
    expect_points({{100, 100}, {200, 100}}, "undo in step 1 reaches nothing of step 2");
    EXPECT_EQ(lesson_step_count(), 2);
    page_down();
    expect_points({{100, 100}, {200, 100}, {300, 100}}, "step 2 kept its edits, the undone one too");

    // Deleting a step needs Ctrl and Shift both; Delete with Ctrl alone deletes nothing.
    press(DELETE_KEY, GLUT_ACTIVE_CTRL);
    press(BACKSPACE, GLUT_ACTIVE_CTRL);
    EXPECT_EQ(lesson_step_count(), 2);
    press(DELETE_KEY, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    ASSERT_EQ(lesson_step_count(), 1);
    expect_points({{100, 100}, {200, 100}}, "the step before the last is shown");
    ctrl(CTRL_Z);
    ASSERT_EQ(lesson_step_count(), 2) << "undo brings the deleted step back";
    EXPECT_EQ(lesson_step_shown(), 1);
    expect_points({{100, 100}, {200, 100}, {300, 100}}, "as it was");
    ctrl(CTRL_Y);
    EXPECT_EQ(lesson_step_count(), 1) << "redo deletes it again";
    ctrl(CTRL_Z);
    EXPECT_EQ(lesson_step_count(), 2);
    // An edit after the deletion is undone first, then the deletion.
    press(BACKSPACE, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    ASSERT_EQ(lesson_step_count(), 1);
    click(600, 300);
    ctrl(CTRL_Z);
    EXPECT_EQ(lesson_step_count(), 1);
    expect_points({{100, 100}, {200, 100}}, "the edit is undone first");
    ctrl(CTRL_Z);
    EXPECT_EQ(lesson_step_count(), 2) << "then the deletion";
    // A step shown since forgets the deletion: undo does not bring back a step from elsewhere.
    press(DELETE_KEY, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    ctrl(CTRL_N);
    page_up();
    ctrl(CTRL_Z);
    EXPECT_EQ(lesson_step_count(), 2);
    // One step is never deleted.
    press(DELETE_KEY, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    press(DELETE_KEY, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    EXPECT_EQ(lesson_step_count(), 1);
    // Undo takes back a step added, too.
    ctrl(CTRL_N);
    ctrl(CTRL_Z);
    EXPECT_EQ(lesson_step_count(), 1);
}

TEST_F(LessonTest, StepsWaitWhileAButtonIsHeld)
{
    editor_choose_mode(MODE_HERMITE);
    click(100, 100);
    ctrl(CTRL_N);
    on_hover(100, 100);
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    on_drag(150, 150);
    page_up();
    ctrl(CTRL_N);
    press(DELETE_KEY, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    EXPECT_EQ(lesson_step_count(), 2);
    EXPECT_EQ(lesson_step_shown(), 1) << "the drag keeps its step";
    on_mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 150, 150);
    expect_points({{150, 150}}, "the drag moved step 2's point");
    page_up();
    expect_points({{100, 100}}, "and not step 1's");
}

const RecordedText* text_with(const std::string& part)
{
    for (const RecordedText& t : g_gl.texts) {
        if (t.text.find(part) != std::string::npos) {
            return &t;
        }
    }
    return nullptr;
}

TEST_F(LessonTest, TheCaptionStandsAtTheTopClearOfThePointsWithTheStepBesideIt)
{
    editor_choose_mode(MODE_HERMITE);
    // Points along the top's middle, where the caption would stand first.
    set_points({{300, 20}, {350, 25}, {400, 20}, {350, 300}});
    std::string error;
    ASSERT_TRUE(set_lesson_caption("The curve through four points", &error));
    ctrl(CTRL_N);
    reset_gl_record();
    on_display();
    const RecordedText* caption = text_with("The curve through four points");
    const RecordedText* step = text_with("step 2 of 2");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->y, caption->y) << "beside the caption's first row";
    EXPECT_GT(step->x, caption->x + 9 * 29);
    EXPECT_LT(caption->y, 500 / 3 + 20) << "at the top";
    const Box box = text_box(caption->x, caption->y, caption->text.c_str(), CAPTION_PADDING);
    const Box step_box = text_box(step->x, step->y, step->text.c_str(), CAPTION_PADDING);
    for (int i = 0; i < g_point_count; ++i) {
        const Box dot{g_points[i].x - DOT_REACH, g_points[i].y - DOT_REACH, g_points[i].x + DOT_REACH,
                      g_points[i].y + DOT_REACH};
        EXPECT_FALSE(boxes_overlap(box, dot)) << "the caption covers point " << i + 1;
        EXPECT_FALSE(boxes_overlap(step_box, dot)) << "the step's number covers point " << i + 1;
    }

    // A long caption wraps at spaces into rows inside the window, the fonts' Latin-1 for
    // what they have and "?" for the rest.
    std::string words;
    while (words.size() < 250) {
        words += "curvature ";
    }
    ASSERT_TRUE(set_lesson_caption(words + "caf\xc3\xa9 \xe2\x86\x92", &error)) << error;
    reset_gl_record();
    on_display();
    int rows = 0;
    std::string all;
    for (const RecordedText& t : g_gl.texts) {
        if (t.text.find("curvature") != std::string::npos || t.text.find("caf") != std::string::npos) {
            ++rows;
            all += t.text + " ";
            EXPECT_GE(t.x, 0);
            EXPECT_LE(t.x + 9 * static_cast<int>(t.text.size()), 700) << t.text;
            EXPECT_NE(t.text.back(), ' ') << "a row breaks at a space";
        }
    }
    EXPECT_GE(rows, 4);
    EXPECT_NE(all.find("caf\xe9 ?"), std::string::npos) << all;
    // "step 2 of 2" after the caption's last words, never mid-sentence: on the last row's
    // baseline after its end, or on a row below it.
    const RecordedText* last = nullptr;
    for (const RecordedText& t : g_gl.texts) {
        if (t.text.find("curvature") != std::string::npos || t.text.find("caf") != std::string::npos) {
            last = last == nullptr || t.y > last->y ? &t : last;
        }
    }
    ASSERT_NE(last, nullptr);
    const RecordedText* at_end = text_with("step 2 of 2");
    ASSERT_NE(at_end, nullptr);
    EXPECT_TRUE(at_end->y > last->y || (at_end->y == last->y && at_end->x >= last->x + 9 * static_cast<int>(last->text.size())))
        << "the step at (" << at_end->x << ", " << at_end->y << "), the last row at (" << last->x << ", " << last->y << ")";
    for (const RecordedText& t : g_gl.texts) {
        EXPECT_FALSE(t.y > at_end->y && t.text.find("curvature") != std::string::npos) << "a row after the step: " << t.text;
    }
    // Two rows where the second has room for it: at its end, on its baseline.
    ASSERT_TRUE(set_lesson_caption(words.substr(0, 90), &error)) << error;
    reset_gl_record();
    on_display();
    const RecordedText* second = nullptr;
    const RecordedText* first = nullptr;
    for (const RecordedText& t : g_gl.texts) {
        if (t.text.find("curvature") != std::string::npos) {
            (first == nullptr ? first : second) = &t;
        }
    }
    ASSERT_NE(second, nullptr) << "the caption wraps into two rows";
    const RecordedText* beside = text_with("step 2 of 2");
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->y, std::max(first->y, second->y)) << "on the last row";

    // A drawing of one step without a caption shows neither.
    press(DELETE_KEY, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    ASSERT_TRUE(set_lesson_caption("", &error));
    reset_gl_record();
    on_display();
    EXPECT_EQ(text_with("step 1 of 1"), nullptr);
    EXPECT_TRUE(g_gl.texts.empty());
}

// Ctrl+K types the step's caption and Ctrl+T the lesson's title, from the words as they stand:
// the status line shows them as typed, every key is the typing's, Backspace takes back a whole
// character, Enter keeps the words (the lesson's rules judging them) and Escape leaves them.
TEST_F(LessonTest, TheCaptionAndTheTitleAreTypedInTheWindow)
{
    editor_choose_mode(MODE_HERMITE);
    set_points({{100, 300}, {250, 120}, {400, 300}});
    const auto type = [](const std::string& keys) {
        for (const char c : keys) {
            press(static_cast<unsigned char>(c));
        }
    };
    const auto status_shows = [](const std::string& part) {
        reset_gl_record();
        on_display();
        return shows_text(part);
    };
    ctrl(11);  // Ctrl+K
    type("Three pints");
    press(BACKSPACE);
    press(BACKSPACE);
    press(BACKSPACE);
    press(BACKSPACE);
    type("oints h");  // h is typed, not the help
    EXPECT_TRUE(status_shows("caption: Three points h_"));
    EXPECT_FALSE(current_view().help);
    press(BACKSPACE);
    press(BACKSPACE);
    press(KEY_ENTER);
    EXPECT_EQ(lesson_caption(), "Three points");
    EXPECT_TRUE(status_shows("Three points")) << "the caption on its panel";
    EXPECT_FALSE(status_shows("caption:")) << "the typing has ended";

    ctrl(11);
    type(" more");
    press(KEY_ESCAPE);
    EXPECT_EQ(lesson_caption(), "Three points") << "Escape leaves the caption as it was";
    EXPECT_TRUE(view_is_default(current_view())) << "and is the typing's, not the overlays' off";

    std::string error;
    ASSERT_TRUE(set_drawing_title("Week 3: ", &error));
    ctrl(20);  // Ctrl+T, from the title as it stands: Latin-1 from the toolkit, UTF-8 in the lesson
    type("Caf");
    press(0xE9);
    press(BACKSPACE);
    press(0xE9);
    EXPECT_TRUE(status_shows("title: Week 3: Caf\xe9_"));
    press(KEY_ENTER);
    EXPECT_EQ(drawing_title(), "Week 3: Caf\xc3\xa9");

    // The limit of a caption: the typing stops there, and Enter keeps what it holds.
    ctrl(11);
    for (std::size_t i = 0; i < MAX_CAPTION_CHARACTERS + 10; ++i) {
        press('x');
    }
    press(KEY_ENTER);
    EXPECT_EQ(lesson_caption(), "Three points" + std::string(MAX_CAPTION_CHARACTERS - 12, 'x'));
    // The status line keeps the words' end in view in a window narrower than they are.
    ctrl(11);
    press(BACKSPACE);
    press('!');
    reset_gl_record();
    on_display();
    const RecordedText* line = text_with("caption: ...");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->text.find("xx!_"), std::string::npos) << line->text;
    EXPECT_LE(line->x + 9 * static_cast<int>(line->text.size()), 700) << line->text;
    press(KEY_ESCAPE);

    // Another step shown ends the typing: the words were the other step's.
    ctrl(11);
    type("abc");
    ctrl(CTRL_N);
    press(KEY_ENTER);
    EXPECT_EQ(lesson_caption().substr(0, 12), "Three points");
}

// The handout and the picture are made from the lesson's value: Ctrl+P and Ctrl+E leave the
// running program as it was. The probe moving along its curve keeps moving (and follows the
// pointer as before), the point under the pointer stays picked, and in the triangle mode the
// weights beside the cursor stay.
TEST_F(LessonTest, ThePicturesChangeNothingInTheRunningProgram)
{
    ScratchSession session;
    std::vector<std::vector<Point2>> points;
    build_seven_steps(&points);
    page_up();  // step 6: a curve of six points
    ASSERT_EQ(g_mode, MODE_HERMITE);
    if (!current_view().probe) {
        press('p');
    }
    press(' ');
    ASSERT_TRUE(probe_moving());
    on_hover(static_cast<int>(g_points[2].x), static_cast<int>(g_points[2].y));
    ASSERT_EQ(g_selected, 2);
    const double u = probe_parameter();
    const bool held = current_view().probe_held;
    const int timers = static_cast<int>(g_gl.timers.size());
    ctrl(CTRL_P);
    ctrl(CTRL_E);
    EXPECT_TRUE(probe_moving()) << "the handout stopped the moving probe";
    EXPECT_EQ(probe_parameter(), u);
    EXPECT_EQ(static_cast<int>(g_gl.timers.size()), timers) << "the probe's timer still runs";
    EXPECT_EQ(g_selected, 2) << "the pick was dropped";
    EXPECT_EQ(current_view().probe_held, held) << "the pictures put the probe at a number";
    run_timers();
    EXPECT_GT(probe_parameter(), u) << "the probe moves on";

    // The triangle: the weights beside the cursor are still there after Ctrl+P.
    page_down();
    ASSERT_EQ(g_mode, MODE_BARYCENTRIC);
    press('b');
    on_hover(200, 380);
    reset_gl_record();
    on_display();
    const std::string line = frame_scene().texts.weights_text;
    ASSERT_TRUE(frame_scene().cursor_weights);
    ctrl(CTRL_P);
    reset_gl_record();
    on_display();
    EXPECT_TRUE(frame_scene().cursor_weights) << "the cursor's weights were zeroed";
    EXPECT_EQ(std::string(frame_scene().texts.weights_text), line);
}

TEST_F(LessonTest, TheHandoutHoldsEveryStepsPictureAndCaptionInOrder)
{
    ScratchSession session;
    std::vector<std::vector<Point2>> points;
    build_seven_steps(&points);
    std::string error;
    ASSERT_TRUE(set_drawing_title("Curves <& \"quotes\">", &error));
    ASSERT_TRUE(set_lesson_caption("Step 7 & the <triangle>", &error));
    page_up();
    click(650, 450);
    const std::string before = write_lesson(lesson_document());
    ctrl(CTRL_P);
    EXPECT_STREQ(keeping_message(), "handout written to spline-1.html");
    const std::string html = file_text("spline-1.html");
    EXPECT_EQ(write_lesson(lesson_document()), before) << "the handout changes nothing";
    EXPECT_EQ(lesson_step_shown(), 5);
    EXPECT_NE(html.find("<title>Curves &lt;&amp; &quot;quotes&quot;&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    EXPECT_EQ(html.find("<?xml"), std::string::npos) << "the pictures are inline";
    EXPECT_EQ(html.find("src="), std::string::npos) << "nothing fetched";
    size_t at = 0;
    for (int step = 1; step <= 7; ++step) {
        const std::string figure = "<figure id=\"step-" + std::to_string(step) + "\">";
        const size_t here = html.find(figure, at);
        ASSERT_NE(here, std::string::npos) << figure;
        const size_t end = html.find("</figure>", here);
        const std::string body = html.substr(here, end - here);
        EXPECT_NE(body.find("Step " + std::to_string(step) + " of 7</span>"), std::string::npos) << body.substr(0, 200);
        EXPECT_NE(body.find(step == 7 ? "Step 7 &amp; the &lt;triangle&gt;" : step == 4 ? "Step 4:<br>the second line"
                                                                                        : "Step " + std::to_string(step)),
                  std::string::npos);
        EXPECT_NE(body.find("<svg"), std::string::npos);
        // Each picture is its own step's: a dot (10 by 10) at each of its points and nowhere else
        // (a dot may be drawn twice, over a panel).
        if (step < 7) {
            std::vector<Point2> want = points[static_cast<size_t>(step - 1)];
            if (step == 6) {
                want.push_back(Point2{650, 450});
            }
            std::set<std::pair<int, int>> wanted;
            for (Point2 p : want) {
                wanted.insert({static_cast<int>(p.x) - 5, static_cast<int>(p.y) - 5});
            }
            std::set<std::pair<int, int>> drawn;
            for (const std::pair<int, int>& dot : dots_in(body)) {
                drawn.insert(dot);
            }
            EXPECT_EQ(drawn, wanted);
        } else {
            EXPECT_NE(body.find("<polygon"), std::string::npos) << "the triangle";
        }
        EXPECT_EQ(body.find("step " + std::to_string(step) + " of 7"), std::string::npos)
            << "the caption is not drawn into the picture";
        at = end;
    }
}

}  // namespace

// One history for the step and the lesson: the lesson's change of steps stands beneath every
// change within the step, however many there are (the oldest changes are dropped, never it), so
// undo past them all takes the added step back, and redo adds it again.
TEST_F(LessonTest, TheLessonsChangeStaysBeneathEveryChangeOfTheStep)
{
    editor_choose_mode(MODE_HERMITE);
    click(100, 100);
    ctrl(CTRL_N);
    ASSERT_EQ(lesson_step_count(), 2);
    for (int k = 0; k < HISTORY_STEPS + 10; ++k) {
        editor_move_point(0, 100 + k % 7, 100 + k);
    }
    EXPECT_EQ(undo_steps(), HISTORY_STEPS);
    for (int k = 0; k < HISTORY_STEPS - 1; ++k) {
        press('u');
    }
    EXPECT_EQ(lesson_step_count(), 2) << "the step's own changes undone first";
    press('u');
    EXPECT_EQ(lesson_step_count(), 1) << "then the step's addition";
    press('r');
    EXPECT_EQ(lesson_step_count(), 2) << "redo adds it again";
}
