/*
 * Runs a command in a detached 80 x 25 tmux session on a private server, and reads the picture
 * from a tmux client attached to that session on a pseudo-terminal. Keys take another way in:
 * separate send-keys commands go to the session, not through the client. The server's socket and
 * the configuration files share one temporary directory, and the fixed session names "test" and
 * "datalith" tie later commands to what the constructor started. The client exists only if the
 * session started; without it a capture holds default cells.
 */
#include "multiplexer.hpp"

#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "command_output.hpp"

namespace test_support {
namespace fs = std::filesystem;
namespace {

// PtyProgram starts its program with execve, which does not search PATH, so the usual directories
// are tried in order for a full path.
fs::path tmux_program() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (fs::exists(fs::path(dir) / "tmux")) return fs::path(dir) / "tmux";
    }
    return "tmux";
}

// The terminal's default colour keeps a name of its own, so it never compares equal to a cell that
// sets the same RGB value explicitly.
std::string colour_name(const TermColour& colour) {
    return colour.is_default ? "default" : std::to_string(colour.rgb());
}

}  // namespace

CapturedScreen capture_of(const PtyProgram& program) {
    CapturedScreen screen(2000);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const TermCellView cell = program.cell(row, column);
            // Rows and columns count from 1, the vector from 0: row 2, column 1 is index 80, and
            // row 25, column 80 is 1999, the last of the 2000 cells.
            CapturedCell& out = screen[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
            out.ch = cell.ch;
            // Bold and blinking become part of the foreground's name, so comparing the two colour
            // strings also compares these attributes.
            out.foreground = colour_name(cell.fg) + (cell.bold ? " bold" : "") + (cell.blink ? " blinking" : "");
            out.background = colour_name(cell.bg);
        }
    }
    return screen;
}

Multiplexer::Multiplexer(MultiplexerOptions options) : options_(std::move(options)) {
    socket_ = dir_.path() / "tmux.socket";
    const fs::path config = dir_.path() / "tmux.conf";
    {
        // The inner scope closes the stream, so the configuration is on disk before tmux starts
        // and reads it.
        std::ofstream out(config);
        // Without the status line all 25 rows belong to the pane. An escape-time of 0 passes a
        // lone Escape on at once, and remain-on-exit keeps the last screen readable after the
        // command has ended.
        out << "set -g default-terminal \"" << (options_.screen ? "tmux-256color" : options_.term) << "\"\n"
            << "set -g status off\n"
            << "set -sg escape-time 0\n"
            << "set -g remain-on-exit on\n"
            << "set -g history-limit 0\n";
    }
    // LC_ALL would override LANG, so it is removed before the UTF-8 locale is set.
    std::vector<std::string> inner{"env", "-u", "COLORTERM", "-u", "NO_COLOR", "-u", "LC_ALL", "LANG=C.UTF-8"};
    if (options_.screen) {
        // screen insists on a socket directory closed to other users, hence mode 0700. Every later
        // screen command has to name the same SCREENDIR to find the session.
        const fs::path screen_dir = dir_.path() / "screen";
        fs::create_directory(screen_dir);
        ::chmod(screen_dir.c_str(), 0700);
        {
            std::ofstream out(dir_.path() / "screenrc");
            out << "startup_message off\n"
                << "term " << options_.term << "\n"
                << "defutf8 on\n"
                << "maptimeout 0\n"
                << "hardstatus off\n"
                << "defscrollback 0\n";
        }
        inner.push_back("SCREENDIR=" + screen_dir.string());
        inner.insert(inner.end(), {"screen", "-c", (dir_.path() / "screenrc").string(), "-S", "datalith"});
    }
    inner.insert(inner.end(), options_.command.begin(), options_.command.end());
    std::vector<std::string> args{"-f", config.string(), "new-session", "-d", "-s", "test", "-x", "80", "-y", "25"};
    // This option has to precede the inner command, because tmux takes everything after its own
    // options as the command to run.
    if (!options_.working_directory.empty()) args.insert(args.end(), {"-c", options_.working_directory.string()});
    args.insert(args.end(), inner.begin(), inner.end());
    // Success means that tmux created the session; a command that fails inside it still counts as
    // started.
    started_ = run_command(tmux(args)).status == 0;
    if (!started_) return;
    // The default size of 25 x 80 matches the session's, so the client shows the whole pane.
    PtyOptions client;
    client.args = {"-u", "-S", socket_.string(), "attach-session", "-t", "test"};
    client_ = std::make_unique<PtyProgram>(tmux_program(), client);
}

// The server is stopped in the body, while the directory with its socket still exists: members go
// in reverse order afterwards, the client first and the directory later.
Multiplexer::~Multiplexer() {
    // screen detaches when its terminal goes away and its session would
    // live on: it is ended first.
    if (options_.screen && started_)
        (void)run_command({"env", "SCREENDIR=" + (dir_.path() / "screen").string(), "screen", "-S", "datalith",
                           "-X", "quit"});
    (void)run_command(tmux({"kill-server"}));
}

std::vector<std::string> Multiplexer::tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {"tmux", "-u", "-S", socket_.string()});
    return args;
}

void Multiplexer::key(const std::string& name) {
    (void)run_command(tmux({"send-keys", "-t", "test", name}));
}

// With -l the text is not looked up as key names, so "Enter" arrives as five letters; the --
// allows text that begins with a dash.
void Multiplexer::type(const std::string& text) {
    (void)run_command(tmux({"send-keys", "-t", "test", "-l", "--", text}));
}

CapturedScreen Multiplexer::capture() {
    if (!client_) return CapturedScreen(2000);
    // Output is read until 30 ms pass without any, but for 500 ms at most, so a screen that never
    // rests is still captured.
    client_->settle(std::chrono::milliseconds(30), std::chrono::milliseconds(500));
    return capture_of(*client_);
}

std::string Multiplexer::pane_text() const {
    return run_command(tmux({"capture-pane", "-p", "-N", "-t", "test"})).out;
}

std::string Multiplexer::hardcopy() const {
    const fs::path file = dir_.path() / "hardcopy.txt";
    // screen writes the copy when it next serves its command socket: on a
    // loaded machine that can take a while, so the command is repeated
    // until a copy stands there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // An earlier copy is removed first, so a file found below comes from this call.
        fs::remove(file);
        (void)run_command({"env", "SCREENDIR=" + (dir_.path() / "screen").string(), "screen", "-S", "datalith",
                           "-X", "hardcopy", file.string()});
        // 25 looks 20 ms apart give each command about half a second before it is repeated.
        for (int i = 0; i < 25; ++i) {
            std::error_code ec;
            // On failure file_size returns the largest value, which is also above 0, so the error
            // code has to be checked as well.
            if (fs::file_size(file, ec) > 0 && !ec) {
                std::ifstream in(file, std::ios::binary);
                return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return {};
}

bool Multiplexer::wait_for(const std::function<bool(const CapturedScreen&)>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string last;
    int still = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const CapturedScreen now = capture();
        std::string look = screen_text(now);
        // Colours are added to the text so that a change of colour alone also counts as movement.
        for (const CapturedCell& cell : now) look += cell.foreground + cell.background;
        // The first reading normally differs from the empty start and gives 0; three equal ones
        // after it give 3, so success comes with the fourth capture at the earliest.
        still = look == last ? still + 1 : 0;
        last = look;
        // Done, and unchanged over three readings 50 ms apart.
        if (done(now) && still >= 3) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool Multiplexer::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) {
    return wait_for([&](const CapturedScreen& screen) { return screen_text(screen).find(text) != std::string::npos; },
                    timeout);
}

}  // namespace test_support
