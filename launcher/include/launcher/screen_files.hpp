// The screen files a session wrote (F12 or Ctrl-P in the modern key style:
// SCREEN01.TXT, SCREEN02.TXT, ... in the session's directory), kept when the
// session directory goes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace launcher {

/// What became of the session's screen files.
struct KeptScreens {
    std::vector<std::filesystem::path> kept;  ///< where each file is now
    std::vector<std::string> failures;        ///< a file that could not be kept, and why
};

/// The screen files of `session` (regular files named SCREENnn.TXT in any
/// case), sorted by name.
[[nodiscard]] std::vector<std::filesystem::path> screen_files(const std::filesystem::path& session);

/// Copies the screen files of `session` (regular files named SCREENnn.TXT in
/// any case), in the order of their numbers, to `destination` under the
/// first free names SCREENnn.TXT there; an existing file is never replaced.
[[nodiscard]] KeptScreens keep_screen_files(const std::filesystem::path& session,
                                            const std::filesystem::path& destination);

}  // namespace launcher
