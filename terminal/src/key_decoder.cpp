#include "terminal/key_decoder.hpp"

#include <array>
#include <utility>
#include <vector>

#include "terminal/cp437.hpp"

namespace terminal {
namespace {

namespace sc = console::scan_code;

/// Scan codes of a key alone and with Shift, Ctrl and Alt.
struct ScanSet {
    std::uint8_t plain;
    std::uint8_t shift;
    std::uint8_t ctrl;
    std::uint8_t alt;
};

constexpr ScanSet home_keys{sc::home, sc::home, 119, 151};
constexpr ScanSet up_keys{sc::up, sc::up, 141, 152};
constexpr ScanSet page_up_keys{sc::page_up, sc::page_up, 132, 153};
constexpr ScanSet left_keys{sc::left, sc::left, 115, 155};
constexpr ScanSet right_keys{sc::right, sc::right, 116, 157};
constexpr ScanSet end_keys{sc::end, sc::end, 117, 159};
constexpr ScanSet down_keys{sc::down, sc::down, 145, 160};
constexpr ScanSet page_down_keys{sc::page_down, sc::page_down, 118, 161};
constexpr ScanSet insert_keys{sc::insert, sc::insert, 146, 162};
constexpr ScanSet delete_keys{sc::del, sc::del, 147, 163};

/// F1-F12 (index 0-11).
constexpr ScanSet function_key(int index) {
    if (index < 10) {
        auto i = static_cast<std::uint8_t>(index);
        return {static_cast<std::uint8_t>(59 + i), static_cast<std::uint8_t>(84 + i),
                static_cast<std::uint8_t>(94 + i), static_cast<std::uint8_t>(104 + i)};
    }
    return index == 10 ? ScanSet{133, 135, 137, 139} : ScanSet{134, 136, 138, 140};
}

/// The scan code for the xterm modifier parameter (1 + shift 1, alt 2, ctrl 4).
/// Alt wins over Ctrl, Ctrl over Shift, as on the PC keyboard.
std::uint8_t with_modifiers(const ScanSet& keys, int modifier) {
    int bits = modifier > 1 ? modifier - 1 : 0;
    if (bits & 2) return keys.alt;
    if (bits & 4) return keys.ctrl;
    if (bits & 1) return keys.shift;
    return keys.plain;
}

/// Alt with a letter or digit: the key's scan code, as the PC reports it.
std::optional<std::uint8_t> alt_scan(std::uint8_t byte) {
    static constexpr std::array<std::uint8_t, 26> letters = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                             36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                             31, 20, 22, 47, 17, 45, 21, 44};
    if (byte >= 'a' && byte <= 'z') return letters[static_cast<std::size_t>(byte - 'a')];
    if (byte >= 'A' && byte <= 'Z') return letters[static_cast<std::size_t>(byte - 'A')];
    if (byte >= '1' && byte <= '9') return static_cast<std::uint8_t>(120 + byte - '1');
    if (byte == '0') return 129;
    if (byte == '-') return 130;
    if (byte == '=') return 131;
    return std::nullopt;
}

/// Numeric parameters of a CSI sequence; a missing one is -1.
std::vector<int> parameters(const std::string& seq) {
    std::vector<int> result;
    int value = -1;
    for (char c : seq) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 100000) value = 100000;
        } else if (c == ';' || c == ':') {
            result.push_back(value);
            value = -1;
        }
    }
    result.push_back(value);
    return result;
}

bool plain_parameters(const std::string& seq) {
    for (char c : seq) {
        if (!((c >= '0' && c <= '9') || c == ';')) return false;
    }
    return true;
}

/// Cursor and function keys that CSI and SS3 end with a letter.
const ScanSet* letter_key(std::uint8_t final) {
    static constexpr std::array<ScanSet, 4> f1_to_f4 = {function_key(0), function_key(1), function_key(2),
                                                        function_key(3)};
    switch (final) {
        case 'A':
            return &up_keys;
        case 'B':
            return &down_keys;
        case 'C':
            return &right_keys;
        case 'D':
            return &left_keys;
        case 'H':
            return &home_keys;
        case 'F':
            return &end_keys;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return &f1_to_f4[static_cast<std::size_t>(final - 'P')];
        default:
            return nullptr;
    }
}

constexpr std::size_t max_sequence = 64;

}  // namespace

std::optional<console::Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    console::Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool KeyDecoder::pending() const {
    return state_ != State::ground || in_paste_;
}

std::chrono::milliseconds KeyDecoder::timeout_after() const {
    return in_paste_ ? paste_timeout : escape_timeout;
}

void KeyDecoder::timeout() {
    if (state_ == State::escape && !in_paste_) typed(console::key_code::escape);
    if (state_ == State::ss3 && sequence_.empty() && !in_paste_) {
        extended(*alt_scan('O'));  // ESC O alone is Alt-O
    }
    // A paste whose end marker never came (lost, or a forged start marker).
    in_paste_ = false;
    paste_cr_ = false;
    state_ = State::ground;
    sequence_.clear();
    utf8_left_ = 0;
    utf8_dropped_ = false;
}

