#include "launcher/session.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "launcher/working_copy.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

volatile sig_atomic_t child_pid = 0;
/// Counts the launcher's continues (SIGCONT), so that a stop report of the
/// program read before one is known to be out of date.
volatile sig_atomic_t continues = 0;

// The test matters because kill with process id 0 would signal the launcher's whole process group.
void pass_on(int signal) {
    if (child_pid > 0) ::kill(static_cast<pid_t>(child_pid), signal);
}

void on_continue(int) {
    // The shell continues the whole job, but a continue sent to the
    // launcher alone must reach the program too. Sent before the launcher
    // looks at the program again: kill() has continued it when it returns,
    // so no stop report from before is read afterwards.
    continues = continues + 1;
    pass_on(SIGCONT);
}

struct SignalSetting {
    int signal;
    struct sigaction before;
};

/// Opens a directory (never through a link) for its lock; -1 on failure.
int open_directory(int at, const char* name) {
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

/// Makes a session directory in `base` and locks it: its path and the
/// locked descriptor, or the errno of the failure.
struct MadeDirectory {
    fs::path path;
    int fd = -1;
    int error = 0;
};

MadeDirectory make_locked_directory(const fs::path& base) {
    // Another start may take the new directory for a stale one in the moment
    // before it is locked and remove it: then it is made again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string pattern = (base / (std::string(session_prefix) + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) return {{}, -1, errno};
        const int fd = open_directory(AT_FDCWD, pattern.c_str());
        if (fd < 0) {
            const int error = errno;
            ::rmdir(pattern.c_str());
            return {{}, -1, error};
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_nlink > 0) return {fs::path(pattern), fd, 0};
        ::close(fd);
    }
    return {{}, -1, EAGAIN};
}

/// The program has stopped. On Ctrl-Z it stops its whole process group,
/// the launcher with it, and the shell continues the group as one job.
/// Stopped alone (a stop from outside, or reading the terminal from the
/// background while the launcher waits), it would leave the shell waiting
/// for a launcher that runs: the launcher stops as well, with the same
/// signal, so that the shell sees the job stopped and takes the terminal.
/// A report read before a continue is out of date (the continue reached
/// the program too) and changes nothing.
void stop_with_program(int signal, sig_atomic_t continues_before) {
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &cont, &before);
    // SIGTSTP, SIGTTIN and SIGTTOU stop the launcher by their default
    // action (none is caught here); one ignored since the start gives way
    // to SIGSTOP.
    struct sigaction now {};
    if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) signal = SIGSTOP;
    if (continues == continues_before) ::kill(::getpid(), signal);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void remove_stale_sessions(const fs::path& base) {
    DIR* stream = ::opendir(base.c_str());
    if (stream == nullptr) return;
    const int base_fd = ::dirfd(stream);
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(session_prefix)) continue;
        const int fd = open_directory(base_fd, entry->d_name);
        if (fd < 0) continue;
        struct stat info {};
        // Only the user's own; a live launcher holds the lock of its session.
        if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            fs::remove_all(base / name, ignored);
        }
        ::close(fd);
    }
    ::closedir(stream);
}

SessionDirectory::SessionDirectory(const std::vector<fs::path>& bases, const fs::path& diskette) {
    fs::path source = fs::absolute(diskette);
    std::vector<std::string> names = diskette_files(source);
    std::string reasons;
    for (const fs::path& base : bases) {
        remove_stale_sessions(base);
        MadeDirectory made = make_locked_directory(base);
        if (made.fd >= 0) {
            path_ = std::move(made.path);
            lock_fd_ = made.fd;
            break;
        }
        reasons += (reasons.empty() ? "" : "; ") + base.string() + ": " + std::strerror(made.error);
    }
    if (path_.empty()) throw std::runtime_error("cannot make a session directory (" + reasons + ")");
    std::error_code ec;
    for (const std::string& name : names) {
        fs::create_symlink(source / name, path_ / name, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
            ::close(lock_fd_);
            throw std::runtime_error("cannot link " + (source / name).string() + ": " + ec.message());
        }
    }
}

