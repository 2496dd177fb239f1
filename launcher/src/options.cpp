/*
 * Turns the launcher's arguments into an Options value and builds the --help text. Parsing is one
 * pass from left to right that throws UsageError at the first argument it cannot accept, followed
 * by a check that needs the whole line. The option descriptions are kept in one table, which
 * usage_text() lays out in two columns under the summary. That table does not drive the parser, so
 * a new option has to be added in both places.
 */
#include "launcher/options.hpp"

#include "console/word_wrap.hpp"

namespace launcher {

// Expects the arguments without the program name. An empty list gives the defaults, which run a
// session on the working copy.
Options parse_options(std::span<const std::string_view> args) {
    Options options;
    bool action_given = false;
    auto set_action = [&](Action action, std::string_view arg) {
        // The flag tells an action that was given from the default `run`, without which the first
        // action would already count as a conflict. Repeating one is accepted: --reset --reset
        // passes, while --reset --help is refused with --help named.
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
            // The equals sign belongs to the prefix, so that a longer word such as --diskettes
            // falls through to the unknown options.
            std::string_view dir;
            if (arg == "--diskette") {
                if (i + 1 == args.size()) throw UsageError("'--diskette' needs a directory");
                // Steps over the directory so that the loop does not read it as an option. It is
                // taken as it stands, even with a leading dash: --diskette --reset names a
                // directory called --reset.
                dir = args[++i];
            } else {
                dir = arg.substr(std::string_view("--diskette=").size());
            }
            // Catches both --diskette= with nothing behind it and an empty separate argument.
            if (dir.empty()) throw UsageError("'--diskette' needs a directory");
            if (options.diskette) throw UsageError("'--diskette' is given twice");
            options.diskette = std::filesystem::path(dir);
        } else if (arg.starts_with('-')) {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        } else {
            throw UsageError("unexpected argument '" + std::string(arg) + "'");
        }
    }
    // Checked after the loop so that the order of the two options does not matter. With --help or
    // --version a directory is accepted.
    if (options.action == Action::reset && options.diskette) {
        throw UsageError("'--reset' renews the working copy; it takes no '--diskette'");
    }
    return options;
}

std::span<const OptionHelp> option_help() {
    // Static, because the span returned refers to this array after the function has ended.
    static constexpr OptionHelp all[] = {
        {"--diskette", "DIR",
         "Run on the diskette files in DIR instead of the working copy, for example a diskette copied from an "
         "old PC (lower-case names, CR LF line ends and the end-of-file byte are read as on the PC). DIR is "
         "only read; a config.zvk in it is ignored. A DIR that lacks a file of the installed diskette is "
         "refused, the missing files named. Also written --diskette=DIR."},
        {"--reset", "",
         "Renew the working copy from the installed diskette and exit: every installed file is written anew "
         "and every other file of the copy is removed, each named on standard error. Edits in the working "
         "copy are lost. Only a directory marked as the working copy is renewed, or one that holds exactly "
         "the diskette's files (a copy made before copies were marked); any other directory in its place is "
         "left as it is, with an error. Renewals started at the same time take turns."},
        {"--modern-keys", "",
         "Start the session with DATALITH_KEYS=modern: today's keys on the same screens (arrow keys, j/k, "
         "Home/End and the mouse on lists, type-ahead, any key ends the title picture, TAB completes part "
         "numbers, ESC leaves a limit question, F12 or Ctrl-P write the screen to SCREENnn.TXT, kept in the "
         "current directory when the session ends). Without it the PC's keys, exactly as they always were."},
        {"--help", "", "Show the usage and the options and exit (also -h)."},
        {"--version", "", "Show the version and exit."},
    };
    return all;
}

std::string_view usage_summary() {
    return "Starts the data book for FETs and DYNAVOLT power MOSFETs in the terminal.\n"
           "\n"
           "It runs on the user's working copy of the data diskette,\n"
           "$XDG_DATA_HOME/datalith (default ~/.local/share/datalith), made from the\n"
           "installed diskette on first use. Every session runs in a directory of\n"
           "its own, removed at the end, so config.zvk is never written into the\n"
           "installation, the working copy or the current directory.\n";
}

std::string usage_text() {
    std::string text =
        "usage: datalith [--diskette DIR] [--modern-keys]\n"
        "       datalith --reset | --help | --version\n"
        "\n";
    text += usage_summary();
    text += "\noptions:\n";
    for (const auto& option : option_help()) {
        // The option in a column of its own, its paragraph beside it.
        constexpr std::size_t indent = 18;
        std::string head = "  " + std::string(option.name);
        if (!option.argument.empty()) head += " " + std::string(option.argument);
        text += head;
        // At least two spaces must separate an option from its text. "  --diskette DIR" has 16
        // characters and just fits the 18 columns; a head of 17 or more gets a line of its own,
        // which also keeps the subtraction below from wrapping around. Either way the paragraph
        // starts at column 18, as its continuation lines must.
        if (head.size() + 2 > indent) {
            text += '\n';
            text.append(indent, ' ');
        } else {
            text.append(indent - head.size(), ' ');
        }
        text += console::word_wrap(option.text, indent, indent, 79);
    }
    text += "\nSee datalith(1).\n";
    return text;
}

}  // namespace launcher
