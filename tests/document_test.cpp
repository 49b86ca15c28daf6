// The drawing file: every bad input refused with its message and nothing handed back; random
// drawings through write and read unchanged; files written atomically, the old one intact
// when the directory is read-only or the disk is full; the drawing in the editor replaced
// whole or not at all.
#include "document/document.h"
#include "editor_reset.h"
#include "scratch_folder.h"
#include "gl_recorder.h"
#include "render/render.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string HEAD = R"({"format": "spline-drawing", "version": 1, )";

std::string with_points(int count)
{
    std::string points;
    for (int i = 0; i < count; ++i) {
        points += (i > 0 ? ", [" : "[") + std::to_string(i) + ", 5]";
    }
    return HEAD + R"("mode": "hermite", "points": [)" + points + "]}";
}

// The file's text for a drawing of `count` points along y = 5 in the Hermite mode, as saved.
std::string write_drawing_of_points(int count)
{
    Drawing drawing{};
    drawing.mode = MODE_HERMITE;
    for (int i = 0; i < count; ++i) {
        drawing.points[drawing.point_count++] = Point2{static_cast<double>(i), 5.0};
    }
    return write_drawing(drawing, DEFAULT_VIEW, "");
}

bool no_leftovers(const fs::path& directory)
{
    for (const fs::directory_entry& e : fs::directory_iterator(directory)) {
        if (e.path().extension() == ".part") {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(DrawingFile, ReadsTheDocumentedExample)
{
    const std::string text = R"({"format": "spline-drawing", "version": 1,
 "mode": "hermite",
 "points": [[100, 300], [250, 120], [400, 300]],
 "tangents": [{"point": 1, "x": 240, "y": 0}],
 "triangle": [],
 "later": {"anything": [1, 2]},
 "view": {"family": 2, "all_families": false, "tangents": true, "samples": false, "comb": false,
          "tangent_scale": 1.0, "status": false}})";
    DrawingDocument d{};
    std::string error;
    ASSERT_TRUE(read_drawing(text, DEFAULT_VIEW, &d, &error)) << error;
    EXPECT_EQ(d.drawing.mode, MODE_HERMITE);
    ASSERT_EQ(d.drawing.point_count, 3);
    EXPECT_EQ(d.drawing.points[1].x, 250.0);
    EXPECT_EQ(d.drawing.points[2].y, 300.0);
    EXPECT_TRUE(d.drawing.tangents[1].set);
    EXPECT_FALSE(d.drawing.tangents[0].set);
    EXPECT_EQ(d.drawing.tangents[1].tangent.x, 240.0);
    EXPECT_EQ(d.drawing.triangle_count, 0);
    EXPECT_EQ(d.view.curve.family, FAMILY_CENTRIPETAL) << "family 2 is the key 2's";
    EXPECT_TRUE(d.view.tangents);
    EXPECT_FALSE(d.view.help) << "keys the file leaves out keep the view's value";
}

// Every bad input: refused with its message, nothing handed back.
TEST(DrawingFile, RefusesEveryBadInputWithItsMessage)
{
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string hermite = HEAD + R"("mode": "hermite", )";
    const Case cases[] = {
        {"", "parse error at line 1, column 1"},
        {"not json", "parse error at line 1, column 2"},
        {"{\"format\": \"spline-drawing\",\n \"version\": 1,\n \"mode\": \"hermite\",\n \"points\": [[1, 2], [3,]]}",
         "parse error at line 4, column 24"},
        {HEAD + R"("mode": "hermite", "points": [[1, 2])", "parse error at line 1"},  // truncated
        {"{\"format\": \"spline-drawing\", \"x\": \"\xff\xfe\"}", "parse error at line 1"},  // not UTF-8
        {"[1, 2]", "the file is not a JSON object"},
        {R"({"format": "spline-picture", "version": 1, "mode": "none"})", "\"format\" is not \"spline-drawing\""},
        {R"({"version": 1, "mode": "none"})", "\"format\" is not \"spline-drawing\""},
        {R"({"format": "spline-drawing", "version": 3, "mode": "none"})", "version 3 is newer than this program reads (2)"},
        {R"({"format": "spline-drawing", "version": "1", "mode": "none"})", "\"version\" is not a whole number"},
        {HEAD + R"("mode": "spiral"})", "\"mode\" is \"spiral\", not \"none\", \"hermite\" or \"barycentric\""},
        {HEAD + "\"points\": []}", "\"mode\" is missing"},
        {with_points(101), "\"points\" has 101 entries; at most 100 are kept"},
        {HEAD + R"("mode": "barycentric", "triangle": [[1, 1], [2, 2], [3, 1], [4, 4]]})",
         "\"triangle\" has 4 entries; at most 3 are kept"},
        {HEAD + R"("mode": "barycentric", "points": [[1, 1]]})", "points are given in the barycentric mode"},
        {hermite + R"("triangle": [[1, 1]]})", "a triangle is given outside the barycentric mode"},
        {hermite + R"("points": [[1, 1], [2, 2]], "tangents": [{"point": 2, "x": 1, "y": 1}]})",
         "a tangent is set for point 2, which does not exist"},
        {hermite + R"("points": [[1, 1], [2, 2]], "tangents": [{"point": 0, "x": 1, "y": 1}, {"point": 0, "x": 2, "y": 1}]})",
         "point 0 has two tangents"},
        {hermite + R"("points": [[1, 1], [2, 2]], "tangents": [{"point": 0, "x": 1}]})", "lacks \"x\" or \"y\""},
        {hermite + R"("points": [[NaN, 1]]})", "parse error at line 1"},
        {hermite + R"("points": [[Infinity, 1]]})", "parse error at line 1"},
        // A number no type holds is refused with its place, as any text that does not parse.
        {hermite + R"("points": [[1e400, 1]]})", "parse error at line 1, column 79: the number \"1e400\" is too large"},
        {hermite + "\n\"points\": [[1,\n  -1e400]]}", "parse error at line 3, column 8: the number \"-1e400\" is too large"},
        // A key given twice is refused, not silently taken from its last.
        {hermite + R"("points": [[1, 1]], "points": [[2, 2]]})", "the key \"points\" is given twice in one object"},
        {hermite + R"("points": [[1, 1]], "view": {"probe": true, "probe": false}})", "the key \"probe\" is given twice"},
        {hermite + R"("points": [[1, 1]], "tangents": [{"point": 0, "x": 1, "x": 2, "y": 1}]})", "the key \"x\" is given twice"},
        {hermite + R"("points": [[1, 2000000000]]})", "points 1's y is beyond 1e9"},
        {hermite + R"("points": [[1, 2], ["3", 4]]})", "points 2's x is not a number"},
        {hermite + R"("points": [[1, 2, 3]]})", "points 1 is not a pair [x, y]"},
        {hermite + R"("points": {"a": 1}})", "\"points\" is not a list"},
        {hermite + R"("points": [[[[[1]]]]]})", "nested more than 5 deep at line 1, column 77"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested more than 5 deep at line 1, column 6"},
        {hermite + R"("view": {"family": 9}})", "the view's \"family\" is not a whole number from 1 to 7"},
        // The Bezier curve's and the B-spline's keys: each refused with what is wrong and why.
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1]], "degree": 8})", "\"degree\" is not a whole number from 1 to 7"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1]], "degree": 1.5})", "\"degree\" is not a whole number"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1]], "weights": [1, 2]})", "one weight a point (3)"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1]], "weights": [1, 0, 1]})", "the weight of point 1 is not a positive"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1]], "weights": [1, -2, 1]})", "the weight of point 1 is not a positive"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1]], "degree": 2, "knots": [0, 0, 0, 1, 1]})",
         "\"knots\": the wrong number of knots (the points, the degree and one more) (3 points at degree 2 take 6)"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1], [4, 4]], "degree": 2, "knots": [0, 0, 0, 2, 1, 1, 1]})",
         "\"knots\": a knot smaller than the one before it"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1], [4, 4], [5, 5]], "degree": 1, "knots": [0, 0, 1, 1, 2, 3, 3]})",
         "\"knots\": a knot repeated more than the degree times"},
        {hermite + R"("points": [[1, 1], [2, 2], [3, 1], [4, 4]], "degree": 2, "knots": [0, 0, 0, "a", 1, 1, 1]})",
         "knot 4 is not a number"},
        {hermite + R"("closed": true, "points": [[1, 1], [2, 2], [3, 1]], "degree": 2, "knots": [0, 0, 0, 1, 1, 1]})",
         "\"knots\" are given for a loop"},
        {hermite + R"("view": {"tangents": "yes"}})", "the view's \"tangents\" is not true or false"},
        {hermite + R"("view": {"tangent_scale": -1}})", "the view's \"tangent_scale\" is not between 0 and 8"},
        {hermite + R"("view": [1]})", "\"view\" is not an object"},
        // What the file holds is quoted escaped, on one line, cut short.
        {HEAD + R"("mode": "a\nb\u001b[31m"})", "\"mode\" is \"a\\nb\\u001b[31m\", not"},
        {HEAD + R"("mode": ")" + std::string(1000000, 'x') + "\"}", "\"mode\" is \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\", not"},
        // Whole numbers of any size are named as the file writes them.
        {R"({"format": "spline-drawing", "version": 18446744073709551615, "mode": "none"})",
         "version 18446744073709551615 is newer than this program reads (2)"},
        {R"({"format": "spline-drawing", "version": 0, "mode": "none"})", "\"version\" is not a whole number from 1"},
        {hermite + R"("points": [[1, 1]], "tangents": [{"point": 18446744073709551615, "x": 1, "y": 1}]})",
         "a tangent is set for point 18446744073709551615, which does not exist"},
        {hermite + R"("points": [[1, 1]], "tangents": [{"point": -1, "x": 1, "y": 1}]})",
         "a tangent is set for point -1, which does not exist"},
        // A NUL byte, and whatever follows it, is refused, not passed over.
        {with_points(2) + std::string(1, '\0') + "anything", "holds a NUL byte at byte"},
        {std::string(1, '\0'), "holds a NUL byte at byte 1"},
        // Too large, whichever way it came in.
        {with_points(2) + std::string(MAX_DRAWING_BYTES, ' '), "is larger than 1 MiB, too large for a drawing"},
        // "closed" is true or false, and only where there is a polygon.
        {hermite + R"("closed": "yes", "points": [[1, 1]]})", "\"closed\" is not true or false"},
        {HEAD + R"("mode": "barycentric", "closed": true, "triangle": [[1, 1]]})", "\"closed\" is true in the barycentric mode"},
        // A title is one line of at most 200 characters.
        {HEAD + R"("title": 7, "mode": "none"})", "\"title\" is not a string"},
        {HEAD + R"("title": ")" + std::string(201, 't') + R"(", "mode": "none"})", "\"title\" is longer than 200 characters"},
        {HEAD + R"("title": "two\nlines", "mode": "none"})", "\"title\" holds a control character"},
        {HEAD + R"("title": "next\u0085line", "mode": "none"})", "\"title\" holds a control character"},
        {HEAD + "\"title\": \"next\xc2\x85line\", \"mode\": \"none\"}", "\"title\" holds a control character"},
        {HEAD + R"("title": "one\u2028two", "mode": "none"})", "\"title\" holds a control character or a line separator"},
        {HEAD + "\"title\": \"one\xe2\x80\xa9two\", \"mode\": \"none\"}", "\"title\" holds a control character or a line separator"},
        // A misspelled key is named beside the fault it leads to.
        {hermite + R"("pionts": [[1, 1], [2, 2]], "tangents": [{"point": 1, "x": 1, "y": 1}]})",
         "which does not exist (this version does not know the key \"pionts\")"},
    };
    for (const Case& c : cases) {
        DrawingDocument untouched{};
        untouched.drawing.point_count = 7;  // a sentinel: a refusal hands nothing back
        std::string error;
        EXPECT_FALSE(read_drawing(c.text, DEFAULT_VIEW, &untouched, &error)) << c.text.substr(0, 120);
        EXPECT_NE(error.find(c.message), std::string::npos)
            << "for " << c.text.substr(0, 120) << "\n  said: " << error << "\n  not: " << c.message;
        EXPECT_EQ(untouched.drawing.point_count, 7);
        // One short line of printable characters, whatever the file held.
        EXPECT_LE(error.size(), 200u) << c.text.substr(0, 120);
        for (char ch : error) {
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "a raw byte " << static_cast<int>(static_cast<unsigned char>(ch))
                                                 << " in: " << error;
        }
    }
}

