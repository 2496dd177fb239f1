// datalith: starts the data book on the user's working copy of the diskette,
// each session in a directory of its own.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "launcher/options.hpp"
#include "launcher/places.hpp"
#include "launcher/screen_files.hpp"
#include "launcher/session.hpp"
#include "launcher/working_copy.hpp"
#include "dos/dos_programs.hpp"
#include "dos/program_arguments.hpp"

namespace {

namespace fs = std::filesystem;

/// The installed directories, relative to the launcher's own directory (set
/// when the build is configured), so that a moved installation still works.
fs::path installed(std::string_view from_bin) {
    fs::path self = dos::executable_directory();
    if (self.empty()) throw std::runtime_error("cannot tell where the launcher itself is installed");
    return (self / fs::path(from_bin)).lexically_normal();
}

int run(const launcher::Options& options) {
    launcher::Environment env = launcher::process_environment();
    fs::path installed_diskette = installed(DATALITH_DISKETTE_DIR_FROM_BIN);
    fs::path working_copy = launcher::working_copy_directory(env);

    std::error_code ec;
    const bool copy_existed = fs::is_directory(working_copy, ec);
    if (options.action == launcher::Action::reset) {
        const std::vector<std::string> before =
            copy_existed ? launcher::diskette_files(working_copy) : std::vector<std::string>{};
        launcher::renew_working_copy(installed_diskette, working_copy);
        // What the renewal took away, so that a file the user added is not
        // lost without a word.
        const std::vector<std::string> after = launcher::diskette_files(working_copy);
        for (const std::string& name : before) {
            if (std::find(after.begin(), after.end(), name) == after.end()) {
                std::fprintf(stderr, "datalith: removed %s (not on the installed diskette)\n",
                             (working_copy / name).c_str());
            }
        }
        if (std::printf("datalith: renewed the working copy %s\n", working_copy.c_str()) < 0 ||
            std::fflush(stdout) != 0) {
            return 1;
        }
        return 0;
    }

    const fs::path program_dir = installed(DATALITH_PROGRAM_DIR_FROM_BIN);
    fs::path program = program_dir / "welcome";
    if (::access(program.c_str(), X_OK) != 0)
        throw std::runtime_error("the program " + program.string() + " is missing");
    fs::path diskette = working_copy;
    if (options.diskette) {
        diskette = *options.diskette;
        launcher::check_diskette(installed_diskette, diskette);
    } else {
        launcher::ensure_working_copy(installed_diskette, working_copy);
        if (!copy_existed) {
            std::fprintf(stderr, "datalith: made the working copy of the diskette in %s\n", working_copy.c_str());
        }
    }
    // The programs there are the system's own, wherever the installation was moved.
    std::vector<std::pair<std::string, std::string>> variables{
        {dos::own_programs_variable, program_dir.string()}};
    if (options.modern_keys) variables.emplace_back("DATALITH_KEYS", "modern");

    // The directory the user started in may be gone (removed meanwhile):
    // the session runs all the same, only its screens cannot go there.
    std::error_code no_current_directory;
    const fs::path started_in = fs::current_path(no_current_directory);
    launcher::SessionDirectory session(launcher::session_base_directories(env), diskette);
    const int status = launcher::run_program(program, session.path(), variables);
    // The screens written during the session go where the user started it.
    launcher::KeptScreens screens;
    if (!no_current_directory) {
        screens = launcher::keep_screen_files(session.path(), started_in);
    } else {
        for (const fs::path& file : launcher::screen_files(session.path()))
            screens.failures.push_back(file.filename().string() +
                                       ": the directory the session started in is gone");
    }
    for (const fs::path& file : screens.kept)
        std::fprintf(stderr, "datalith: screen kept as %s\n", file.c_str());
    if (!screens.failures.empty()) {
        session.keep();
        for (const std::string& failure : screens.failures)
            std::fprintf(stderr, "datalith: cannot keep %s; it stays in %s\n", failure.c_str(),
                         session.path().c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        launcher::Options options = launcher::parse_options(args);
        switch (options.action) {
            case launcher::Action::help:
                std::fputs(launcher::usage_text().c_str(), stdout);
                return 0;
            case launcher::Action::version:
                std::printf("datalith %.*s\n", static_cast<int>(dos::datalith_version().size()),
                            dos::datalith_version().data());
                return 0;
            default:
                return run(options);
        }
    } catch (const launcher::UsageError& error) {
        std::fprintf(stderr, "datalith: %s\nTry 'datalith --help'.\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "datalith: %s\n", error.what());
        return 1;
    }
}
