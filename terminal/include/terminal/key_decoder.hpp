// Bytes from the terminal become the PC's keys. A push parser: the input
// loop feeds every byte to add() and calls timeout() when no byte followed an
// unfinished sequence within escape_timeout, so a lone ESC is told apart from
// the start of a cursor key.
//
// Printable characters arrive as themselves (UTF-8 as the code page 437 code
// where there is one), BACKSPACE/DEL as 8, ENTER as 13, ESC as 27; cursor,
// editing and function keys in their CSI and SS3 forms (with modifiers, and
// the variants of the common terminals) as extended keys with the PC's scan
// codes; ESC followed within escape_timeout by another key as that key with
// Alt (an extended key, or nothing where the PC has no such key, never ESC
// and the key). With decode_mouse, SGR mouse reports of a left-button press
// arrive as console::Key::click at the terminal's row and column (1-based);
// otherwise they are consumed. A sequence that is not understood is consumed
// whole. Bracketed paste arrives as typed keys; a paste whose end marker
// does not come within paste_timeout of its last byte ends there, and Ctrl-C
// inside a paste is still the break key, so that a lost or forged start
// marker never takes the keyboard away.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "console/keys.hpp"

namespace terminal {

class KeyDecoder {
public:
    static constexpr std::chrono::milliseconds escape_timeout{50};
    /// A terminal sends a paste in one burst; this long without a byte, it is over.
    static constexpr std::chrono::milliseconds paste_timeout{250};

    /// Mouse reports become clicks (the terminal was asked for them).
    void decode_mouse(bool on) { mouse_ = on; }

    void add(std::uint8_t byte);
    /// Nothing followed within timeout_after(): a lone ESC becomes the ESC
    /// key, any other unfinished sequence is dropped, an open paste ends.
    void timeout();
    /// True while a sequence or a paste is unfinished and waits for more
    /// bytes or timeout().
    [[nodiscard]] bool pending() const;
    /// How long after the last byte timeout() is due while pending():
    /// paste_timeout inside a paste, else escape_timeout.
    [[nodiscard]] std::chrono::milliseconds timeout_after() const;

    /// The next decoded key, if any.
    [[nodiscard]] std::optional<console::Key> next();

private:
    enum class State : std::uint8_t {
        ground,
        escape,         // after ESC
        csi,            // after ESC [
        linux_fkey,     // after ESC [ [ (the Linux console's F1-F5)
        ss3,            // after ESC O
        string,         // OSC, DCS, APC, PM, SOS: until BEL or ESC backslash
        string_escape,  // ESC inside a string
        utf8,           // inside a multi-byte character
    };

    void ground(std::uint8_t byte);
    void paste(std::uint8_t byte);
    void typed(std::uint8_t code);
    void extended(std::uint8_t scan) { keys_.push_back(console::Key::extended(scan)); }
    void finish_csi(std::uint8_t final);
    void finish_ss3(std::uint8_t final);
    void mouse_report(const std::string& seq, bool press);
    void escape_then(std::uint8_t byte);
    void start_utf8(std::uint8_t byte);
    void utf8_byte(std::uint8_t byte);

    State state_ = State::ground;
    bool mouse_ = false;
    bool in_paste_ = false;
    bool paste_cr_ = false;  // the last pasted byte was CR (a following LF is the same line end)
    std::string sequence_;   // parameter and intermediate bytes of the current CSI/SS3
    bool sequence_overlong_ = false;
    char32_t utf8_value_ = 0;
    int utf8_left_ = 0;
    bool utf8_dropped_ = false;  // the character came with Alt: no key
    std::deque<console::Key> keys_;
};

}  // namespace terminal
