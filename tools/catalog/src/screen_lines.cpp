/*
 * Turns a console screen into UTF-8 lines, dropping empty rows at the bottom but keeping those
 * above so that the spacing stays.
 */
#include "catalog/screen_lines.hpp"

#include "console/code_page.hpp"

namespace catalog {

std::vector<std::string> screen_lines(const console::Screen& screen) {
    std::vector<std::string> lines;
    for (int row = 1; row <= console::screen_rows; ++row) {
        lines.push_back(console::cp437_to_utf8(screen.row_trimmed(row)));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace catalog
