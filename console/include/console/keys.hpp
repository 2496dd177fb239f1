// Keys of the PC keyboard: normal keys (one character) and extended keys
// (code 0 followed by a scan code).
#pragma once

#include <cstdint>
#include <string>

namespace console {

struct Key {
    std::uint8_t code = 0;     ///< the character; 0 for an extended key
    std::uint8_t scan = 0;     ///< scan code of an extended key, 0 otherwise
    std::uint16_t row = 0;     ///< a mouse click: the cell's row, else 0
    std::uint16_t column = 0;  ///< a mouse click: the cell's column, else 0

    static constexpr Key normal(std::uint8_t c) { return Key{c, 0}; }
    static constexpr Key extended(std::uint8_t s) { return Key{0, s}; }
    /// A press of the left mouse button on a cell of the screen; only the
    /// modern key style switches the mouse on.
    static constexpr Key click(std::uint16_t row, std::uint16_t column);
    [[nodiscard]] constexpr bool is_extended() const { return code == 0; }
    [[nodiscard]] constexpr bool is_click() const;
    /// The key as the programs' `reply` holds it: one character, or two
    /// (code 0 and the scan code) for an extended key.
    [[nodiscard]] std::string text() const;
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

namespace key_code {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrl_p = 16;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t space = 32;
}  // namespace key_code

/// Scan codes of the extended keys.
namespace scan_code {
inline constexpr std::uint8_t f1 = 59;  // F1-F10: 59-68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
/// No key of the PC: a mouse click (Key::click).
inline constexpr std::uint8_t mouse_click = 250;
}  // namespace scan_code

constexpr Key Key::click(std::uint16_t row, std::uint16_t column) {
    return Key{0, scan_code::mouse_click, row, column};
}

constexpr bool Key::is_click() const {
    return code == 0 && scan == scan_code::mouse_click;
}

}  // namespace console