SessionDirectory::~SessionDirectory() {
    if (!kept_) {
        // remove_all removes the links themselves, never what they point to.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ::close(lock_fd_);
}

void SessionDirectory::keep() {
    kept_ = true;
    const std::string name = path_.filename().string();
    const fs::path kept = path_.parent_path() / ("datalith-screens." + name.substr(session_prefix.size()));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(kept, ec))) {
        fs::rename(path_, kept, ec);
        if (!ec) path_ = kept;
    }
}

int run_program(const fs::path& program, const fs::path& directory,
                const std::vector<std::pair<std::string, std::string>>& variables) {
    SignalSetting settings[] = {{SIGTERM, {}}, {SIGHUP, {}}, {SIGINT, {}}, {SIGQUIT, {}}, {SIGCONT, {}}};
    struct sigaction forward {};
    forward.sa_handler = pass_on;
    sigemptyset(&forward.sa_mask);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Without SA_RESTART: a continue ends the wait, and the next wait
    // starts with the count of continues read anew.
    struct sigaction continued {};
    continued.sa_handler = on_continue;
    sigemptyset(&continued.sa_mask);
    for (SignalSetting& setting : settings) {
        bool from_terminal = setting.signal == SIGINT || setting.signal == SIGQUIT;
        const struct sigaction* action = setting.signal == SIGCONT ? &continued
                                         : from_terminal           ? &ignore
                                                                   : &forward;
        ::sigaction(setting.signal, action, &setting.before);
    }
    auto restore = [&] {
        child_pid = 0;
        for (SignalSetting& setting : settings) ::sigaction(setting.signal, &setting.before, nullptr);
    };

    // SIGTERM and SIGHUP wait until the child's id is known, so that none
    // is lost between the fork and the handler's first look at it.
    sigset_t passed_on;
    sigset_t mask_before;
    sigemptyset(&passed_on);
    sigaddset(&passed_on, SIGTERM);
    sigaddset(&passed_on, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &passed_on, &mask_before);

#if defined(__linux__)
    const pid_t launcher_pid = ::getpid();
#endif
    pid_t pid = ::fork();
    if (pid < 0) {
        int error = errno;
        ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
        restore();
        throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(error));
    }
    if (pid == 0) {
#if defined(__linux__)
        // The program ends with the launcher (killed, even with SIGKILL) as
        // it ends when the terminal goes away; the setting outlasts the
        // hand-overs from one program to the next.
        ::prctl(PR_SET_PDEATHSIG, SIGHUP);
        if (::getppid() != launcher_pid) ::_exit(128 + SIGHUP);
#endif
        for (SignalSetting& setting : settings) ::sigaction(setting.signal, &setting.before, nullptr);
        ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
        for (const auto& [name, value] : variables) ::setenv(name.c_str(), value.c_str(), 1);
        if (::chdir(directory.c_str()) == 0) {
            std::string arg0 = program.filename().string();
            char* argv[] = {arg0.data(), nullptr};
            ::execv(program.c_str(), argv);
        }
        int error = errno;
        const char* text = std::strerror(error);
        std::string message = "datalith: cannot start " + program.string() + ": " + text + "\n";
        [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, message.data(), message.size());
        ::_exit(127);
    }
    child_pid = pid;
    ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);

    int status = 0;
    for (;;) {
        const sig_atomic_t continues_before = continues;
        pid_t done = ::waitpid(pid, &status, WUNTRACED);
        if (done < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            restore();
            throw std::runtime_error(std::string("lost the session's process: ") + std::strerror(error));
        }
        if (WIFSTOPPED(status)) {
            stop_with_program(WSTOPSIG(status), continues_before);
            continue;
        }
        break;
    }
    restore();
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace launcher