// Keys this version does not know are no reason to refuse a file (later versions add some),
// but each is named once, so a misspelled one does not pass in silence.
TEST(DrawingFile, UnknownKeysAreNamedAndTheDrawingOpens)
{
    const std::string hermite = HEAD + R"("mode": "hermite", "points": [[1, 1], [2, 2]], )";
    const struct {
        std::string text;
        const char* notice;  // "" for none
    } cases[] = {
        {hermite + R"("view": {"family": 2}})", ""},
        {hermite + R"("familly": 2, "view": {"prob": true}})",
         "this version does not know the keys \"familly\", \"view\": \"prob\""},
        {hermite + R"("tangents": [{"point": 0, "x": 1, "y": 1, "z": 3}]})",
         "this version does not know the key a tangent's \"z\""},
        {hermite + R"("a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7})",
         "the keys \"a\", \"b\", \"c\", \"d\", \"e\" and 2 more"},
        {hermite + R"("\u001b[31m": 1})", "the key \"\\u001b[31m\""},
    };
    for (const auto& c : cases) {
        DrawingDocument d{};
        std::string error;
        ASSERT_TRUE(read_drawing(c.text, DEFAULT_VIEW, &d, &error)) << c.text << ": " << error;
        EXPECT_EQ(d.drawing.point_count, 2);
        if (c.notice[0] == '\0') {
            EXPECT_EQ(d.notice, "");
        } else {
            EXPECT_NE(d.notice.find(c.notice), std::string::npos) << d.notice;
        }
    }
}

