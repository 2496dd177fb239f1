/*
 * Decides from the command line whether a program runs or just answers and exits. answer_arguments
 * returns nullopt to let it run; otherwise it has already printed the answer, and the caller only
 * has to exit with the returned status.
 */
#include "dos/program_arguments.hpp"

#include <cstdio>
#include <string>

namespace dos {
namespace {

// Printed as the argument of a %s, so a percent sign added here stays plain text.
constexpr const char* key_styles_help =
    "Keys: by default the PC's keys, exactly as the data book always took them\n"
    "(SPACE moves the marker, ENTER selects, ESC goes back; each screen ignores\n"
    "the keys typed before it appeared).\n"
    "With DATALITH_KEYS=modern in the environment (datalith --modern-keys) every\n"
    "program of the session also takes:\n"
    "  Up/Down, k/j         move the marker on menus and lists (as SPACE, and back)\n"
    "  Home/End, PgUp/PgDn  the first and the last item\n"
    "  mouse click          marks an item; a click on the marked item selects it\n"
    "  keys typed ahead     are kept and applied in order\n"
    "  any key              ends the title picture\n"
    "  TAB                  completes a part number; a second TAB lists the choices\n"
    "  ESC                  leaves a limit or package question for the list\n"
    "  F12, Ctrl-P          write the screen to SCREEN01.TXT, SCREEN02.TXT, ...\n";

}  // namespace

std::string_view datalith_version() {
    return DATALITH_VERSION;
}

std::optional<int> answer_arguments(std::string_view program_name, std::string_view summary, int argc,
                                    const char* const* argv) {
    // Also covers an argc of 0, where argv[1] must not be read.
    if (argc <= 1) return std::nullopt;
    std::string name(program_name);
    std::string_view arg = argv[1];
    // The options count only when they stand alone: "--help x" falls through to the usage error,
    // which names just the first argument.
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
        // The summary is a string_view that need not end in a null character, so its length is
        // passed through %.*s.
        std::printf(
            "usage: %s [--help | -h | --version]\n\n%.*s\n\n"
            "It takes no arguments: it runs in the current directory, which holds the\n"
            "data diskette's files, and hands over to the data book's other programs\n"
            "beside it. Start the data book with the launcher 'datalith'.\n\n%s",
            name.c_str(), static_cast<int>(summary.size()), summary.data(), key_styles_help);
        return 0;
    }
    if (argc == 2 && arg == "--version") {
        std::printf("%s (datalith) %s\n", name.c_str(), DATALITH_VERSION);
        return 0;
    }
    // The copy in a std::string supplies the c_str() for both messages.
    std::string shown(arg);
    if (arg.starts_with('-')) {
        std::fprintf(stderr, "%s: unknown option '%s'\n", name.c_str(), shown.c_str());
    } else {
        std::fprintf(stderr, "%s: takes no arguments (got '%s')\n", name.c_str(), shown.c_str());
    }
    std::fprintf(stderr, "usage: %s [--help | -h | --version]\n", name.c_str());
    return 2;
}

}  // namespace dos
