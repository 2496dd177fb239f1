/*
 * Runs a program as the session leader of its own pseudo-terminal and feeds what it writes into an
 * emulator in the test process. All output passes through pump, which the waits, settle and even
 * type call, so nothing is read unless one of them runs. The emulator's replies to queries travel
 * back through type as if typed. The slave end stays open here too, which lets the terminal
 * settings be read before the program starts and after it ends. The stored exit status marks the
 * child as reaped, after which its process id must not be used.
 */
#include "pty_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

extern char** environ;

namespace test_support {
namespace {

using steady = std::chrono::steady_clock;

/// Variables that change how a terminal program draws: the test sets them.
constexpr std::array<std::string_view, 19> controlled_variables = {"TERM",
                                                                   "COLORTERM",
                                                                   "NO_COLOR",
                                                                   "LINES",
                                                                   "COLUMNS",
                                                                   "TERMINFO",
                                                                   "TERMINFO_DIRS",
                                                                   "DATALITH_HANDOVER",
                                                                   "DATALITH_WARNED_TERM",
                                                                   "DATALITH_PROGRAMS",
                                                                   "DATALITH_GRAPHICS",
                                                                   "LANG",
                                                                   "LC_ALL",
                                                                   "LC_CTYPE",
                                                                   "TMUX",
                                                                   "STY",
                                                                   "KITTY_WINDOW_ID",
                                                                   "TERM_PROGRAM",
                                                                   "LANGUAGE"};

// The name has to be followed directly by '=': "TERM=xterm" matches TERM, while "TERMCAP=x" does
// not. TERM_PROGRAM therefore needs its own entry in the list.
bool controlled(std::string_view entry) {
    for (std::string_view name : controlled_variables) {
        if (entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=') {
            return true;
        }
    }
    return false;
}

}  // namespace

PtyProgram::PtyProgram(const std::filesystem::path& program, PtyOptions options)
    : terminal_(options.rows, options.cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.cols);
    // The size is given at opening, so the program's first query already finds it. Close-on-exec
    // keeps these two descriptors out of started programs, and the non-blocking master lets pump
    // read until nothing is left.
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "openpty");
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    // A program that asks the terminal something, such as the cursor position, waits for the
    // answer. Feeding output can therefore call type from within pump.
    terminal_.on_reply = [this](std::string_view reply) { type(reply); };

    // Taken before the fork, while the program cannot have changed the settings yet.
    stty_at_start_ = stty();

    // Everything the child needs is made before fork.
    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!controlled(*e)) env_strings.emplace_back(*e);
    }
    env_strings.emplace_back("TERM=xterm-256color");
    env_strings.emplace_back("LANG=C.UTF-8");
#ifdef DATALITH_BIN_DIR
    // The programs of this build are the system's own, as the launcher says
    // of an installation's.
    env_strings.emplace_back(std::string("DATALITH_PROGRAMS=") + DATALITH_BIN_DIR);
#endif
    // The old entry is removed before the new one is added, so a name occurs once and the later
    // value wins: a TERM given in the options replaces xterm-256color.
    for (const auto& [name, value] : options.env) {
        std::erase_if(env_strings,
                      [&name = name](const std::string& s) { return s.rfind(name + "=", 0) == 0; });
        env_strings.push_back(name + "=" + value);
    }
    // These pointers refer to the strings' own buffers, so env_strings must not change from here
    // until the exec; the same holds for arg_strings below.
    std::vector<char*> envp;
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    // The program sees its bare file name as argv[0], while execve gets the full path.
    std::vector<std::string> arg_strings{program.filename().string()};
    arg_strings.insert(arg_strings.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& s : arg_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::string directory = options.working_directory.string();

    pid_ = ::fork();
    if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
    // setsid comes first because only a session leader without a terminal can take the slave as
    // its controlling terminal. That terminal is what turns Ctrl-C into a signal and delivers
    // SIGWINCH.
    if (pid_ == 0) {
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        ::dup2(slave_, 0);
        ::dup2(slave_, 1);
        ::dup2(slave_, 2);
        // The signal mask survives exec, so signals blocked in the test process would stay blocked
        // in the program.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Ignored signals also stay ignored across exec, so they are set back to their default
        // action.
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGPIPE, SIGCHLD}) ::signal(sig, SIG_DFL);
        // As in a shell, 126 and 127 report a failed start through the exit status: 126 for the
        // directory, 127 for the exec. _exit skips the exit handlers and buffered output copied
        // from the test process.
        if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
}