TEST(DrawingFile, RefusesFilesThatAreNotDrawings)
{
    TempDir dir;
    write_file(dir.path / "empty.json", "");
    {
        // A 100 MB file, sparse: its size alone refuses it.
        std::ofstream big(dir.path / "big.json", std::ios::binary);
        big.seekp(100 * 1024 * 1024 - 1);
        big.put('}');
    }
    struct Case {
        fs::path path;
        const char* message;
    };
    const Case cases[] = {
        {dir.path / "missing.json", "no such file"},
        {dir.path, "is a directory, not a drawing"},
        {dir.path / "empty.json", "is empty"},
        {dir.path / "big.json", "is larger than 1 MiB, too large for a drawing"},
        {dir.path / "pipe", "is not a regular file, not a drawing"},  // a FIFO nobody writes to
    };
    ASSERT_EQ(mkfifo((dir.path / "pipe").c_str(), 0600), 0);
    for (const Case& c : cases) {
        std::string text = "untouched";
        std::string error;
        EXPECT_FALSE(read_text_file(c.path.string(), &text, &error)) << c.path;
        EXPECT_EQ(error, c.message) << c.path;
        EXPECT_EQ(text, "untouched");
    }
}

// Random drawings, with their views, through the writer and the reader: the same drawing.
TEST(DrawingFile, RandomDrawingsComeBackUnchanged)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<double> coordinate(-50.0, 800.0);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        Drawing d{};
        const int modes[] = {MODE_NONE, MODE_HERMITE, MODE_BARYCENTRIC};
        d.mode = modes[trial % 3];
        // Whole pixels as clicks give, and any double as drags and nudges may leave.
        auto value = [&]() { return coin(random) ? std::floor(coordinate(random)) : coordinate(random); };
        if (d.mode == MODE_BARYCENTRIC) {
            d.triangle_count = trial % 4;
            for (int i = 0; i < d.triangle_count; ++i) {
                d.triangle[i] = Point2{value(), value()};
            }
        } else {
            d.point_count = trial % (MAX_POINTS + 1);
            for (int i = 0; i < d.point_count; ++i) {
                d.points[i] = Point2{value(), value()};
                d.tangents[i] = coin(random) ? HandTangent{true, Point2{value(), value()}} : NO_HAND_TANGENT;
            }
        }
        View view = DEFAULT_VIEW;
        view.curve.family = static_cast<CurveFamily>(trial % CURVE_FAMILIES);
        view.curve.tangent_scale = 0.25 * (trial % 9);
        view.tangents = coin(random);
        view.comb = coin(random);
        view.probe = coin(random);
        view.all_families = coin(random);
        DrawingDocument back{};
        std::string error;
        ASSERT_TRUE(read_drawing(write_drawing(d, view, ""), DEFAULT_VIEW, &back, &error)) << error;
        EXPECT_EQ(back.drawing.mode, d.mode);
        ASSERT_EQ(back.drawing.point_count, d.point_count);
        ASSERT_EQ(back.drawing.triangle_count, d.triangle_count);
        for (int i = 0; i < d.point_count; ++i) {
            EXPECT_EQ(back.drawing.points[i].x, d.points[i].x);
            EXPECT_EQ(back.drawing.points[i].y, d.points[i].y);
            EXPECT_EQ(back.drawing.tangents[i].set, d.tangents[i].set);
            if (d.tangents[i].set) {
                EXPECT_EQ(back.drawing.tangents[i].tangent.x, d.tangents[i].tangent.x);
                EXPECT_EQ(back.drawing.tangents[i].tangent.y, d.tangents[i].tangent.y);
            }
        }
        for (int i = 0; i < d.triangle_count; ++i) {
            EXPECT_EQ(back.drawing.triangle[i].x, d.triangle[i].x);
            EXPECT_EQ(back.drawing.triangle[i].y, d.triangle[i].y);
        }
        EXPECT_EQ(back.view.curve.family, view.curve.family);
        EXPECT_EQ(back.view.curve.tangent_scale, view.curve.tangent_scale);
        EXPECT_EQ(back.view.tangents, view.tangents);
        EXPECT_EQ(back.view.comb, view.comb);
        EXPECT_EQ(back.view.probe, view.probe);
        EXPECT_EQ(back.view.all_families, view.all_families);
    }
}

