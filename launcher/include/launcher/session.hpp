// One session of the data book: a fresh directory holding links to the
// diskette's files (and nothing else, so that the session's own config.zvk
// is written there), and the first program run in it as a child process.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace launcher {

/// The name of every session directory starts with this.
inline constexpr std::string_view session_prefix = "datalith-session.";

class SessionDirectory {
public:
    /// Makes a new directory (mode 0700) in the first of `bases` where one
    /// can be made, with a symbolic link to every diskette file of
    /// `diskette`. The directory stays locked while this object lives; the
    /// session directories of launchers that are gone (killed, their
    /// machine crashed), whose lock nobody holds, are removed first.
    SessionDirectory(const std::vector<std::filesystem::path>& bases, const std::filesystem::path& diskette);
    /// Removes the directory with everything the session wrote in it
    /// (unless kept).
    ~SessionDirectory();
    SessionDirectory(const SessionDirectory&) = delete;
    SessionDirectory& operator=(const SessionDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// Leaves the directory in place when the session ends, renamed
    /// datalith-screens.* beside it (when it can be) so that no later start
    /// takes it for a stale session; path() is then the new name.
    void keep();

private:
    std::filesystem::path path_;
    int lock_fd_ = -1;
    bool kept_ = false;
};

/// Removes the session directories in `base` that belong to this user and
/// whose launcher is gone (nobody holds their lock).
void remove_stale_sessions(const std::filesystem::path& base);

/// Runs `program` (no arguments) in `directory` with the variables added to
/// the environment, and waits for it. SIGTERM and SIGHUP are passed on to
/// it; SIGINT and SIGQUIT from the terminal reach it directly and do not end
/// the launcher; when it stops (Ctrl-Z) the launcher stops too, so that the
/// shell sees the job stopped, and continues it afterwards. Should the
/// launcher die, the program gets SIGHUP (on Linux), as when the terminal
/// goes away, and gives the terminal back. Returns its exit status, or
/// 128 + the signal that ended it.
[[nodiscard]] int run_program(const std::filesystem::path& program, const std::filesystem::path& directory,
                              const std::vector<std::pair<std::string, std::string>>& variables);

}  // namespace launcher
