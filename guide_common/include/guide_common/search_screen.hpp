// The screens of a characteristic search that both guides share: the
// "Searching..." screen with its count line, the limit message and
// "Sorting...", and the no-match screen with its advice.
#pragma once

#include <functional>
#include <string_view>

#include "console/console_session.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/guide_state.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

/// How a guide searches one data file: its record width, how many matches
/// the table keeps, the text written when more pass, and whether the matches
/// are ordered.
struct SearchSettings {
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
                            const SearchSettings& settings, const SearchCriteria& criteria,
                            MatchTable& table);

/// Whether a key read without waiting asks to abandon the ordering.
[[nodiscard]] bool is_abandon_key(const console::Key& key);

/// Clears the screen and writes, in `bright_white`, the apology, the three
/// pieces of advice (the third, `help_advice`, names whom to call) and, two
/// rows lower, "Type any key to continue"; then the key wait, whose key it returns.
console::Key no_match_screen(console::Console& console, const Palette& palette, std::string_view help_advice);

/// A guide's search screen over one data file and what follows it.
struct FileSearch {
    std::string_view file_name;
    SearchSettings settings;
    std::string_view result_prompt;    ///< below the result table
    std::string_view no_match_advice;  ///< the third piece of advice of the no-match screen
    /// Whether the file is opened before the screen is cleared (otherwise after).
    bool open_before_clearing = false;
};

/// Draws the result table of a finished search: its banner, rows and legend.
using ResultTableDrawer = std::function<void(const MatchTable&)>;

/// The whole search screen: the screen cleared in `bright_white` on `white`,
/// the data file opened, the search; then the result table drawn by
/// `draw_results` and the closing prompt, or the no-match screen. The file is
/// closed before either waits for a key, and on every way out. The reply is
/// the key of the last wait.
SearchEnd search_screen(GuideState& guide, const FileSearch& search, const SearchCriteria& criteria,
                        const ResultTableDrawer& draw_results);

}  // namespace guide_common
