/*
 * Answers a command line that has arguments: help or version text on stdout, or an error with the
 * usage on stderr.
 */
#include "platform/program_arguments.hpp"

#include <cstdio>
#include <string>

namespace platform {

std::string_view datalith_version() {
    return DATALITH_VERSION;
}

// Returns nullopt, with nothing printed, when there are no arguments; otherwise 0 after the help
// or version text and 2 after an error.
std::optional<int> answer_arguments(std::string_view program_name, std::string_view summary, int argc,
                                    const char* const* argv) {
    if (argc <= 1) return std::nullopt;
    std::string name(program_name);
    std::string_view arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
        // The summary is a view that need not end in a null character, so %.*s is given its
        // length.
        std::printf(
            "usage: %s [--help | --version]\n\n%.*s\n\n"
            "It takes no arguments: it runs in the current directory, which holds the\n"
            "data diskette's files, and hands over to the data book's other programs\n"
            "beside it. Start the data book with the launcher 'datalith'.\n",
            name.c_str(), static_cast<int>(summary.size()), summary.data());
        return 0;
    }
    if (argc == 2 && arg == "--version") {
        std::printf("%s (datalith) %s\n", name.c_str(), DATALITH_VERSION);
        return 0;
    }
    std::string shown(arg);
    // Only the first argument is named, however many there are.
    if (arg.starts_with('-')) {
        std::fprintf(stderr, "%s: unknown option '%s'\n", name.c_str(), shown.c_str());
    } else {
        std::fprintf(stderr, "%s: takes no arguments (got '%s')\n", name.c_str(), shown.c_str());
    }
    std::fprintf(stderr, "usage: %s [--help | --version]\n", name.c_str());
    return 2;
}

}  // namespace platform
