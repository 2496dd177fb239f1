// The terminal session of a program: /dev/tty in raw mode with the alternate
// screen, every mode switched on recorded with its undo, and the signals that
// must give the terminal back (Ctrl-C and every signal that ends a program by
// default, SIGINT/SIGTERM/SIGHUP/SIGQUIT, SIGUSR1, SIGALRM, the real-time
// signals and the rest, end the program with 128 + the signal's number, as
// shells report; crashes and SIGXCPU/SIGXFSZ restore and die of their signal;
// Ctrl-Z and SIGTSTP suspend and come back with a redraw; SIGWINCH reports a resize).
//
// Only one session exists in a process: the signal handlers work on it.
#pragma once

#include <string>
#include <string_view>

namespace terminal {

/// The bytes that switch the terminal's modes on and off, from its
/// description; an empty pair is a mode the terminal lacks, which is left
/// alone. The defaults are those of the terminals of today (xterm's).
struct ModeSequences {
    std::string alternate_on = "\x1b[?1049h";  ///< smcup
    /// rmcup; without an alternate screen: the cursor to the bottom line, so
    /// that the shell's prompt comes below the last picture.
    std::string alternate_off = "\x1b[?1049l";
    std::string autowrap_off = "\x1b[?7l";  ///< rmam: the renderer places every cell
    std::string autowrap_on = "\x1b[?7h";   ///< smam
    std::string paste_on = "\x1b[?2004h";   ///< bracketed paste
    std::string paste_off = "\x1b[?2004l";
    /// SGR reports of mouse buttons; empty where the terminal is not known to send them.
    std::string mouse_on = "\x1b[?1000h\x1b[?1006h";
    std::string mouse_off = "\x1b[?1006l\x1b[?1000l";
    std::string cursor_show = "\x1b[?25h";  ///< cnorm
    std::string attributes_off = "\x1b[0m";  ///< sgr0
};

struct TerminalSize {
    int rows = 25;
    int cols = 80;
};

class TerminalSession {
public:
    /// Opens /dev/tty (close-on-exec), saves its modes, switches to raw mode
    /// and the alternate screen (the `sequences` the terminal has), installs the
    /// signal handlers. Throws std::system_error when there is no terminal.
    /// With `mouse` the terminal reports mouse buttons (SGR), undone with
    /// the other modes on every ending and before every hand-over. A mode
    /// whose bytes are longer than 64 is left alone.
    explicit TerminalSession(const ModeSequences& sequences = {}, bool mouse = false);
    /// Gives the terminal back (restore()).
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    [[nodiscard]] int tty() const;
    /// The terminal opened once more, for reading only and without blocking:
    /// a read after select() finds nothing when the program was stopped in
    /// between and the shell took what was typed meanwhile, and it must
    /// return at once rather than wait for the next key.
    [[nodiscard]] int input_fd() const;
    /// Readable whenever a signal asks for attention (resize, resume).
    [[nodiscard]] int wake_fd() const;

    struct Events {
        bool resized = false;  ///< the terminal changed its size
        bool redraw = false;   ///< the terminal was given away and back: draw everything again
    };
    /// The events since the last call; empties the wake pipe.
    [[nodiscard]] Events take_events();

    [[nodiscard]] TerminalSize size() const;

    /// The bytes that give the terminal its own cursor shape back, written
    /// with the undoing of the modes on every ending and hand-over (at most
    /// 32 bytes; longer ones are not written).
    void set_cursor_reset(std::string_view bytes);

    /// Writes all bytes to the terminal. A terminal that has gone away ends
    /// the program as a hang-up would.
    void write(std::string_view bytes);

    /// Every mode back as it was before the program started, the main screen
    /// back, the cursor visible. Idempotent.
    void restore();
    /// The modes back as before for the program that replaces this one; the
    /// signal dispositions that an exec keeps are put back too. With
    /// `keep_screen` (a program of ours) the alternate screen stays as it is
    /// (see DATALITH_HANDOVER in session.cpp); otherwise the terminal is
    /// wholly restored.
    void release_for_handover(bool keep_screen);
    /// Raw mode again after release_for_handover() when the exec failed.
    void reacquire();
    /// Ctrl-Z: the terminal back, the process stopped; on return the modes
    /// again and a redraw event.
    void suspend();
    /// The break key: the terminal back, exit status 128 + SIGINT.
    [[noreturn]] void end_by_break();
    /// The terminal has gone away: exit status 128 + SIGHUP.
    [[noreturn]] void end_by_hangup();
};

}  // namespace terminal
