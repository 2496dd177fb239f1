// The launcher's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace launcher {

enum class Action { run, reset, help, version };

struct Options {
    Action action = Action::run;
    /// --diskette DIR: run on this directory instead of the working copy.
    std::optional<std::filesystem::path> diskette;
    /// --modern-keys: the session gets DATALITH_KEYS=modern.
    bool modern_keys = false;
};

/// A command line the launcher does not accept (exit status 2).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The options of argv[1..]; throws UsageError.
[[nodiscard]] Options parse_options(std::span<const std::string_view> args);

/// The text of --help.
[[nodiscard]] std::string usage_text();

}  // namespace launcher
