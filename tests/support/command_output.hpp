// Running a command of the system (tmux, screen, the screen dump) from a
// test and reading what it printed.
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct CommandOutput {
    int status = -1;  ///< exit status, 128 + signal, or -1 when it could not be started
    std::string out;  ///< standard output
};

/// Runs `args` (args[0] looked up in PATH) with standard input from
/// /dev/null and standard error passed through; waits for it to end.
[[nodiscard]] CommandOutput run_command(const std::vector<std::string>& args);

/// Whether a command of that name is on the PATH.
[[nodiscard]] bool command_exists(const std::string& name);

}  // namespace test_support
