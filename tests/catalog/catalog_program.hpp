// Runs the datalith-catalog program of this build in a child process: for
// what only the program as a whole does (its checks of standard output) and
// for several runs at once.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalog_run.hpp"
#include "pty_harness.hpp"

extern char** environ;

namespace catalog_test {

/// Where the program's standard output goes.
enum class StandardOutput { file, full_disk, closed };

class ProgramRun {
public:
    /// Starts the program; its standard error, and its standard output for
    /// StandardOutput::file, go to files named after `capture` (a path in a
    /// test's directory).
    ProgramRun(const std::vector<std::string>& args, const std::filesystem::path& capture,
               StandardOutput output = StandardOutput::file, const std::filesystem::path& directory = {})
        : out_(capture.string() + ".out"), err_(capture.string() + ".err") {
        const std::string program = test_support::program_path("datalith-catalog").string();
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (output == StandardOutput::file) {
            posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        } else if (output == StandardOutput::full_disk) {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        } else {
            posix_spawn_file_actions_addclose(&actions, 1);
        }
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    /// Waits for the end: the exit status (-1 when it could not start or
    /// did not exit), what it wrote.
    Output finish() {
        Output output{-1, "", ""};
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status))
            output.status = WEXITSTATUS(status);
        output.out = read(out_);
        output.err = read(err_);
        return output;
    }

private:
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path out_;
    std::filesystem::path err_;
    pid_t pid_ = -1;
};

/// Runs the program to its end.
inline Output run_program(const std::vector<std::string>& args, const std::filesystem::path& capture,
                          StandardOutput output = StandardOutput::file) {
    return ProgramRun(args, capture, output).finish();
}

/// Runs the program to its end in `directory`.
inline Output run_program_in(const std::filesystem::path& directory, const std::vector<std::string>& args,
                             const std::filesystem::path& capture) {
    return ProgramRun(args, capture, StandardOutput::file, directory).finish();
}

}  // namespace catalog_test
