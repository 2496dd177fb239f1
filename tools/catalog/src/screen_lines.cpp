#include "catalog/screen_lines.hpp"

#include "platform/cp437.hpp"

namespace catalog {

std::vector<std::string> screen_lines(const console::Screen& screen) {
    std::vector<std::string> lines;
    for (int row = 1; row <= console::screen_rows; ++row) {
        std::string trimmed = screen.row_trimmed(row);
        std::string line;
        for (char c : trimmed)
            platform::append_utf8(line, platform::cp437_to_unicode(static_cast<std::uint8_t>(c)));
        lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace catalog