void KeyDecoder::typed(std::uint8_t code) {
    keys_.push_back(console::Key::normal(code));
}

void KeyDecoder::add(std::uint8_t byte) {
    switch (state_) {
        case State::ground:
            if (in_paste_) {
                paste(byte);
            } else {
                ground(byte);
            }
            return;
        case State::escape:
            escape_then(byte);
            return;
        case State::csi:
            if (byte == 0x1B) {  // a new sequence breaks off the old one
                sequence_.clear();
                state_ = State::escape;
            } else if (byte >= 0x40 && byte <= 0x7E) {
                if (byte == '[' && sequence_.empty()) {
                    state_ = State::linux_fkey;
                } else {
                    finish_csi(byte);
                }
            } else if (byte >= 0x20 && byte <= 0x3F) {
                if (sequence_.size() < max_sequence) {
                    sequence_ += static_cast<char>(byte);
                } else {
                    sequence_overlong_ = true;
                }
            } else if (byte >= 0x80) {
                sequence_.clear();
                state_ = State::ground;
                add(byte);
            }
            // other control bytes inside a sequence are ignored
            return;
        case State::linux_fkey:
            state_ = State::ground;
            if (!in_paste_ && byte >= 'A' && byte <= 'E') {
                extended(function_key(byte - 'A').plain);
            } else if (byte == 0x1B) {
                state_ = State::escape;
            }
            return;
        case State::ss3:
            if (byte >= 0x30 && byte <= 0x3F && sequence_.size() < max_sequence) {
                sequence_ += static_cast<char>(byte);
            } else if (byte >= 0x40 && byte <= 0x7E) {
                finish_ss3(byte);
            } else if (byte == 0x1B) {
                sequence_.clear();
                state_ = State::escape;
            } else {
                sequence_.clear();
                state_ = State::ground;
                if (byte >= 0x80) add(byte);
            }
            return;
        case State::string:
            if (byte == 0x07) {
                state_ = State::ground;
            } else if (byte == 0x1B) {
                state_ = State::string_escape;
            }
            return;
        case State::string_escape:
            state_ = byte == '\\' ? State::ground : State::string;
            return;
        case State::utf8:
            utf8_byte(byte);
            return;
    }
}

void KeyDecoder::ground(std::uint8_t byte) {
    if (byte == 0x1B) {
        state_ = State::escape;
    } else if (byte == 0x7F || byte == 0x08) {
        typed(console::key_code::backspace);
    } else if (byte == 0x0A || byte == 0x0D) {
        typed(console::key_code::enter);
    } else if (byte == 0x00) {
        // Ctrl-Space: no key of the PC's character keys
    } else if (byte < 0x80) {
        typed(byte);
    } else {
        start_utf8(byte);
    }
}

void KeyDecoder::paste(std::uint8_t byte) {
    bool after_cr = paste_cr_;
    paste_cr_ = false;
    if (byte == 0x1B) {
        state_ = State::escape;
    } else if (byte == 0x0D) {
        typed(console::key_code::enter);
        paste_cr_ = true;
    } else if (byte == 0x0A) {
        if (!after_cr) typed(console::key_code::enter);
    } else if (byte == 0x09) {
        typed(console::key_code::tab);
    } else if (byte == 0x03) {
        typed(byte);  // Ctrl-C stays the break key: a paste never takes it away
    } else if (byte < 0x20 || byte == 0x7F) {
        // other control characters in pasted text are not keys
    } else if (byte < 0x80) {
        typed(byte);
    } else {
        start_utf8(byte);
    }
}

void KeyDecoder::escape_then(std::uint8_t byte) {
    state_ = State::ground;
    sequence_.clear();
    sequence_overlong_ = false;
    switch (byte) {
        case '[':
            state_ = State::csi;
            return;
        case 'O':
            state_ = State::ss3;
            return;
        case ']':
        case 'P':
        case '_':
        case '^':
        case 'X':
            state_ = State::string;
            return;
        default:
            break;
    }
    if (in_paste_) {
        if (byte == 0x1B) state_ = State::escape;
        return;  // stray escapes in pasted text are dropped
    }
    if (byte == 0x1B) {
        typed(console::key_code::escape);
        state_ = State::escape;
    } else if (byte == 0x7F || byte == 0x08) {
        extended(14);  // Alt-Backspace
    } else if (byte == 0x0D || byte == 0x0A) {
        extended(28);  // Alt-Enter
    } else if (byte == 0x09) {
        extended(165);  // Alt-Tab
    } else if (byte >= 0x20 && byte < 0x7F) {
        if (auto scan = alt_scan(byte)) extended(*scan);
        // Alt with another printable character: no PC key, consumed
    } else if (byte >= 0x80) {
        // Alt with a character beyond ASCII: no PC key; the character's
        // remaining bytes are consumed with it.
        start_utf8(byte);
        utf8_dropped_ = state_ == State::utf8;
    }
    // Alt with another control character (Ctrl-Alt and a letter): no PC key
}

