// A screen read back from a terminal emulator's cells (libvterm, behind a
// multiplexer's client or not), compared cell by cell with the PC screen the
// programs' model holds for the same keys.
//
// Characters must be equal. Colours are compared by their correspondence:
// a terminal shows the PC's colours in its own way (16 colours of its own
// palette, the nearest of 256, 8 colours with bold for the bright ones), so
// each PC colour must always appear as the same terminal colour, and two
// PC colours never as one. Blank cells show only their background.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct CapturedCell {
    char32_t ch = U' ';
    std::string foreground;  ///< the terminal's colour of the character, with bold and blink
    std::string background;  ///< the terminal's colour of the cell
};

/// 25 rows of 80 cells.
using CapturedScreen = std::vector<CapturedCell>;

struct ModelCell {
    char32_t ch = U' ';
    int fg = 7;
    int bg = 0;
    bool blink = false;
};

using ModelScreen = std::vector<ModelCell>;

/// The model's screen after `keys` (web_screen_dump's notation: enter,
/// escape, space, =TEXT, ...) from the start of the system on `diskette`,
/// as the screen dump of this build prints it; empty on failure (`error`
/// says why).
[[nodiscard]] ModelScreen model_screen(const std::filesystem::path& dump, const std::filesystem::path& diskette,
                                       const std::vector<std::string>& keys, std::string& error);

/// The text of a captured screen, a line per row, for failure messages.
[[nodiscard]] std::string screen_text(const CapturedScreen& screen);

/// Whether the captured screen shows the model's characters, and its
/// colours in one consistent correspondence.
[[nodiscard]] ::testing::AssertionResult same_screen(const CapturedScreen& shown, const ModelScreen& model);

/// The same between two captures of one screen by two terminals.
[[nodiscard]] ::testing::AssertionResult same_screen(const CapturedScreen& shown, const CapturedScreen& reference);

}  // namespace test_support