// A write that cannot be made leaves the file that was there as it was, and no temporary
// file beside it: into a read-only directory, and onto a disk that fills up (a file size
// limit stands in for a full disk).
TEST(DrawingFile, AFailedWriteLeavesTheOldFileIntact)
{
    TempDir dir;
    const fs::path file = dir.path / "kept.json";
    const std::string old_text = "the drawing that was there\n";
    write_file(file, old_text);
    const std::string new_text(64 * 1024, ' ');
    std::string error;

    // The disk fills up: writes past 1 KiB fail (EFBIG), the signal that would end the
    // process ignored as a full disk sends none.
    struct rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = write_text_file_atomically(file.string(), new_text, &error);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write " + file.string()), std::string::npos) << error;
    EXPECT_EQ(file_text(file), old_text);
    EXPECT_TRUE(no_leftovers(dir.path));

    // A directory no file can be made in: made read-only (root may write anywhere it can
    // reach, so for root a directory of the kernel's, where no file can be made at all).
    fs::path read_only = dir.path;
    if (geteuid() == 0) {
        read_only = "/proc";
    } else {
        fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    }
    error.clear();
    EXPECT_FALSE(write_text_file_atomically((read_only / "kept.json").string(), new_text, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(file_text(file), old_text);
    EXPECT_TRUE(no_leftovers(dir.path));

    // And a write that can be made replaces the file whole.
    ASSERT_TRUE(write_text_file_atomically(file.string(), "new\n", &error)) << error;
    EXPECT_EQ(file_text(file), "new\n");
    EXPECT_TRUE(no_leftovers(dir.path));
}

// Whatever is planted where an old save put its temporary file (a link to another file, a
// file left by a save that was killed, a directory), a save writes its own new file beside
// the target and renames it over the target: the planted link's target is untouched, the
// drawing's file is a regular file holding the drawing, and no temporary is left.
TEST(DrawingFile, APlantedTemporaryIsNeverFollowedNorTrippedOn)
{
    const struct {
        const char* what;
        void (*plant)(const fs::path& part, const fs::path& victim);
    } cases[] = {
        {"a link to another file", [](const fs::path& part, const fs::path& victim) { fs::create_symlink(victim, part); }},
        {"a dangling link", [](const fs::path& part, const fs::path&) { fs::create_symlink("nowhere.txt", part); }},
        {"a killed save's file", [](const fs::path& part, const fs::path&) { write_file(part, "{\"half"); }},
        {"a directory", [](const fs::path& part, const fs::path&) { fs::create_directory(part); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path / "private.json";
        const fs::path victim = dir.path / "victim.txt";
        write_file(file, "old\n");
        write_file(victim, "the victim's own words\n");
        c.plant(dir.path / "private.json.part", victim);
        std::string error;
        ASSERT_TRUE(write_text_file_atomically(file.string(), "new\n", &error)) << error;
        EXPECT_EQ(file_text(victim), "the victim's own words\n");
        EXPECT_FALSE(fs::is_symlink(file)) << "the drawing's file became a link";
        EXPECT_EQ(file_text(file), "new\n");
        int temporaries = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(dir.path)) {
            temporaries += e.path().extension() == ".part" && e.path().filename() != "private.json.part" ? 1 : 0;
        }
        EXPECT_EQ(temporaries, 0) << "a temporary of this save was left";
    }
}

// A save keeps the permissions of the file it replaces (a private drawing stays private); a new
// file gets the system's, the umask's; through a link the link's target is written and the
// link stays a link.
TEST(DrawingFile, ASaveKeepsPermissionsAndWritesThroughALink)
{
    TempDir dir;
    const fs::path file = dir.path / "private.json";
    write_file(file, "old\n");
    for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                           fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                           fs::perms::owner_all | fs::perms::others_read}) {
        fs::permissions(file, mode);
        std::string error;
        ASSERT_TRUE(write_text_file_atomically(file.string(), "new\n", &error)) << error;
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, mode);
    }
    const mode_t mask = umask(022);
    std::string error;
    ASSERT_TRUE(write_text_file_atomically((dir.path / "new.json").string(), "new\n", &error)) << error;
    umask(mask);
    EXPECT_EQ(fs::status(dir.path / "new.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    const fs::path real = dir.path / "real.json";
    const fs::path link = dir.path / "link.json";
    const fs::path link_to_link = dir.path / "again.json";
    write_file(real, "old\n");
    fs::create_symlink("real.json", link);
    fs::create_symlink("link.json", link_to_link);
    for (const fs::path& through : {link, link_to_link}) {
        SCOPED_TRACE(through.filename().string());
        const std::string text = "saved through " + through.filename().string() + "\n";
        ASSERT_TRUE(write_text_file_atomically(through.string(), text, &error)) << error;
        EXPECT_TRUE(fs::is_symlink(through)) << "the link was replaced by a file";
        EXPECT_EQ(file_text(real), text);
    }
}

// Two programs saving new drawings in one folder at once each get a file of their own, and each
// says the name that holds its own drawing.
TEST(DrawingFile, TwoProgramsSavingAtOnceTakeTwoNames)
{
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const fs::path here = fs::current_path();
        fs::current_path(dir.path);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::vector<pid_t> children;
        for (int points : {1, 30}) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                reset_editor_state();
                forget_drawing_file();
                g_mode = MODE_HERMITE;
                for (int i = 0; i < points; ++i) {
                    g_points[g_point_count++] = Point2{static_cast<double>(i), 5.0};
                }
                char go = 0;
                close(ready[1]);
                // Both start together, as two windows given Ctrl+S in one batch.
                const bool started = read(ready[0], &go, 1) == 0;
                std::string where;
                std::string error;
                const bool saved = started && save_drawing(&where, &error);
                std::ofstream(std::to_string(points) + ".said") << where;
                _exit(saved ? 0 : 1);
            }
            children.push_back(child);
        }
        close(ready[0]);
        close(ready[1]);  // both children read the end of the pipe at once
        for (pid_t child : children) {
            const int status = wait_for_child(child);
            ASSERT_NE(status, -1) << "a program did not end within a minute";
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
        const std::string one = file_text("1.said");
        const std::string thirty = file_text("30.said");
        EXPECT_NE(one, thirty) << "both said " << one;
        EXPECT_EQ(file_text(one), write_drawing_of_points(1));
        EXPECT_EQ(file_text(thirty), write_drawing_of_points(30));
        fs::current_path(here);
    }
}

