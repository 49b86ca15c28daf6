// Keeping files safely where others may write: a picture or a handout never written through a
// link planted at its name nor over a file the program did not write; an unsaved drawing's
// picture and handout under names of their own; derived files no more readable than their
// drawing; read-only files never replaced; the temporaries of a killed write swept by the next
// one, but never one a living writer holds; file names quoted in messages as one plain line.
#include "document/document.h"
#include "platform/files.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

void draw_points(int count)
{
    g_mode = MODE_HERMITE;
    for (int i = 0; i < count; ++i) {
        g_points[g_point_count++] = Point2{40.0 + 20 * i, 100.0 + 7 * i};
    }
}

const std::string DRAWING = R"({"format": "spline-drawing", "version": 1, "mode": "hermite", "points": [[10, 20], [60, 80]]})";

int mode_of(const fs::path& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

void open_in_session(const std::string& name)
{
    std::string error;
    std::string notice;
    ASSERT_TRUE(open_drawing(name, &error, &notice)) << error;
}

struct Kept {
    bool written;
    std::string where;
    std::string error;
};

Kept keep(const char* extension, const std::string& text)
{
    Kept kept{};
    kept.written = write_beside_drawing(extension, text, &kept.where, &kept.error);
    return kept;
}

const char* const DERIVED[] = {PICTURE_EXTENSION, HANDOUT_EXTENSION};

std::string marked(const std::string& body)
{
    return std::string(DERIVED_FILE_MARK) + "\n" + body;
}

}  // namespace

// In a folder others can write, links planted at the picture's and the handout's names lead to
// files elsewhere: both are refused with one line naming the link, the files they lead to are
// untouched and the links stay links.
TEST(KeepingFiles, ALinkAtADerivedNameIsNeverWrittenThrough)
{
    const SessionInScratchFolder session;
    fs::create_directories("class");
    fs::create_directories("home");
    write_file("class/lesson.json", DRAWING);
    write_file("home/notes.txt", "my notes\n");
    write_file("home/profile", "my profile\n");
    fs::create_symlink("../home/notes.txt", "class/lesson.html");
    fs::create_symlink("../home/profile", "class/lesson.svg");
    fs::create_symlink("nowhere", "class/dangling.svg");
    write_file("class/dangling.json", DRAWING);
    open_in_session("class/lesson.json");
    for (const char* extension : DERIVED) {
        SCOPED_TRACE(extension);
        const Kept kept = keep(extension, marked("new"));
        EXPECT_FALSE(kept.written);
        EXPECT_NE(kept.error.find("class/lesson" + std::string(extension) + " is a link"), std::string::npos) << kept.error;
        EXPECT_EQ(kept.error.find('\n'), std::string::npos);
        EXPECT_TRUE(fs::is_symlink("class/lesson" + std::string(extension)));
    }
    EXPECT_EQ(file_text("home/notes.txt"), "my notes\n");
    EXPECT_EQ(file_text("home/profile"), "my profile\n");
    open_in_session("class/dangling.json");
    EXPECT_FALSE(keep(PICTURE_EXTENSION, marked("new")).written) << "a dangling link is followed into being";
    EXPECT_FALSE(fs::exists("class/nowhere"));
    // The drawing the user opened through a link is still saved to its target.
    fs::create_symlink("../home/real.json", "class/linked.json");
    write_file("home/real.json", DRAWING);
    open_in_session("class/linked.json");
    std::string where;
    std::string error;
    ASSERT_TRUE(save_drawing(&where, &error)) << error;
    EXPECT_TRUE(fs::is_symlink("class/linked.json"));
    EXPECT_NE(file_text("home/real.json").find("\"points\""), std::string::npos);
}

// A file at the derived name that the program did not write (no mark) is kept; one it wrote,
// in this run or an earlier one, is replaced.
TEST(KeepingFiles, AFileTheProgramDidNotWriteIsKept)
{
    const SessionInScratchFolder session;
    write_file("lesson.json", DRAWING);
    write_file("lesson.svg", "<svg>the teacher's own diagram</svg>");
    write_file("lesson.html", marked("an earlier handout of this lesson"));
    open_in_session("lesson.json");
    const Kept picture = keep(PICTURE_EXTENSION, marked("picture"));
    EXPECT_FALSE(picture.written);
    EXPECT_NE(picture.error.find("lesson.svg is not a picture Spline wrote"), std::string::npos) << picture.error;
    EXPECT_EQ(file_text("lesson.svg"), "<svg>the teacher's own diagram</svg>");
    const Kept handout = keep(HANDOUT_EXTENSION, marked("handout"));
    ASSERT_TRUE(handout.written) << handout.error;
    EXPECT_EQ(file_text("lesson.html"), marked("handout"));
    // What the program itself writes carries the mark where it is looked for.
    EXPECT_LT(picture_svg().find(DERIVED_FILE_MARK), DERIVED_FILE_MARK_WITHIN);
    EXPECT_LT(handout_html(lesson_document(), {}).find(DERIVED_FILE_MARK), DERIVED_FILE_MARK_WITHIN);
}

