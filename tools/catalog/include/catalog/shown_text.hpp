// Text from data files as the tool prints it: printable ASCII as it is,
// bytes of 0x80 and above through the code-page table (as UTF-8), control
// bytes and 0x7F as \xHH, so that no byte of a file reaches a terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace catalog {

[[nodiscard]] std::string shown_text(std::string_view bytes);

/// `bytes` shown as above in double quotes.
[[nodiscard]] std::string quoted_text(std::string_view bytes);

/// `bytes` shown as above inside a JSON string literal (with its quotes).
[[nodiscard]] std::string json_string(std::string_view bytes);

}  // namespace catalog
