#include "guide_common/search_screen.hpp"

namespace guide_common {

bool is_abandon_key(const console::Key& key) {
    return !key.is_extended() && (key.code == 'X' || key.code == 'x');
}

SearchEnd run_search_screen(console::Console& console, const Palette& palette, datafile::DataFileReader& file,
                            const SearchScreenSpec& spec, const SearchCriteria& criteria, MatchTable& table) {
    console::Screen& screen = console.screen();
    screen.locate(searching_row, 1);
    screen.set_colour(palette.blink_yellow, palette.white);
    screen.print_line(searching_text);
    screen.set_colour(palette.bright_white, palette.white);

    const auto located = [&](int match_count) {
        screen.locate(count_row, count_column);
        screen.print(located_text);
        screen.print_number(static_cast<float>(match_count));
        screen.print(match_text);
        if (match_count > 1) screen.print_line(plural_text);
    };
    SearchResult result = search_data_file(file, spec.numbers_per_record, criteria, spec.row_limit, located);
    if (result.more_than_limit) screen.print_line(spec.more_than_text);
    table = std::move(result.table);
    if (table.match_count() == 0) return SearchEnd::no_match;
    if (!spec.ordered) return SearchEnd::results;

    screen.print_line(sorting_text);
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

}  // namespace guide_common
