// A scratch folder of a test's own, and the program's session in one: the working directory
// there, no drawing and no file remembered, all of it put back afterwards.
#pragma once

#include "editor_reset.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

// A directory of its own for each test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() : path(fs::temp_directory_path() / ("spline-document-" + std::to_string(getpid()) + "-" +
                                                  std::to_string(std::random_device{}())))
    {
        fs::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code code;
        fs::permissions(path, fs::perms::owner_all, code);
        fs::remove_all(path, code);
    }
};

// The program's session in a scratch folder of its own: the working directory there, no
// drawing and no file remembered, and all of it put back afterwards.
struct SessionInScratchFolder {
    TempDir dir;
    fs::path here = fs::current_path();
    SessionInScratchFolder()
    {
        reset_editor_state();
        forget_drawing_file();
        fs::current_path(dir.path);
    }
    ~SessionInScratchFolder()
    {
        fs::current_path(here);
        forget_drawing_file();
        reset_editor_state();
    }
};

inline void write_file(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string file_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


// Waits for a child process to end, polling to a deadline: its status, or -1 when it had not
// ended within `seconds` (it is killed then, so the test goes on to report it).
inline int wait_for_child(pid_t child, int seconds = 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