PtyProgram::~PtyProgram() {
    // A known exit status means that the process was already waited for and its id may belong to
    // another one. Otherwise the kill is followed by a wait, so no zombie remains.
    if (pid_ > 0 && !exit_status_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void PtyProgram::type(std::string_view bytes) {
    if (master_ < 0) throw std::logic_error("the terminal is closed");
    while (!bytes.empty()) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            // The terminal's input queue is full. The program may itself be stuck writing output
            // that nobody reads, so output is drained before the next attempt.
            if (errno == EAGAIN) {
                pump(std::chrono::milliseconds{10});
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "writing to the terminal");
        }
        // A write may take only part of the bytes; the rest goes in the next round.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool PtyProgram::pump(std::chrono::milliseconds wait) {
    if (master_ < 0) {
        // The wait is still spent when the terminal is closed, so that loops calling pump do not
        // spin.
        std::this_thread::sleep_for(wait);
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(wait.count()));
    if (ready <= 0) return false;
    bool got = false;
    for (;;) {
        char buffer[8192];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        // Usually this is EAGAIN, meaning that everything available has been read; end of file and
        // errors end the round in the same way.
        if (n <= 0) break;
        output_.append(buffer, static_cast<std::size_t>(n));
        terminal_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        got = true;
        if (on_output_) on_output_();
    }
    return got;
}

// The condition is tested before the deadline, so a timeout of 0 still gets one test, on output
// that has already arrived.
bool PtyProgram::wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = steady::now() + timeout;
    for (;;) {
        pump(std::chrono::milliseconds{0});
        if (condition()) return true;
        if (steady::now() >= deadline) return false;
        pump(std::chrono::milliseconds{20});
    }
}

bool PtyProgram::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
    return wait_until([&] { return terminal_.contains(text); }, timeout);
}

void PtyProgram::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
    auto deadline = steady::now() + timeout;
    // Quiet time counts from the call itself: a program that writes nothing lets this return after
    // about `quiet`. The caller is not told whether quiet or the timeout ended it.
    auto last = steady::now();
    while (steady::now() < deadline) {
        if (pump(std::chrono::milliseconds{10})) {
            last = steady::now();
        } else if (steady::now() - last >= quiet) {
            return;
        }
    }
}

void PtyProgram::resize(int rows, int cols) {
    // The emulator changes first, so that what the program redraws on SIGWINCH is interpreted at
    // the new size.
    terminal_.resize(rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProgram::close_terminal() {
    if (master_ >= 0) ::close(master_);
    // -1 marks the end as closed: type then throws, pump only sleeps, and the destructor does not
    // close it again.
    master_ = -1;
    // The test's own descriptor of the terminal would keep it open.
    if (slave_ >= 0) ::close(slave_);
    slave_ = -1;
}

void PtyProgram::send_signal(int signal) {
    if (pid_ > 0 && !exit_status_) ::kill(pid_, signal);
}

// An exit with 3 gives 3, and an end by SIGTERM, signal 15, gives 143. A program that itself exits
// with 143 looks the same.
void PtyProgram::reap(int status) {
    if (WIFEXITED(status)) {
        exit_status_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exit_status_ = 128 + WTERMSIG(status);
    }
}

bool PtyProgram::running() {
    if (exit_status_) return false;
    int status = 0;
    // WNOHANG makes this return 0 at once while the program runs. When it has ended, this call
    // also reaps it, so the status must be stored now; it cannot be fetched a second time.
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_ && (WIFEXITED(status) || WIFSIGNALED(status))) {
        reap(status);
        return false;
    }
    return true;
}

// Output is read during the wait, since a program blocked on a full terminal could never end. A
// timeout leaves the program running, so waiting again is possible. After the end, reading goes on
// until 50 ms bring nothing more.
std::optional<int> PtyProgram::wait_exit(std::chrono::milliseconds timeout) {
    auto deadline = steady::now() + timeout;
    while (running()) {
        if (steady::now() >= deadline) return std::nullopt;
        pump(std::chrono::milliseconds{20});
    }
    // What it wrote last is still in the pty.
    while (pump(std::chrono::milliseconds{50})) {
    }
    return exit_status_;
}

std::string PtyProgram::stty() const {
    int out[2];
    if (::pipe(out) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stty works on the terminal at its standard input, so the slave goes there and the pipe takes
    // its output.
    posix_spawn_file_actions_adddup2(&actions, slave_, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char arg0[] = "stty";
    char arg1[] = "-g";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t child = -1;
    int error = ::posix_spawnp(&child, "stty", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The write end in this process is closed by now; otherwise the read loop would never see the
    // end of the output.
    std::string text;
    if (error == 0) {
        char buffer[512];
        ssize_t n;
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ::close(out[0]);
    // posix_spawnp returns its error number instead of setting errno. It is thrown only here,
    // after both pipe ends are closed.
    if (error != 0) throw std::system_error(error, std::generic_category(), "stty");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace test_support
