// The process as the program starts: the editor state's initial values (in an executable of
// its own, so that no other test has touched the variables before they are read) and the
// set-up of the standard streams.
#include "app/app.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

TEST(StartUp, EditorStateHoldsItsInitialValues)
{
    EXPECT_EQ(g_mode, MODE_NONE);
    EXPECT_EQ(g_selected, NO_SELECTION);
    EXPECT_EQ(g_point_count, 0);
    EXPECT_EQ(g_triangle_count, 0);
    EXPECT_EQ(g_query.x, 0.0);
    EXPECT_EQ(g_query.y, 0.0);
    EXPECT_EQ(g_query.w, 0.0);
    EXPECT_EQ(g_window_width, 700);
    EXPECT_EQ(g_window_height, 500);
}

namespace {

// Each of these runs its body in a child process of its own (GoogleTest's exit tests), since
// it closes or replaces the test's own standard descriptors; the body's result is the child's
// exit status, 0 when all is well.
template <typename Body>
[[noreturn]] void exit_with(Body body)
{
    std::exit(body());
}

bool is_null_device(int fd)
{
    struct stat opened {};
    struct stat null_device {};
    return fstat(fd, &opened) == 0 && stat("/dev/null", &null_device) == 0 &&
           S_ISCHR(opened.st_mode) && opened.st_rdev == null_device.st_rdev;
}

}  // namespace

// A closed standard descriptor would be the first one the X connection takes, and a printed
// line would go into the X protocol stream; each is opened on /dev/null first.
TEST(StartUp, ClosedStandardDescriptorsAreOpenedOnTheNullDevice)
{
    const std::vector<std::vector<int>> closed_sets = {{0}, {1}, {2}, {0, 1, 2}, {1, 2}};
    for (const std::vector<int>& closed : closed_sets) {
        EXPECT_EXIT(exit_with([&closed] {
            for (int fd : closed) {
                close(fd);
            }
            ensure_standard_streams();
            for (int fd : closed) {
                if (!is_null_device(fd)) {
                    return 10 + fd;
                }
            }
            // The next descriptor anyone opens is not a standard one.
            const int next = open("/dev/null", O_RDONLY);
            return next > 2 ? 0 : 20;
        }), ::testing::ExitedWithCode(0), "") << "closed: " << ::testing::PrintToString(closed);
    }
}

TEST(StartUp, OpenStandardDescriptorsAreLeftAsTheyAre)
{
    EXPECT_EXIT(exit_with([] {
        int fds[2];
        if (pipe(fds) != 0 || dup2(fds[1], STDOUT_FILENO) < 0) {
            return 1;
        }
        ensure_standard_streams();
        struct stat out {};
        fstat(STDOUT_FILENO, &out);
        return S_ISFIFO(out.st_mode) ? 0 : 2;
    }), ::testing::ExitedWithCode(0), "");
}

// Writing to a pipe whose reader is gone fails instead of ending the process.
TEST(StartUp, AReaderThatGoesAwayDoesNotEndTheProcess)
{
    // Ended by SIGPIPE, the child would not exit with a status at all.
    EXPECT_EXIT(exit_with([] {
        ignore_broken_pipe();
        int fds[2];
        if (pipe(fds) != 0) {
            return 1;
        }
        close(fds[0]);
        const ssize_t written = write(fds[1], "x\n", 2);
        return written == -1 && errno == EPIPE ? 0 : 3;
    }), ::testing::ExitedWithCode(0), "");
}

// The command line: the file, the options that answer at once, the toolkit's options left for
// it, `--` before a name that starts with a dash, and what is wrong.
TEST(StartUp, TheCommandLineIsReadBeforeTheToolkit)
{
    const struct {
        std::vector<const char*> arguments;
        CommandAction action;
        const char* file;  // or nullptr
        const char* what;  // for a wrong line: the argument named, or nullptr
    } cases[] = {
        {{}, COMMAND_RUN, nullptr, nullptr},
        {{"lesson.json"}, COMMAND_RUN, "lesson.json", nullptr},
        {{"--", "f.json"}, COMMAND_RUN, "f.json", nullptr},
        {{"--", "-odd.json"}, COMMAND_RUN, "-odd.json", nullptr},
        {{"--", "--help"}, COMMAND_RUN, "--help", nullptr},
        {{"-display", ":1", "lesson.json"}, COMMAND_RUN, "lesson.json", nullptr},
        {{"-sync", "-iconic", "lesson.json", "-gldebug"}, COMMAND_RUN, "lesson.json", nullptr},
        {{"--help"}, COMMAND_HELP, nullptr, nullptr},
        {{"-h"}, COMMAND_HELP, nullptr, nullptr},
        {{"lesson.json", "--help"}, COMMAND_HELP, nullptr, nullptr},
        {{"--version"}, COMMAND_VERSION, nullptr, nullptr},
        {{"a.json", "b.json"}, COMMAND_WRONG, nullptr, "b.json"},
        {{"--", "a.json", "b.json"}, COMMAND_WRONG, nullptr, "b.json"},
        {{"--frobnicate"}, COMMAND_WRONG, nullptr, "--frobnicate"},
        {{"-display"}, COMMAND_WRONG, nullptr, "-display"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("spline")};
        std::string said = "spline";
        for (const char* a : c.arguments) {
            argv.push_back(const_cast<char*>(a));
            said += std::string(" ") + a;
        }
        SCOPED_TRACE(said);
        const CommandLine line = read_command_line(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.action, c.action);
        EXPECT_STREQ(line.file, c.file);
        EXPECT_STREQ(line.what, c.what);
    }
}