// The picture never takes the drawing's own name; a name that starts with a dot keeps it; with
// no file yet, the picture takes a number no drawing or picture has, the same at every Ctrl+E.
TEST(DrawingFile, ThePictureNeverTakesTheDrawingsName)
{
    TempDir dir;
    const fs::path here = fs::current_path();
    fs::current_path(dir.path);
    const struct {
        const char* drawing;
        const char* picture;
    } cases[] = {
        {"lesson.json", "lesson.svg"},
        {"lesson.svg", "lesson.svg.svg"},
        {".lesson", ".lesson.svg"},
        {".lesson.json", ".lesson.svg"},
        {"notes/.lesson", "notes/.lesson.svg"},
        {"v1.2/lesson", "v1.2/lesson.svg"},
        {"lesson", "lesson.svg"},
    };
    fs::create_directory("notes");
    fs::create_directory("v1.2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        write_file(c.drawing, with_points(2));
        std::string error;
        std::string notice;
        ASSERT_TRUE(open_drawing(c.drawing, &error, &notice)) << error;
        EXPECT_EQ(picture_path(), c.picture);
    }
    forget_drawing_file();
    write_file("spline-1.json", "taken");
    EXPECT_EQ(picture_path(), "spline-2.svg");
    std::string where;
    std::string error;
    ASSERT_TRUE(write_beside_drawing(PICTURE_EXTENSION, "<svg/>", &where, &error)) << error;
    EXPECT_EQ(where, "spline-2.svg");
    EXPECT_EQ(picture_path(), "spline-2.svg") << "each Ctrl+E took a new name";
    forget_drawing_file();
    EXPECT_EQ(picture_path(), "spline-3.svg") << "another drawing's picture would be replaced";
    fs::current_path(here);
    reset_editor_state();
}

