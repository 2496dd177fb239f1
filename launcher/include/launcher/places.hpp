// Where the launcher finds things: the installed programs and diskette
// (relative to the launcher's own directory), the user's working copy and
// the base of the session directories (from the XDG variables).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

/// Reads an environment variable (nullopt when unset).
using Environment = std::function<std::optional<std::string>(const char* name)>;

/// The process environment.
[[nodiscard]] Environment process_environment();

/// $XDG_DATA_HOME/datalith, or ~/.local/share/datalith when the variable is
/// unset, empty or not absolute (as the XDG base directories say).
[[nodiscard]] std::filesystem::path working_copy_directory(const Environment& env);

/// Where session directories may go, in the order they are tried:
/// $XDG_RUNTIME_DIR and $TMPDIR when they are absolute directories, and /tmp.
/// (A directory in which none can be made, read-only or not the user's, is
/// passed over for the next.)
[[nodiscard]] std::vector<std::filesystem::path> session_base_directories(const Environment& env);

}  // namespace launcher
