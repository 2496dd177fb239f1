/*
 * Runs one search of a data file from the progress screen to the key that ends it. The matches are
 * located, sorted when the settings ask for it, and handed to the caller's drawing function, or a
 * page of advice is shown when there are none. The outcome decides which prompt follows and
 * whether the guide's reply changes.
 */
#include "guide_common/search_screen.hpp"

#include <optional>

#include "guide_common/data_file.hpp"
#include "guide_common/result_table.hpp"

namespace guide_common {

namespace {

constexpr std::string_view searching_text = "Searching...";
constexpr int searching_row = 7;
constexpr int count_row = 9;
constexpr int count_column = 6;
constexpr std::string_view located_text = "Located ";
constexpr std::string_view match_text = " match";
constexpr std::string_view plural_text = "es";
constexpr std::string_view sorting_text = "Sorting...";

constexpr std::string_view no_match_sorry =
    "Sorry, there were no part numbers which matched your specifications.";
constexpr std::string_view no_match_perhaps = "Perhaps your specifications were too tight.";
// The first literal is 80 characters long, so on an 80-column screen the second one starts at the
// left edge of the next row; changing its length shifts that break.
constexpr std::string_view no_match_minimum_advice =
    " 1) If you only want to specify a minimum (ie. BVDSS(min)=400v), set the maximum"
    "    to a very high value, such as 99999.";
constexpr std::string_view no_match_units_advice = " 2) When you type in your limits, do NOT use any units.";
constexpr std::string_view no_match_prompt = "Type any key to continue";

}  // namespace

// An extended key does not count, even if its code equals that of the letter.
bool is_abandon_key(const console::Key& key) {
    return !key.is_extended() && (key.code == 'X' || key.code == 'x');
}

SearchEnd run_search_screen(console::Console& console, const Palette& palette, datafile::DataFileReader& file,
                            const SearchSettings& settings, const SearchCriteria& criteria,
                            MatchTable& table) {
    console::Screen& screen = console.screen();
    screen.locate(searching_row, 1);
    screen.set_colour(palette.blink_yellow, palette.white);
    screen.print_line(searching_text);
    screen.set_colour(palette.bright_white, palette.white);

    // Writes each count over the one before, at a fixed place. Only a count above 1 adds the
    // plural ending and ends the line; for 1 the cursor stays behind the word.
    const auto located = [&](int match_count) {
        screen.locate(count_row, count_column);
        screen.print(located_text);
        screen.print_number(static_cast<float>(match_count));
        screen.print(match_text);
        if (match_count > 1) screen.print_line(plural_text);
    };
    SearchResult result =
        search_data_file(file, settings.numbers_per_record, criteria, settings.row_limit, located);
    if (result.more_than_limit) screen.print_line(settings.more_than_text);
    // The caller's table is replaced whatever the outcome, so after no_match it is empty and after
    // an abandoned sort it is whatever order_matches left.
    table = std::move(result.table);
    if (table.match_count() == 0) return SearchEnd::no_match;
    // Without ordering there is no sort to break off, so abandoned cannot be returned from here.
    if (!settings.ordered) return SearchEnd::results;

    screen.print_line(sorting_text);
    // Polls instead of waiting, so the sort is not held up; it is true only when a key is there
    // and it is X or x.
    const auto abandon = [&] {
        const std::optional<console::Key> key = console.poll_key();
        return key && is_abandon_key(*key);
    };
    const OrderOutcome outcome =
        order_matches(table, criteria.first_priority, criteria.second_priority, abandon);
    return outcome == OrderOutcome::abandoned ? SearchEnd::abandoned : SearchEnd::results;
}

console::Key no_match_screen(console::Console& console, const Palette& palette,
                             std::string_view help_advice) {
    console::Screen& screen = console.screen();
    screen.set_colour(palette.bright_white, palette.white);
    screen.clear();
    // The second sentence does not fit behind the first and starts row 2.
    screen.print(no_match_sorry);
    screen.print_line(no_match_perhaps);
    screen.print_line(no_match_minimum_advice);
    screen.print_line(no_match_units_advice);
    screen.print_line(help_advice);
    screen.new_line();
    screen.new_line();
    screen.print(no_match_prompt);
    return console.key_wait();
}

// Returns how the search ended. The reply is set from the key that closes the result table or the
// advice page; an abandoned search shows no prompt and leaves the earlier reply in place.
SearchEnd search_screen(GuideState& guide, const FileSearch& search, const SearchCriteria& criteria,
                        const ResultTableDrawer& draw_results) {
    console::Console& console = guide.console;
    const auto clear = [&] {
        console.screen().set_colour(guide.palette.bright_white, guide.palette.white);
        console.screen().clear();
    };
    // Optional, so that the file can be opened on either side of the clear and closed before the
    // function ends.
    std::optional<datafile::DataFileReader> file;
    if (!search.open_before_clearing) clear();
    file.emplace(open_presenting_data_file(console, search.file_name));
    if (search.open_before_clearing) clear();

    MatchTable table;
    const SearchEnd end = run_search_screen(console, guide.palette, *file, search.settings, criteria, table);
    // The results are drawn while the data file is still open.
    if (end == SearchEnd::results) draw_results(table);
    // Closes the file before the wait for a key, so it is not held open for as long as the user
    // reads the screen.
    file.reset();
    switch (end) {
        case SearchEnd::results:
            guide.reply = closing_prompt(console, guide.palette, search.result_prompt).text();
            break;
        case SearchEnd::no_match:
            guide.reply = no_match_screen(console, guide.palette, search.no_match_advice).text();
            break;
        case SearchEnd::abandoned:
            break;
    }
    return end;
}

}  // namespace guide_common