TEST(DrawingFile, TheFirstFreeNameIsTaken)
{
    TempDir dir;
    EXPECT_EQ(first_free_name_beside(dir.path.string(), "spline", ".json", {}), "spline-1.json");
    write_file(dir.path / "spline-1.json", "x");
    write_file(dir.path / "spline-2.json", "x");
    write_file(dir.path / "spline-4.json", "x");
    EXPECT_EQ(first_free_name_beside(dir.path.string(), "spline", ".json", {}), "spline-3.json");
    EXPECT_EQ(first_free_name_beside(dir.path.string(), "spline", ".svg", {}), "spline-1.svg");
}

// Opening replaces the editor's drawing and the view whole; a file that cannot be opened
// changes nothing. Saving with no file takes the first free name and keeps to it.
TEST(DrawingFile, OpenAndSaveWorkOnTheDrawingInTheEditor)
{
    const SessionInScratchFolder session;
    g_mode = MODE_HERMITE;
    g_points[0] = Point2{10, 20};
    g_points[1] = Point2{30, 40};
    g_point_count = 2;
    std::string where;
    std::string error;
    ASSERT_TRUE(save_drawing(&where, &error)) << error;
    EXPECT_EQ(where, "spline-1.json");
    g_points[2] = Point2{50, 60};
    g_point_count = 3;
    ASSERT_TRUE(save_drawing(&where, &error)) << error;
    EXPECT_EQ(where, "spline-1.json") << "the file saved to is the drawing's file from then on";
    EXPECT_EQ(picture_path(), "spline-1.svg");

    std::string notice;
    write_file("bad.json", "{\"format\": \"spline-drawing\"");
    reset_editor_state();
    g_mode = MODE_BARYCENTRIC;
    g_triangle[0] = Point2{1, 1};
    g_triangle_count = 1;
    EXPECT_FALSE(open_drawing("bad.json", &error, &notice));
    EXPECT_EQ(g_mode, MODE_BARYCENTRIC) << "nothing changed";
    EXPECT_EQ(g_triangle_count, 1);
    EXPECT_FALSE(open_drawing("missing.json", &error, &notice));
    EXPECT_EQ(error, "no such file");

    ASSERT_TRUE(open_drawing("spline-1.json", &error, &notice)) << error;
    EXPECT_EQ(g_mode, MODE_HERMITE);
    EXPECT_EQ(g_point_count, 3);
    EXPECT_EQ(g_points[2].x, 50.0);
    EXPECT_EQ(g_triangle_count, 0);
}

