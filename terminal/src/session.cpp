// The terminal's modes live in a small fixed table of steps, each with what
// switches it on and what undoes it, so that a signal handler can undo them
// with async-signal-safe calls only (write, tcsetattr) and nothing allocated.
#include "terminal/session.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace terminal {
namespace {

/// Set by a program that hands over to another with the alternate screen
/// still showing its picture: the next program draws over it without
/// switching screens again, and leaves the alternate screen when it ends.
constexpr const char* handover_variable = "DATALITH_HANDOVER";

struct Step {
    char on[64] = "";                // bytes that switch the mode on
    char off[64] = "";               // bytes that undo it
    bool termios = false;            // the raw terminal mode instead of bytes
    bool kept_for_handover = false;  // stays on while another program takes over
    bool mouse = false;              // only when the session asked for the mouse
};

// Undone in reverse order: the SGR reset and the visible cursor first, the
// original terminal modes last. The bytes come from the terminal's
// description when the session starts (set_steps).
enum StepIndex : int {
    raw_mode_step,          // raw mode <-> saved modes
    alternate_screen_step,  // the alternate screen, kept for a program of ours
    autowrap_step,          // no autowrap (the renderer places every cell)
    paste_step,             // bracketed paste
    // mouse reports of button presses; never kept for the next program,
    // which asks for the mouse itself if it wants it
    mouse_step,
    cursor_step,      // the renderer hides the cursor as the program asks
    attributes_step,  // the renderer sets colours
    step_count
};
Step steps[step_count];

/// One step's bytes; a pair that does not fit is left out whole, so that
/// nothing is switched on without its undo.
void set_step(Step& step, const std::string& on, const std::string& off) {
    step.on[0] = step.off[0] = '\0';
    if (on.size() >= sizeof step.on || off.size() >= sizeof step.off) return;
    std::copy(on.begin(), on.end(), step.on);
    step.on[on.size()] = '\0';
    std::copy(off.begin(), off.end(), step.off);
    step.off[off.size()] = '\0';
}

void set_steps(const ModeSequences& modes) {
    steps[raw_mode_step].termios = true;
    steps[alternate_screen_step].kept_for_handover = true;
    steps[mouse_step].mouse = true;
    set_step(steps[alternate_screen_step], modes.alternate_on, modes.alternate_off);
    set_step(steps[autowrap_step], modes.autowrap_off, modes.autowrap_on);
    set_step(steps[paste_step], modes.paste_on, modes.paste_off);
    set_step(steps[mouse_step], modes.mouse_on, modes.mouse_off);
    set_step(steps[cursor_step], "", modes.cursor_show);
    set_step(steps[attributes_step], "", modes.attributes_off);
}

int tty_fd = -1;
int input_fd_ = -1;
int wake_read = -1;
int wake_write = -1;
termios saved_modes{};
termios raw_modes{};
volatile std::sig_atomic_t modes_applied = 0;
volatile std::sig_atomic_t resized_flag = 0;
volatile std::sig_atomic_t redraw_flag = 0;
bool session_exists = false;
bool mouse_wanted = false;
bool screen_kept_for_handover = false;
// The renderer may change the cursor's shape; this gives it back.
char cursor_reset[32];
std::size_t cursor_reset_length = 0;

// Every signal whose default action ends the process: the terminal must be
// given back whichever of them comes. Those that end a program quietly end
// it with 128 + the signal; those that dump core restore and die of it.
constexpr int ending_signals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};

/// Calls `f` with every signal that ends a program quietly by default,
/// the real-time signals included (their range is known only at run time).
template <typename F>
void for_each_ending_signal(F f) {
    for (int sig : ending_signals) f(sig);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
#endif
}

