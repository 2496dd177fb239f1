/*
 * Breaks text at blanks into lines of at most `width` columns, where runs of blanks count as one
 * and a longer word stands alone.
 */
#include "console/word_wrap.hpp"

#include <algorithm>

namespace console {

std::string word_wrap(std::string_view text, std::size_t column, std::size_t indent, std::size_t width) {
    std::string out;
    bool line_empty = true;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (word.empty()) continue;
        // The 1 is the joining blank: at column 5 with width 10, a 4-letter word still fits.
        if (!line_empty && column + 1 + word.size() > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        line_empty = false;
    }
    return out + '\n';
}

}  // namespace console
