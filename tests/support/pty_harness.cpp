#include "pty_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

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

using clock = std::chrono::steady_clock;

/// Variables that change how a terminal program draws: the test sets them.
constexpr std::array<std::string_view, 8> controlled_variables = {
    "TERM", "COLORTERM", "NO_COLOR", "LINES", "COLUMNS", "TERMINFO", "TERMINFO_DIRS", "DATALITH_HANDOVER"};

bool controlled(std::string_view entry) {
    for (std::string_view name : controlled_variables) {
        if (entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=') {
            return true;
        }
    }
    return false;
}

void append_utf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

}  // namespace

struct PtyProgram::Emulator {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    VTermScreenCallbacks callbacks{};
    PtyProgram* owner = nullptr;

    static int settermprop(VTermProp prop, VTermValue* value, void* user) {
        auto* self = static_cast<Emulator*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) self->owner->alternate_screen_ = value->boolean != 0;
        if (prop == VTERM_PROP_CURSORVISIBLE) self->owner->cursor_visible_ = value->boolean != 0;
        return 1;
    }

    static void output(const char* bytes, std::size_t length, void* user) {
        // Answers of the terminal (device status reports and the like).
        auto* self = static_cast<Emulator*>(user);
        while (length > 0) {
            ssize_t n = ::write(self->owner->master_, bytes, length);
            if (n <= 0) return;
            bytes += n;
            length -= static_cast<std::size_t>(n);
        }
    }
};

PtyProgram::PtyProgram(const std::filesystem::path& program, PtyOptions options)
    : rows_(options.rows), cols_(options.cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.cols);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "openpty");
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    emulator_ = new Emulator;
    emulator_->owner = this;
    emulator_->vt = vterm_new(rows_, cols_);
    vterm_set_utf8(emulator_->vt, 1);
    vterm_output_set_callback(emulator_->vt, &Emulator::output, emulator_);
    emulator_->screen = vterm_obtain_screen(emulator_->vt);
    emulator_->callbacks.settermprop = &Emulator::settermprop;
    vterm_screen_set_callbacks(emulator_->screen, &emulator_->callbacks, emulator_);
    vterm_screen_enable_altscreen(emulator_->screen, 1);
    vterm_screen_reset(emulator_->screen, 1);

    stty_at_start_ = stty();

    // Everything the child needs is made before fork.
    std::vector<std::string> env_strings;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!controlled(*e)) env_strings.emplace_back(*e);
    }
    env_strings.emplace_back("TERM=xterm-256color");
    for (const auto& [name, value] : options.env) {
        std::erase_if(env_strings,
                      [&name = name](const std::string& s) { return s.rfind(name + "=", 0) == 0; });
        env_strings.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    std::vector<std::string> arg_strings{program.filename().string()};
    arg_strings.insert(arg_strings.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (std::string& s : arg_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::string directory = options.working_directory.string();

    pid_ = ::fork();
    if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid_ == 0) {
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        ::dup2(slave_, 0);
        ::dup2(slave_, 1);
        ::dup2(slave_, 2);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGPIPE, SIGCHLD}) ::signal(sig, SIG_DFL);
        if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(126);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
}

PtyProgram::~PtyProgram() {
    if (pid_ > 0 && !exit_status_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (emulator_) {
        vterm_free(emulator_->vt);
        delete emulator_;
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void PtyProgram::type(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pump(std::chrono::milliseconds{10});
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "writing to the terminal");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool PtyProgram::pump(std::chrono::milliseconds wait) {
    pollfd fd{master_, POLLIN, 0};
    int ready = ::poll(&fd, 1, static_cast<int>(wait.count()));
    if (ready <= 0) return false;
    bool got = false;
    for (;;) {
        char buffer[8192];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        output_.append(buffer, static_cast<std::size_t>(n));
        vterm_input_write(emulator_->vt, buffer, static_cast<std::size_t>(n));
        got = true;
        if (on_output_) on_output_();
    }
    return got;
}

bool PtyProgram::wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = clock::now() + timeout;
    for (;;) {
        pump(std::chrono::milliseconds{0});
        if (condition()) return true;
        if (clock::now() >= deadline) return false;
        pump(std::chrono::milliseconds{20});
    }
}

bool PtyProgram::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
    return wait_until([&] { return screen_contains(text); }, timeout);
}

void PtyProgram::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
    auto deadline = clock::now() + timeout;
    auto last = clock::now();
    while (clock::now() < deadline) {
        if (pump(std::chrono::milliseconds{10})) {
            last = clock::now();
        } else if (clock::now() - last >= quiet) {
            return;
        }
    }
}

std::string PtyProgram::row_text(int row) const {
    std::string text;
    std::size_t kept = 0;
    for (int col = 1; col <= cols_; ++col) {
        char32_t ch = cell(row, col).ch;
        append_utf8(text, ch);
        if (ch != U' ') kept = text.size();
    }
    text.resize(kept);
    return text;
}

std::string PtyProgram::screen_text() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += row_text(row);
        text += '\n';
    }
    return text;
}

bool PtyProgram::screen_contains(std::string_view text) const {
    for (int row = 1; row <= rows_; ++row) {
        if (row_text(row).find(text) != std::string::npos) return true;
    }
    return false;
}

TermCellView PtyProgram::cell(int row, int col) const {
    VTermScreenCell c{};
    VTermPos pos{row - 1, col - 1};
    TermCellView view;
    if (!vterm_screen_get_cell(emulator_->screen, pos, &c)) return view;
    view.ch = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    auto colour = [this](VTermColor colour, bool background) {
        TermColour result;
        result.is_default =
            background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour);
        result.indexed = VTERM_COLOR_IS_INDEXED(&colour);
        if (result.indexed) result.index = colour.indexed.idx;
        vterm_screen_convert_color_to_rgb(emulator_->screen, &colour);
        result.r = colour.rgb.red;
        result.g = colour.rgb.green;
        result.b = colour.rgb.blue;
        return result;
    };
    view.fg = colour(c.fg, false);
    view.bg = colour(c.bg, true);
    view.blink = c.attrs.blink != 0;
    view.bold = c.attrs.bold != 0;
    view.reverse = c.attrs.reverse != 0;
    return view;
}

CursorView PtyProgram::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(emulator_->vt), &pos);
    return {pos.row + 1, pos.col + 1, cursor_visible_};
}

void PtyProgram::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(emulator_->vt, rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProgram::send_signal(int signal) {
    if (pid_ > 0 && !exit_status_) ::kill(pid_, signal);
}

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
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_ && (WIFEXITED(status) || WIFSIGNALED(status))) {
        reap(status);
        return false;
    }
    return true;
}

std::optional<int> PtyProgram::wait_exit(std::chrono::milliseconds timeout) {
    auto deadline = clock::now() + timeout;
    while (running()) {
        if (clock::now() >= deadline) return std::nullopt;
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
    if (error != 0) throw std::system_error(error, std::generic_category(), "stty");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace test_support