void write_raw(const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(tty_fd, bytes, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void set_modes(const termios& modes) {
    while (::tcsetattr(tty_fd, TCSANOW, &modes) != 0 && errno == EINTR) {
    }
}

void wake() {
    if (wake_write < 0) return;
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_write, &byte, 1);
}

/// Undoes the modes (all, or all but the alternate screen). `cancel` first
/// ends an escape sequence that the interrupted program may have been in
/// the middle of writing. Async-signal-safe.
void undo_modes(bool keep_screen, bool cancel) {
    if (!modes_applied || tty_fd < 0) return;
    modes_applied = 0;
    int saved_errno = errno;
    char buffer[512];
    std::size_t used = 0;
    if (cancel) buffer[used++] = '\x18';
    for (std::size_t i = 0; i < cursor_reset_length; ++i) buffer[used++] = cursor_reset[i];
    for (int i = step_count - 1; i >= 0; --i) {
        if (keep_screen && steps[i].kept_for_handover) continue;
        if (steps[i].mouse && !mouse_wanted) continue;
        for (const char* p = steps[i].off; *p && used < sizeof buffer; ++p) buffer[used++] = *p;
    }
    write_raw(buffer, used);
    set_modes(saved_modes);
    errno = saved_errno;
}

/// Switches the modes on again (all, or all but the alternate screen).
/// Async-signal-safe.
void apply_modes(bool skip_screen) {
    if (modes_applied || tty_fd < 0) return;
    int saved_errno = errno;
    set_modes(raw_modes);
    char buffer[512];
    std::size_t used = 0;
    for (int i = 0; i < step_count; ++i) {
        if (skip_screen && i == alternate_screen_step) continue;
        if (steps[i].mouse && !mouse_wanted) continue;
        for (const char* p = steps[i].on; *p && used < sizeof buffer; ++p) buffer[used++] = *p;
    }
    write_raw(buffer, used);
    modes_applied = 1;
    errno = saved_errno;
}

void on_ending_signal(int sig) {
    undo_modes(false, true);
    // The status a shell reports for a program ended by the signal.
    ::_exit(128 + sig);
}

void on_crash_signal(int sig) {
    // The handler was installed with SA_RESETHAND | SA_NODEFER: raising the
    // signal again now ends the process with the default action.
    undo_modes(false, true);
    ::raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(sig, &action, nullptr);
}

void on_stop_signal(int);

/// Stops the process with the terminal given back; continues with the modes
/// switched on again and a redraw requested. The whole process group stops,
/// as with the terminal's own suspend key: a wrapper that waits for the
/// program (`sh -c 'fet_guide; true'`) stops with it, so that the user's
/// shell gets the terminal back. Async-signal-safe.
void stop_with_terminal_back() {
    bool was_applied = modes_applied;
    undo_modes(false, was_applied);
    install(SIGTSTP, SIG_DFL, 0);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    if (::kill(0, SIGTSTP) != 0) ::raise(SIGTSTP);
    // Continued.
    install(SIGTSTP, on_stop_signal, SA_RESTART);
    if (was_applied) apply_modes(false);
    redraw_flag = 1;
    wake();
}

void on_stop_signal(int) {
    stop_with_terminal_back();
}

void on_continue_signal(int) {
    // Stopped from outside (SIGSTOP) while the modes were on: the shell may
    // have changed them meanwhile.
    if (modes_applied) {
        set_modes(raw_modes);
        redraw_flag = 1;
        wake();
    }
}

void on_resize_signal(int) {
    resized_flag = 1;
    wake();
}

void at_exit_restore() {
    undo_modes(false, false);
}

sigset_t interrupting_signals() {
    sigset_t set;
    sigemptyset(&set);
    for_each_ending_signal([&](int sig) { sigaddset(&set, sig); });
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    sigaddset(&set, SIGWINCH);
    return set;
}

bool make_pipe(int fds[2]) {
    if (::pipe(fds) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
        ::fcntl(fds[i], F_SETFL, ::fcntl(fds[i], F_GETFL) | O_NONBLOCK);
    }
    return true;
}

}  // namespace

