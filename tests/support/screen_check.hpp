// Reading a screen model back in tests: texts at positions and their colours.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/screen.hpp"

namespace test_support {

/// The characters from (row, column) on, `length` of them (default: to the end of the row).
std::string text_at(const console::Screen& screen, int row, int column, int length = -1);

/// Checks that `text` stands at (row, column) in the given colours (blink
/// follows from a foreground of 16 or more).
::testing::AssertionResult has_text(const console::Screen& screen, int row, int column, std::string_view text,
                                    int foreground, int background);

/// Checks that `text` stands at (row, column), colours not checked.
::testing::AssertionResult has_text(const console::Screen& screen, int row, int column, std::string_view text);

/// Checks that a row holds nothing but blanks.
::testing::AssertionResult row_is_blank(const console::Screen& screen, int row);

/// The whole screen as 25 lines of text, for failure messages.
std::string dump(const console::Screen& screen);

}  // namespace test_support
