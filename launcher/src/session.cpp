/*
 * Gives a session its own directory of links to the diskette files and runs a program in a
 * directory as a child process. SessionDirectory makes the directory and, unless kept_ is set,
 * removes it when destroyed. run_program forks, changes directory, executes the program and waits;
 * meanwhile the signal handler finds the child through child_pid. The caller's signal settings are
 * put back before run_program returns or throws.
 */
#include "launcher/session.hpp"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "launcher/working_copy.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

volatile sig_atomic_t child_pid = 0;

// The test matters because kill with process id 0 would signal the launcher's whole process group.
void pass_on(int signal) {
    if (child_pid > 0) ::kill(static_cast<pid_t>(child_pid), signal);
}

struct SignalSetting {
    int signal;
    struct sigaction before;
};

}  // namespace

SessionDirectory::SessionDirectory(const fs::path& base, const fs::path& diskette) {
    // A relative link target would be looked up from the session directory, so the source is made
    // absolute first.
    fs::path source = fs::absolute(diskette);
    std::vector<std::string> names = diskette_files(source);
    std::string pattern = (base / "datalith-session.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a session directory in " + base.string() + ": " +
                                 std::strerror(errno));
    }
    path_ = pattern;
    std::error_code ec;
    for (const std::string& name : names) {
        fs::create_symlink(source / name, path_ / name, ec);
        if (ec) {
            std::error_code ignored;
            // The destructor does not run for an object whose constructor throws, so the
            // half-filled directory is removed here.
            fs::remove_all(path_, ignored);
            throw std::runtime_error("cannot link " + (source / name).string() + ": " + ec.message());
        }
    }
}

SessionDirectory::~SessionDirectory() {
    if (kept_) return;
    // remove_all removes the links themselves, never what they point to.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

int run_program(const fs::path& program, const fs::path& directory,
                const std::vector<std::pair<std::string, std::string>>& variables) {
    SignalSetting settings[] = {{SIGTERM, {}}, {SIGHUP, {}}, {SIGINT, {}}, {SIGQUIT, {}}};
    struct sigaction forward {};
    forward.sa_handler = pass_on;
    sigemptyset(&forward.sa_mask);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (SignalSetting& setting : settings) {
        // Ctrl-C reaches the child directly from the terminal, as both share a process group.
        // Ignoring it here keeps the launcher alive to clean up, while SIGTERM and SIGHUP go
        // through pass_on.
        bool from_terminal = setting.signal == SIGINT || setting.signal == SIGQUIT;
        ::sigaction(setting.signal, from_terminal ? &ignore : &forward, &setting.before);
    }
    auto restore = [&] {
        // Cleared before the settings go back, so that pass_on no longer signals an id that has
        // been reaped and may be given to another process.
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

    pid_t pid = ::fork();
    if (pid < 0) {
        int error = errno;
        ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
        restore();
        throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(error));
    }
    if (pid == 0) {
        // Ignored and blocked signals both stay so across exec, so the child takes back the
        // caller's settings and mask before it starts the program.
        for (SignalSetting& setting : settings) ::sigaction(setting.signal, &setting.before, nullptr);
        ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
        for (const auto& [name, value] : variables) ::setenv(name.c_str(), value.c_str(), 1);
        if (::chdir(directory.c_str()) == 0) {
            std::string arg0 = program.filename().string();
            char* argv[] = {arg0.data(), nullptr};
            ::execv(program.c_str(), argv);
        }
        // Reached when chdir or execv failed. The _exit below leaves without flushing stdio
        // buffers copied from the parent or running exit handlers.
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
        pid_t done = ::waitpid(pid, &status, WUNTRACED);
        if (done < 0) {
            // The handlers are set without SA_RESTART, so a forwarded SIGTERM interrupts the wait
            // while the child may still be running.
            if (errno == EINTR) continue;
            int error = errno;
            restore();
            throw std::runtime_error(std::string("lost the session's process: ") + std::strerror(error));
        }
        if (WIFSTOPPED(status)) {
            // The program stopped itself (Ctrl-Z): stop as well, so that the
            // shell takes the terminal back, and wake it when continued.
            ::kill(::getpid(), SIGSTOP);
            ::kill(pid, SIGCONT);
            continue;
        }
        break;
    }
    restore();
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGTERM, number 15, gives 143, as a shell reports it.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace launcher