TerminalSession::TerminalSession(const ModeSequences& sequences, bool mouse) {
    if (session_exists) throw std::logic_error("a terminal session already exists");
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open /dev/tty");
    termios modes{};
    if (::tcgetattr(fd, &modes) != 0) {
        int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "/dev/tty is not a terminal");
    }
    int input = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (input < 0) {
        int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "cannot open /dev/tty");
    }
    int fds[2];
    if (!make_pipe(fds)) {
        int error = errno;
        ::close(input);
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "cannot create a pipe");
    }
    session_exists = true;
    set_steps(sequences);
    mouse_wanted = mouse;
    tty_fd = fd;
    input_fd_ = input;
    wake_read = fds[0];
    wake_write = fds[1];
    saved_modes = modes;

    raw_modes = modes;
    raw_modes.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw_modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // No ISIG: Ctrl-C and Ctrl-Z arrive as bytes and are handled as the
    // break key and a suspension.
    raw_modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw_modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw_modes.c_cflag |= CS8;
    raw_modes.c_cc[VMIN] = 1;
    raw_modes.c_cc[VTIME] = 0;

    // Only where the signal would end the program: one ignored since the
    // start stays ignored, as the shell that ignored it meant, and a handler
    // set up before (a profiler's SIGPROF) stays in place.
    for_each_ending_signal([](int sig) {
        struct sigaction before {};
        if (::sigaction(sig, nullptr, &before) != 0) return;
        const bool ends = (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_DFL;
        if (ends || before.sa_handler == on_ending_signal) install(sig, on_ending_signal, 0);
    });
    for (int sig : crash_signals) install(sig, on_crash_signal, SA_RESETHAND | SA_NODEFER);
    install(SIGTSTP, on_stop_signal, SA_RESTART);
    install(SIGCONT, on_continue_signal, SA_RESTART);
    install(SIGWINCH, on_resize_signal, SA_RESTART);
    install(SIGPIPE, SIG_IGN, 0);
    static bool registered = false;
    if (!registered) {
        std::atexit(at_exit_restore);
        registered = true;
    }

    // A program handed over to us left its picture on the alternate screen.
    const char* handover = std::getenv(handover_variable);
    bool screen_kept = handover != nullptr && std::strcmp(handover, "1") == 0;
    ::unsetenv(handover_variable);
    apply_modes(screen_kept);

    // The program before us may have exec'ed with these blocked.
    sigset_t set = interrupting_signals();
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

TerminalSession::~TerminalSession() {
    restore();
    ::close(wake_read);
    ::close(wake_write);
    ::close(input_fd_);
    ::close(tty_fd);
    wake_read = wake_write = tty_fd = input_fd_ = -1;
    session_exists = false;
}

int TerminalSession::tty() const {
    return tty_fd;
}

int TerminalSession::input_fd() const {
    return input_fd_;
}

int TerminalSession::wake_fd() const {
    return wake_read;
}

TerminalSession::Events TerminalSession::take_events() {
    char buffer[64];
    while (::read(wake_read, buffer, sizeof buffer) > 0) {
    }
    Events events;
    if (resized_flag) {
        resized_flag = 0;
        events.resized = true;
    }
    if (redraw_flag) {
        redraw_flag = 0;
        events.redraw = true;
    }
    return events;
}

TerminalSize TerminalSession::size() const {
    winsize ws{};
    if (::ioctl(tty_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        return {ws.ws_row, ws.ws_col};
    }
    return {};
}

void TerminalSession::write(std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(tty_fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            end_by_hangup();
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void TerminalSession::set_cursor_reset(std::string_view bytes) {
    // No signal handler may see it half written.
    sigset_t set = interrupting_signals();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &set, &before);
    cursor_reset_length = 0;
    if (bytes.size() <= sizeof cursor_reset) {
        std::copy(bytes.begin(), bytes.end(), cursor_reset);
        cursor_reset_length = bytes.size();
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalSession::restore() {
    undo_modes(false, false);
}

void TerminalSession::release_for_handover(bool keep_screen) {
    // No signal handler may see the modes half undone. The mask is given
    // back before the exec: the next program need not be ours, and it must
    // get the signals as any program does (SIGPIPE included).
    sigset_t set = interrupting_signals();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &set, &before);
    undo_modes(keep_screen, false);
    screen_kept_for_handover = keep_screen;
    if (keep_screen) {
        ::setenv(handover_variable, "1", 1);
    } else {
        ::unsetenv(handover_variable);
    }
    install(SIGPIPE, SIG_DFL, 0);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TerminalSession::reacquire() {
    ::unsetenv(handover_variable);
    install(SIGPIPE, SIG_IGN, 0);
    apply_modes(screen_kept_for_handover);
}

void TerminalSession::suspend() {
    stop_with_terminal_back();
}

void TerminalSession::end_by_break() {
    undo_modes(false, false);
    ::_exit(128 + SIGINT);
}

void TerminalSession::end_by_hangup() {
    // Nothing is left to restore on a terminal that has gone away.
    modes_applied = 0;
    ::_exit(128 + SIGHUP);
}

}  // namespace terminal