// Two programs with unsaved drawings in one folder, each writing its picture and handout at the
// same moment: each gets names of its own, holding its own drawing's files, and a second write
// of each goes to the name it took the first time. No number of another drawing's file is taken.
TEST(KeepingFiles, UnsavedDrawingsInOneFolderEachGetTheirOwnNames)
{
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const SessionInScratchFolder session;
        write_file("spline-1.json", DRAWING);  // another drawing's number
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::vector<pid_t> children;
        for (int points : {2, 5}) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                reset_editor_state();
                forget_drawing_file();
                draw_points(points);
                close(ready[1]);
                char go = 0;
                bool ok = read(ready[0], &go, 1) == 0;
                std::string said;
                for (const char* extension : DERIVED) {
                    const std::string text = marked(std::to_string(points) + extension);
                    const Kept first = keep(extension, text);
                    const Kept again = keep(extension, text + " again");
                    ok = ok && first.written && again.written && first.where == again.where;
                    said += first.where + "\n";
                }
                std::ofstream(std::to_string(points) + ".said") << said;
                _exit(ok ? 0 : 1);
            }
            children.push_back(child);
        }
        close(ready[0]);
        close(ready[1]);
        for (pid_t child : children) {
            const int status = wait_for_child(child);
            ASSERT_NE(status, -1) << "a program did not end within a minute";
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed or moved";
        }
        for (int points : {2, 5}) {
            std::istringstream said(file_text(std::to_string(points) + ".said"));
            for (const char* extension : DERIVED) {
                std::string name;
                std::getline(said, name);
                EXPECT_NE(name, std::string("spline-1") + extension) << "another drawing's number was taken";
                EXPECT_EQ(file_text(name), marked(std::to_string(points) + extension + " again")) << name;
            }
        }
    }
}

// A saved drawing's picture and handout go under its number, so Ctrl+S never takes a number whose
// picture or handout another unsaved program wrote: that program's files stay its own.
TEST(KeepingFiles, ASaveTakesNoNumberAnotherDrawingsPictureHas)
{
    const SessionInScratchFolder session;
    draw_points(3);
    ASSERT_TRUE(keep(PICTURE_EXTENSION, marked("the first program's picture")).written);
    ASSERT_TRUE(keep(HANDOUT_EXTENSION, marked("the first program's handout")).written);
    // A second program in the same folder: another drawing, saved, then its picture and handout.
    forget_drawing_file();
    draw_points(5);
    std::string where;
    std::string error;
    ASSERT_TRUE(save_drawing(&where, &error)) << error;
    EXPECT_EQ(where, "spline-2.json");
    const Kept picture = keep(PICTURE_EXTENSION, marked("the second program's picture"));
    const Kept handout = keep(HANDOUT_EXTENSION, marked("the second program's handout"));
    EXPECT_EQ(picture.where, "spline-2.svg");
    EXPECT_EQ(handout.where, "spline-2.html");
    EXPECT_EQ(file_text("spline-1.svg"), marked("the first program's picture"));
    EXPECT_EQ(file_text("spline-1.html"), marked("the first program's handout"));
}

