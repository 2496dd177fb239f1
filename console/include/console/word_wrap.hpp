// Plain text laid out in lines of a fixed width, for the programs' help
// texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

/// `text` broken at blanks into lines of at most `width` columns (a longer
/// word stands alone on its line): the first line goes on from `column`,
/// where the caller's text ends, every further line starts with `indent`
/// blanks. The result ends with a newline.
[[nodiscard]] std::string word_wrap(std::string_view text, std::size_t column, std::size_t indent,
                                    std::size_t width);

}  // namespace console