void KeyDecoder::finish_csi(std::uint8_t final) {
    state_ = State::ground;
    std::string seq = std::move(sequence_);
    sequence_.clear();
    bool overlong = sequence_overlong_;
    sequence_overlong_ = false;
    if (mouse_ && !overlong && !in_paste_ && seq.starts_with('<') && (final == 'M' || final == 'm')) {
        mouse_report(seq.substr(1), final == 'M');
        return;
    }
    if (overlong || !plain_parameters(seq)) return;  // private or unknown: consumed
    std::vector<int> params = parameters(seq);
    // A key has at most a number and a modifier (1 + shift 1, alt 2, ctrl 4,
    // meta 8); anything else is a report of another kind.
    int modifier = params.size() > 1 ? params[1] : 1;
    if (params.size() > 2 || modifier < 1 || modifier > 16) return;

    if (final == '~') {
        int number = params[0];
        if (number == 200) {
            in_paste_ = true;
            paste_cr_ = false;
            return;
        }
        if (number == 201) {
            in_paste_ = false;
            return;
        }
        if (in_paste_) return;
        const ScanSet* keys = nullptr;
        ScanSet fkey{};
        switch (number) {
            case 1:
            case 7:
                keys = &home_keys;
                break;
            case 2:
                keys = &insert_keys;
                break;
            case 3:
                keys = &delete_keys;
                break;
            case 4:
            case 8:
                keys = &end_keys;
                break;
            case 5:
                keys = &page_up_keys;
                break;
            case 6:
                keys = &page_down_keys;
                break;
            default:
                if (number >= 11 && number <= 15) {
                    fkey = function_key(number - 11);
                } else if (number >= 17 && number <= 21) {
                    fkey = function_key(number - 12);
                } else if (number == 23 || number == 24) {
                    fkey = function_key(number - 13);
                } else {
                    return;
                }
                keys = &fkey;
        }
        extended(with_modifiers(*keys, modifier));
        return;
    }
    if (in_paste_) return;
    if (final == 'Z') {
        extended(15);  // Shift-Tab
        return;
    }
    if (params[0] > 1) return;  // e.g. a cursor position report, "CSI row ; column R"
    if (const ScanSet* keys = letter_key(final)) extended(with_modifiers(*keys, modifier));
}

void KeyDecoder::mouse_report(const std::string& seq, bool press) {
    // "CSI < button ; column ; row M" for a press, "m" for a release. Only
    // a press of the left button counts (Shift, Alt, Ctrl allowed); motion,
    // the wheel and the other buttons are no clicks.
    if (!press || !plain_parameters(seq)) return;
    std::vector<int> params = parameters(seq);
    if (params.size() != 3) return;
    constexpr int modifier_bits = 4 | 8 | 16;
    if (params[0] < 0 || (params[0] & ~modifier_bits) != 0) return;
    const int column = params[1];
    const int row = params[2];
    if (row < 1 || column < 1 || row > 0xFFFF || column > 0xFFFF) return;
    keys_.push_back(console::Key::click(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column)));
}

void KeyDecoder::finish_ss3(std::uint8_t final) {
    state_ = State::ground;
    std::string seq = std::move(sequence_);
    sequence_.clear();
    if (in_paste_) return;
    std::vector<int> params = parameters(seq);
    int modifier = params.back() > 0 ? params.back() : 1;
    if (const ScanSet* keys = letter_key(final)) {
        extended(with_modifiers(*keys, modifier));
        return;
    }
    // The numeric keypad in application mode.
    static constexpr std::string_view keypad = "*+,-./0123456789";
    if (final == 'M') {
        typed(console::key_code::enter);
    } else if (final == 'X') {
        typed('=');
    } else if (final >= 'j' && final <= 'y') {
        typed(static_cast<std::uint8_t>(keypad[static_cast<std::size_t>(final - 'j')]));
    }
}

void KeyDecoder::start_utf8(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) {
        utf8_value_ = byte & 0x1F;
        utf8_left_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        utf8_value_ = byte & 0x0F;
        utf8_left_ = 2;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        utf8_value_ = byte & 0x07;
        utf8_left_ = 3;
    } else {
        return;  // not a UTF-8 lead byte: dropped
    }
    state_ = State::utf8;
}

void KeyDecoder::utf8_byte(std::uint8_t byte) {
    if ((byte & 0xC0) != 0x80) {
        // A broken character is dropped; the byte starts afresh.
        state_ = State::ground;
        utf8_left_ = 0;
        utf8_dropped_ = false;
        add(byte);
        return;
    }
    utf8_value_ = (utf8_value_ << 6) | (byte & 0x3F);
    if (--utf8_left_ > 0) return;
    state_ = State::ground;
    if (std::exchange(utf8_dropped_, false)) return;
    if (utf8_value_ >= 0x80) {
        if (auto code = unicode_to_cp437(utf8_value_)) typed(*code);
    }
}

}  // namespace terminal
