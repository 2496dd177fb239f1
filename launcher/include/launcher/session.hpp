// One session of the data book: a fresh directory holding links to the
// diskette's files (and nothing else, so that the session's own config.zvk
// is written there), and the first program run in it as a child process.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace launcher {

class SessionDirectory {
public:
    /// Makes a new directory (mode 0700) under `base` with a symbolic link
    /// to every diskette file of `diskette`.
    SessionDirectory(const std::filesystem::path& base, const std::filesystem::path& diskette);
    /// Removes the directory with everything the session wrote in it
    /// (unless kept).
    ~SessionDirectory();
    SessionDirectory(const SessionDirectory&) = delete;
    SessionDirectory& operator=(const SessionDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// Leaves the directory in place when the session ends.
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

/// Runs `program` (no arguments) in `directory` with the variables added to
/// the environment, and waits for it. SIGTERM and SIGHUP are passed on to
/// it; SIGINT and SIGQUIT from the terminal reach it directly and do not end
/// the launcher; when it stops (Ctrl-Z) the launcher stops too, so that the
/// shell sees the job stopped, and continues it afterwards. Returns its exit
/// status, or 128 + the signal that ended it.
[[nodiscard]] int run_program(const std::filesystem::path& program, const std::filesystem::path& directory,
                              const std::vector<std::pair<std::string, std::string>>& variables);

}  // namespace launcher