// A derived file is no more readable than the drawing it comes from; a new drawing's gets the
// umask's permissions.
TEST(KeepingFiles, DerivedFilesAreNoMoreReadableThanTheirDrawing)
{
    const struct {
        int drawing;  // -1: an unsaved drawing
        int umask;
        int derived;
    } cases[] = {
        {0600, 022, 0600}, {0640, 022, 0640}, {0644, 022, 0644}, {0604, 002, 0624},
        {0644, 077, 0600}, {-1, 022, 0644},   {-1, 027, 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("drawing " + std::to_string(c.drawing) + ", umask " + std::to_string(c.umask));
        const SessionInScratchFolder session;
        if (c.drawing >= 0) {
            write_file("exam.json", DRAWING);
            fs::permissions("exam.json", static_cast<fs::perms>(c.drawing));
            open_in_session("exam.json");
        }
        const mode_t before = umask(static_cast<mode_t>(c.umask));
        const Kept picture = keep(PICTURE_EXTENSION, marked("picture"));
        const Kept handout = keep(HANDOUT_EXTENSION, marked("handout"));
        // Again over the files now there: the drawing's permissions still rule.
        const Kept again = keep(PICTURE_EXTENSION, marked("picture"));
        umask(before);
        ASSERT_TRUE(picture.written && handout.written && again.written) << picture.error << handout.error;
        EXPECT_EQ(mode_of(picture.where), c.derived);
        EXPECT_EQ(mode_of(handout.where), c.derived);
    }
}

// A read-only file (no write bit at all, which even root cannot slip past) is never replaced by
// a save, a picture or a handout: one line says so and the file is as it was.
TEST(KeepingFiles, AReadOnlyFileIsNotReplaced)
{
    const SessionInScratchFolder session;
    write_file("exam.json", DRAWING);
    write_file("exam.svg", marked("the picture handed in"));
    write_file("exam.html", marked("the handout handed in"));
    open_in_session("exam.json");
    for (const char* name : {"exam.json", "exam.svg", "exam.html"}) {
        fs::permissions(name, static_cast<fs::perms>(0444));
    }
    draw_points(2);
    std::string where;
    std::string error;
    EXPECT_FALSE(save_drawing(&where, &error));
    EXPECT_EQ(error, "exam.json is read-only; it is not replaced");
    EXPECT_EQ(file_text("exam.json"), DRAWING);
    for (const char* extension : DERIVED) {
        const Kept kept = keep(extension, marked("new"));
        EXPECT_FALSE(kept.written);
        EXPECT_EQ(kept.error, "exam" + std::string(extension) + " is read-only; it is not replaced");
    }
    EXPECT_EQ(file_text("exam.svg"), marked("the picture handed in"));
    EXPECT_EQ(file_text("exam.html"), marked("the handout handed in"));
    // Through a link the read-only file it leads to is what counts.
    fs::create_symlink("exam.json", "link.json");
    EXPECT_FALSE(write_text_file_atomically("link.json", "{}", &error));
    EXPECT_EQ(file_text("exam.json"), DRAWING);
}

// A write killed half-way leaves its temporary; the next write to the same target removes every
// such temporary that no living writer holds. Another program's temporary being written, files
// of other names and another target's temporaries stay.
TEST(KeepingFiles, AKilledWritesTemporaryIsSweptByTheNext)
{
    const SessionInScratchFolder session;
    write_file("lesson.json", DRAWING);
    // A writer that dies holding its temporary, as kill -9 leaves it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* file = create_new_file("lesson.json.7-1f2e.part", NEW_FILE_MODE);
        const bool held = file != nullptr && hold_while_writing(file) && std::fputs("{\"half", file) >= 0;
        std::fflush(file);
        _exit(held ? 0 : 1);  // no cleaning up, as a kill
    }
    const int status = wait_for_child(child);
    ASSERT_NE(status, -1) << "the writer did not end within a minute";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    write_file("lesson.json.a-b.part", "an older kill's");
    // A living writer's temporary: held by this very process, on a file description of its own.
    std::FILE* living = create_new_file("lesson.json.c-d.part", NEW_FILE_MODE);
    ASSERT_NE(living, nullptr);
    ASSERT_TRUE(hold_while_writing(living));
    const std::vector<std::string> kept_names = {
        "lesson.json.part", "lesson.json.x-1.part", "lesson.json.1-2.parts", "other.json.1-2.part", "lesson.json.1-2",
    };
    for (const std::string& name : kept_names) {
        write_file(name, "not a temporary of lesson.json");
    }
    fs::create_symlink("lesson.json", "lesson.json.e-f.part");  // a link of the pattern: not removed through
    std::string error;
    ASSERT_TRUE(write_text_file_atomically("lesson.json", "new\n", &error)) << error;
    EXPECT_EQ(file_text("lesson.json"), "new\n");
    EXPECT_FALSE(fs::exists("lesson.json.7-1f2e.part")) << "the killed writer's temporary stayed";
    EXPECT_FALSE(fs::exists("lesson.json.a-b.part"));
    EXPECT_TRUE(fs::exists("lesson.json.c-d.part")) << "a living writer's temporary was removed";
    EXPECT_TRUE(fs::is_symlink("lesson.json.e-f.part"));
    for (const std::string& name : kept_names) {
        EXPECT_TRUE(fs::exists(name)) << name;
    }
    std::fclose(living);
}

// Every name a message quotes is one line of plain text: names that are plain stay as they are;
// a control character, a separator, a direction mark or a byte that is not UTF-8 is escaped, and
// the name then stands in quotes.
TEST(KeepingFiles, NamesInMessagesAreOneLineOfPlainText)
{
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"lesson.json", "lesson.json"},
        {"notes/week 3/le\xc3\xa7on.json", "notes/week 3/le\xc3\xa7on.json"},
        {"say \"hi\".json", "say \"hi\".json"},
        {"evil\n\x1b[2Jspline: opened fine.json", "\"evil\\u000a\\u001b[2Jspline: opened fine.json\""},
        {"tab\t.json", "\"tab\\u0009.json\""},
        {"next\xc2\x85line.json", "\"next\\u0085line.json\""},
        {"sep\xe2\x80\xa8.json", "\"sep\\u2028.json\""},
        {"gpj.\xe2\x80\xae" "exe", "\"gpj.\\u202e" "exe\""},
        {"latin1 \xe9t\xe9.json", "\"latin1 \\xe9t\\xe9.json\""},
        {"overlong \xc0\xaf.json", "\"overlong \\xc0\\xaf.json\""},
        {"quote\" and \x7f", "\"quote\\\" and \\u007f\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(printable_name(c.name), c.shown);
    }
    // And the writers' own messages quote names so.
    const SessionInScratchFolder session;
    std::string error;
    EXPECT_FALSE(write_text_file_atomically("missing/evil\n\x1b[2J.json", "x", &error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
}
