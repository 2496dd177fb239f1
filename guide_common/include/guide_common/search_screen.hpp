// The screens of a characteristic search that both guides share: the
// "Searching..." screen with its count line, the limit message and
// "Sorting...", and the no-match screen with its advice.
#pragma once

#include <string_view>

#include "console/console_session.hpp"
#include "guide_common/characteristic_search.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

inline constexpr std::string_view searching_text = "Searching...";
inline constexpr int searching_row = 7;
inline constexpr int count_row = 9;
inline constexpr int count_column = 6;
inline constexpr std::string_view located_text = "Located ";
inline constexpr std::string_view match_text = " match";
inline constexpr std::string_view plural_text = "es";
inline constexpr std::string_view sorting_text = "Sorting...";

/// What differs between the guides' searches.
struct SearchScreenSpec {
    int numbers_per_record = 0;
    int row_limit = 0;
    std::string_view more_than_text;  ///< written when a device beyond the limit passes
    bool ordered = true;              ///< false: file order, no "Sorting..."
};

enum class SearchEnd {
    results,    ///< at least one device; the table is ready (ordered where asked)
    no_match,   ///< no device passed
    abandoned,  ///< X or x during the ordering
};

/// On a cleared screen: "Searching..." at row 7 in `blink_yellow`, then, in
/// `bright_white`, the count line at row 9, column 6 after each kept device
/// ("Located " the count " match", and "es" and a line end above 1), the
/// limit message where the scan stopped, and "Sorting..." (ended by a line
/// end) before the ordering. During the ordering's second phase each step
/// reads a key without waiting; X or x abandons.
SearchEnd run_search_screen(console::Console& console, const Palette& palette, datafile::DataFileReader& file,
                            const SearchScreenSpec& spec, const SearchCriteria& criteria, MatchTable& table);

/// Whether a key read without waiting asks to abandon the ordering.
[[nodiscard]] bool is_abandon_key(const console::Key& key);

inline constexpr std::string_view no_match_sorry =
    "Sorry, there were no part numbers which matched your specifications.";
inline constexpr std::string_view no_match_perhaps = "Perhaps your specifications were too tight.";
inline constexpr std::string_view no_match_minimum_advice =
    " 1) If you only want to specify a minimum (ie. BVDSS(min)=400v), set the maximum"
    "    to a very high value, such as 99999.";
inline constexpr std::string_view no_match_units_advice =
    " 2) When you type in your limits, do NOT use any units.";
inline constexpr std::string_view no_match_prompt = "Type any key to continue";

/// Clears the screen and writes, in `bright_white`, the apology, the three
/// pieces of advice (the third, `help_advice`, names whom to call) and, two
/// rows lower, "Type any key to continue"; then the key wait, whose key it returns.
console::Key no_match_screen(console::Console& console, const Palette& palette, std::string_view help_advice);

}  // namespace guide_common
