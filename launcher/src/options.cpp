/*
 * Turns the command-line arguments into an Options value and holds the text of the help screen.
 * parse_options walks the arguments once from left to right, while a local helper records which
 * action was asked for. The first argument that does not fit ends the walk with a UsageError, so a
 * caller gets either a complete Options or an exception. The rule between --reset and --diskette
 * is checked after the walk, since the two may come in either order.
 */
#include "launcher/options.hpp"

namespace launcher {

// Every element counts as an argument, so the program name must not be among them: it would be
// refused as unexpected. An empty list gives the defaults of Options.
Options parse_options(std::span<const std::string_view> args) {
    Options options;
    bool action_given = false;
    auto set_action = [&](Action action, std::string_view arg) {
        // action_given tells an action that was asked for from the default one in options.
        // Repeating the same action is accepted, while --help followed by --version throws and
        // names --version.
        if (action_given && options.action != action) {
            throw UsageError("'" + std::string(arg) + "' cannot be combined with the option before it");
        }
        options.action = action;
        action_given = true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            set_action(Action::help, arg);
        } else if (arg == "--version") {
            set_action(Action::version, arg);
        } else if (arg == "--reset") {
            set_action(Action::reset, arg);
        } else if (arg == "--modern-keys") {
            options.modern_keys = true;
        } else if (arg == "--diskette" || arg.starts_with("--diskette=")) {
            std::string_view dir;
            if (arg == "--diskette") {
                if (i + 1 == args.size()) throw UsageError("'--diskette' needs a directory");
                // Takes the next argument whatever it looks like and moves i past it, so the loop
                // does not read the directory as an option.
                dir = args[++i];
            } else {
                // The prefix is 11 characters long, so --diskette=/mnt/a leaves /mnt/a, and
                // --diskette= leaves an empty view that is refused below.
                dir = arg.substr(std::string_view("--diskette=").size());
            }
            if (dir.empty()) throw UsageError("'--diskette' needs a directory");
            if (options.diskette) throw UsageError("'--diskette' is given twice");
            options.diskette = std::filesystem::path(dir);
        } else if (arg.starts_with('-')) {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        } else {
            throw UsageError("unexpected argument '" + std::string(arg) + "'");
        }
    }
    if (options.action == Action::reset && options.diskette) {
        throw UsageError("'--reset' renews the working copy; it takes no '--diskette'");
    }
    return options;
}

// The text is returned, not printed, and has to change together with the options that
// parse_options accepts.
std::string usage_text() {
    return "usage: datalith [--diskette DIR] [--modern-keys]\n"
           "       datalith --reset | --help | --version\n"
           "\n"
           "Starts the data book for FETs and DYNAVOLT power MOSFETs in the terminal.\n"
           "\n"
           "It runs on the user's working copy of the data diskette,\n"
           "$XDG_DATA_HOME/datalith (default ~/.local/share/datalith), made from the\n"
           "installed diskette on first use. Every session runs in a directory of\n"
           "its own, removed at the end, so config.zvk is never written into the\n"
           "installation, the working copy or the current directory.\n"
           "\n"
           "options:\n"
           "  --diskette DIR  run on the diskette files in DIR (for example copied\n"
           "                  from an old PC); DIR is only read\n"
           "  --reset         renew the working copy from the installed diskette\n"
           "                  (edits in it are lost) and exit\n"
           "  --modern-keys   start the session with DATALITH_KEYS=modern: today's keys\n"
           "                  on the same screens (arrow keys, j/k, Home/End and the\n"
           "                  mouse on lists, type-ahead, any key ends the title\n"
           "                  picture, TAB completes part numbers, ESC leaves a limit\n"
           "                  question, F12 or Ctrl-P write the screen to SCREENnn.TXT,\n"
           "                  kept in the current directory when the session ends);\n"
           "                  without it the PC's keys, exactly as they always were\n"
           "  --help          show this text and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "See datalith(1).\n";
}

}  // namespace launcher