// A file to be: named where nothing stands, in a folder that exists, it is the drawing's file
// and Ctrl+S creates it there; an existing file, a link (even one leading nowhere) and a name
// in a missing folder are refused, and nothing is remembered.
TEST(DrawingFile, ANewFileIsCreatedByTheFirstSave)
{
    const SessionInScratchFolder session;
    fs::create_symlink("nowhere.json", "dangling.json");
    write_file("there.json", "{}");
    std::string error;
    const struct {
        const char* name;
        const char* error;
    } refused[] = {
        {"there.json", NO_SUCH_FILE},
        {"dangling.json", NO_SUCH_FILE},
        {"missing/week3.json", "no such folder: missing"},
        {"there.json/week3.json", "no such folder: there.json"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(start_drawing_file(c.name, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(drawing_file_name(), "") << c.name << ": nothing remembered";
    }
    fs::create_directory("lessons");
    ASSERT_TRUE(start_drawing_file("lessons/week3.json", &error)) << error;
    EXPECT_FALSE(fs::exists("lessons/week3.json")) << "nothing written before the save";
    EXPECT_EQ(drawing_file_name(), "week3.json");
    g_mode = MODE_HERMITE;
    g_points[0] = Point2{10, 20};
    g_point_count = 1;
    std::string where;
    ASSERT_TRUE(save_drawing(&where, &error)) << error;
    EXPECT_EQ(where, "lessons/week3.json");
    EXPECT_NE(file_text("lessons/week3.json").find("[[10,20]]"), std::string::npos) << file_text("lessons/week3.json");
    EXPECT_FALSE(fs::exists("spline-1.json"));
}

// A drawing's title: kept through a save and an open, and through the page's text; written
// only when there is one (a drawing without one is written as it always was), counted in
// characters rather than bytes, and refused whole when it is not one line of text.
TEST(DrawingFile, ATitleIsKeptThroughSaveOpenAndThePage)
{
    const SessionInScratchFolder session;
    g_mode = MODE_HERMITE;
    g_points[0] = Point2{10, 20};
    g_point_count = 1;
    std::string where;
    std::string error;
    ASSERT_TRUE(save_drawing(&where, &error)) << error;
    EXPECT_EQ(file_text(where).find("title"), std::string::npos) << "no title, no key: " << file_text(where);

    // 200 characters of two bytes each: a title, though 400 bytes long.
    std::string longest;
    for (size_t i = 0; i < MAX_TITLE_CHARACTERS; ++i) {
        longest += "\xc3\xa9";
    }
    const std::string titles[] = {"Three points: \"C1\" or not?", longest};
    for (const std::string& title : titles) {
        ASSERT_TRUE(set_drawing_title(title, &error)) << error;
        ASSERT_TRUE(save_drawing(&where, &error)) << error;
        ASSERT_TRUE(set_drawing_title("", &error));
        std::string notice;
        ASSERT_TRUE(open_drawing(where, &error, &notice)) << error;
        EXPECT_EQ(drawing_title(), title);
        EXPECT_EQ(g_point_count, 1);
        // Through the page: the text it keeps in the address, opened again.
        const std::string text = spline_drawing_text();
        ASSERT_TRUE(set_drawing_title("other", &error));
        EXPECT_STREQ(spline_open_drawing_text(text.c_str()), "");
        EXPECT_EQ(drawing_title(), title);
    }
    const std::string refused[] = {longest + "e", "tab\there", std::string("not \xff UTF-8")};
    for (const std::string& title : refused) {
        EXPECT_FALSE(set_drawing_title(title, &error)) << title;
        EXPECT_FALSE(error.empty());
        EXPECT_NE(std::string(spline_set_drawing_title(title.c_str())).find("the title "), std::string::npos);
        EXPECT_EQ(drawing_title(), longest) << "a refused title leaves the one there";
    }
    EXPECT_STREQ(spline_set_drawing_title("Lesson 1"), "");
    EXPECT_STREQ(spline_drawing_title(), "Lesson 1");
}

// A loop is kept as "closed": true and comes back a loop; an open drawing is written without
// the key, as it always was, and a file without it opens open.
TEST(DrawingFile, ALoopIsKeptAndAnOpenDrawingHasNoClosedKey)
{
    Drawing d{};
    d.mode = MODE_HERMITE;
    d.point_count = 3;
    d.points[0] = Point2{10, 10};
    d.points[1] = Point2{200, 40};
    d.points[2] = Point2{90, 300};
    for (const bool closed : {false, true}) {
        d.closed = closed;
        const std::string text = write_drawing(d, DEFAULT_VIEW, "");
        EXPECT_EQ(text.find("closed") != std::string::npos, closed) << text;
        DrawingDocument back{};
        std::string error;
        ASSERT_TRUE(read_drawing(text, DEFAULT_VIEW, &back, &error)) << error;
        EXPECT_EQ(back.drawing.closed, closed);
        EXPECT_EQ(back.notice, "") << "closed is a key this version knows";
    }
}

// The picture as SVG is the frame as drawn: the curve's polyline holds exactly the curve's
// samples, each dot is a square of the dot's size at its point, and writing it draws nothing
// in the window.
TEST(DrawingFile, ThePictureIsTheFrameAsDrawn)
{
    reset_editor_state();
    g_mode = MODE_HERMITE;
    const Point2 points[] = {{90, 380}, {200, 160}, {340, 330.5}, {470, 140}};
    for (Point2 p : points) {
        g_points[g_point_count++] = p;
    }
    reset_gl_record();
    const std::string svg = picture_svg();
    EXPECT_TRUE(g_gl.calls.empty()) << "nothing is drawn in the window while the picture is taken";
    EXPECT_NE(svg.find("width=\"700\" height=\"500\""), std::string::npos);
    char curve_colour[8];
    std::snprintf(curve_colour, sizeof curve_colour, "#%02x%02x%02x", static_cast<int>(std::lround(CURVE_COLOUR.r * 255)),
                  static_cast<int>(std::lround(CURVE_COLOUR.g * 255)), static_cast<int>(std::lround(CURVE_COLOUR.b * 255)));
    const std::string marker = "\" fill=\"none\" stroke=\"" + std::string(curve_colour) + "\"/>";
    const size_t end = svg.find(marker);
    ASSERT_NE(end, std::string::npos) << "the curve's polyline";
    const size_t start = svg.rfind("points=\"", end) + 8;
    std::istringstream list(svg.substr(start, end - start));
    std::vector<Point2> drawn;
    double x = 0.0;
    double y = 0.0;
    char comma = 0;
    while (list >> x >> comma >> y) {
        drawn.push_back(Point2{x, y});
    }
    std::vector<Point2> samples(MAX_CURVE_SAMPLES);
    samples.resize(static_cast<size_t>(curve_samples(editor_polygon(), DEFAULT_CURVE, samples.data())));
    ASSERT_EQ(drawn.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, samples[i].x, 0.0005) << i;
        EXPECT_NEAR(drawn[i].y, samples[i].y, 0.0005) << i;
    }
    EXPECT_NE(svg.find("<rect x=\"335\" y=\"325\" width=\"10\" height=\"10\""), std::string::npos)
        << "the third point's dot, on the whole pixel the frame puts it";
    reset_editor_state();
}

// The page's functions: a drawing's text opens it whole; a bad one says why and changes
// nothing; the drawing's text is what the file holds.
TEST(DrawingFile, ThePageOpensAndHandsOutTheDrawingAsText)
{
    reset_editor_state();
    const std::string bad = spline_open_drawing_text("{\"format\": \"spline-drawing\", \"version\": 3}");
    EXPECT_NE(bad.find("version 3 is newer"), std::string::npos) << bad;
    EXPECT_EQ(g_point_count, 0);
    const std::string good = spline_open_drawing_text(
        "{\"format\": \"spline-drawing\", \"version\": 1, \"mode\": \"barycentric\", \"triangle\": [[1, 2], [30, 4]]}");
    EXPECT_EQ(good, "");
    EXPECT_EQ(g_mode, MODE_BARYCENTRIC);
    EXPECT_EQ(g_triangle_count, 2);
    const std::string text = spline_drawing_text();
    EXPECT_NE(text.find("\"triangle\": [[1,2],[30,4]]"), std::string::npos) << text;
    EXPECT_NE(std::string(spline_picture_text()).find("<svg"), std::string::npos);
    reset_editor_state();
}

// The Bezier curve's and the B-spline's keys are written only where they are not the default
// (a drawing of today reads and writes as it did), and read back exactly: the degree, the knots
// with their multiplicities, each point's weight to the last bit (1/sqrt(2) too).
TEST(DrawingFile, TheDegreeTheKnotsAndTheWeightsAreKeptExactly)
{
    Drawing d{};
    d.mode = MODE_HERMITE;
    d.point_count = 5;
    for (int i = 0; i < d.point_count; ++i) {
        d.points[i] = Point2{100.0 + 50 * i, 200.0 + 30 * (i % 2)};
        d.weights[i] = 1.0;
    }
    const std::string plain = write_drawing(d, DEFAULT_VIEW, "");
    for (const char* key : {"degree", "knots", "weights"}) {
        EXPECT_EQ(plain.find(key), std::string::npos) << key << " is written for a drawing that has none";
    }
    d.degree = 2;
    d.weighted = true;
    d.weights[2] = 1.0 / std::sqrt(2.0);
    const double knots[] = {0, 0, 0, 0.5, 0.5, 2, 2, 2};
    d.knot_count = 8;
    std::copy(knots, knots + 8, d.knots);
    DrawingDocument back{};
    std::string error;
    ASSERT_TRUE(read_drawing(write_drawing(d, DEFAULT_VIEW, ""), DEFAULT_VIEW, &back, &error)) << error;
    EXPECT_EQ(back.drawing.degree, 2);
    ASSERT_EQ(back.drawing.knot_count, 8);
    EXPECT_EQ(std::vector<double>(back.drawing.knots, back.drawing.knots + 8), std::vector<double>(knots, knots + 8));
    ASSERT_TRUE(back.drawing.weighted);
    for (int i = 0; i < d.point_count; ++i) {
        EXPECT_EQ(back.drawing.weights[i], d.weights[i]) << "point " << i;
    }
}
