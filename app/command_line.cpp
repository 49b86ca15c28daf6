// The command line, read before the toolkit starts, so that a drawing file is checked (and
// --help or --version answered) with or without a display: spline [OPTIONS] [--] [FILE].
// The toolkit's own options are left where they are for glutInit to take.
#include "app.h"

#include <cstring>

namespace {

// The toolkit's options that take a value after them, and those that take none.
constexpr const char* TOOLKIT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};
constexpr const char* TOOLKIT_OPTIONS[] = {"-sync", "-iconic", "-direct", "-indirect", "-gldebug"};

template <size_t N>
bool one_of(const char* argument, const char* const (&options)[N])
{
    for (const char* option : options) {
        if (std::strcmp(argument, option) == 0) {
            return true;
        }
    }
    return false;
}

CommandLine wrong(const char* why, const char* what)
{
    return CommandLine{COMMAND_WRONG, nullptr, why, what};
}

// A file's name, the first and only one.
bool take_file(const char* argument, CommandLine* line)
{
    if (line->file != nullptr) {
        return false;
    }
    line->file = argument;
    return true;
}

}  // namespace

CommandLine read_command_line(int argc, char** argv)
{
    CommandLine line{COMMAND_RUN, nullptr, nullptr, nullptr};
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            // Whatever follows is a file's name, even one that starts with a dash.
            for (++i; i < argc; ++i) {
                if (!take_file(argv[i], &line)) {
                    return wrong("more than one file named", argv[i]);
                }
            }
            break;
        }
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            return CommandLine{COMMAND_HELP, nullptr, nullptr, nullptr};
        }
        if (std::strcmp(argument, "--version") == 0) {
            return CommandLine{COMMAND_VERSION, nullptr, nullptr, nullptr};
        }
        if (one_of(argument, TOOLKIT_OPTIONS_WITH_VALUE)) {
            if (i + 1 == argc) {
                return wrong("the option needs a value", argument);
            }
            ++i;
            continue;
        }
        if (one_of(argument, TOOLKIT_OPTIONS)) {
            continue;
        }
        if (argument[0] == '-' && argument[1] != '\0') {
            return wrong("no such option", argument);
        }
        if (!take_file(argument, &line)) {
            return wrong("more than one file named", argument);
        }
    }
    return line;
}
