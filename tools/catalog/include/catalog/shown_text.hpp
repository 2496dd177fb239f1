// Text from data files as the tool prints it: printable ASCII as it is,
// bytes of 0x80 and above through the code-page table (as UTF-8), control
// bytes and 0x7F as \xHH, so that no byte of a file reaches a terminal raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalog {

[[nodiscard]] std::string shown_text(std::string_view bytes);

/// `bytes` shown as above in double quotes.
[[nodiscard]] std::string quoted_text(std::string_view bytes);

/// At most the first `longest` bytes shown as above, and when there are
/// more, "..." and how many bytes the whole has: what a message echoes of a
/// value or an argument, which may be of any size.
[[nodiscard]] std::string shown_excerpt(std::string_view bytes, std::size_t longest = 80);

/// shown_excerpt in double quotes.
[[nodiscard]] std::string quoted_excerpt(std::string_view bytes, std::size_t longest = 80);

/// A message for standard error: line feeds kept, every other control byte
/// and 0x7F as \xHH, all else as it is (a message is UTF-8 already).
[[nodiscard]] std::string shown_message(std::string_view text);

/// `bytes` shown as above inside a JSON string literal (with its quotes).
[[nodiscard]] std::string json_string(std::string_view bytes);

}  // namespace catalog
