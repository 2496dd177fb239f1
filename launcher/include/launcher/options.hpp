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

/// One option as --help and the manual page describe it.
struct OptionHelp {
    std::string_view name;      ///< "--diskette"
    std::string_view argument;  ///< "DIR", or empty
    std::string_view text;      ///< one paragraph, unwrapped
};

/// The options of the launcher, in the order the documentation shows them.
[[nodiscard]] std::span<const OptionHelp> option_help();

/// The paragraph under the usage lines of --help.
[[nodiscard]] std::string_view usage_summary();

/// The text of --help.
[[nodiscard]] std::string usage_text();

}  // namespace launcher
