// The search of a completed query over the category's data file.
#include "guide_common/data_file.hpp"
#include "guide_common/search_screen.hpp"
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"

namespace dynavolt_guide {

Screen characteristic_search(DynavoltGuide& guide, const DynavoltQuery& query) {
    console::Console& console = guide.console;
    const DynavoltDataFile& data_file = data_files[static_cast<std::size_t>(query.category)];
    std::optional<datafile::DataFileReader> file;
    file.emplace(guide_common::open_presenting_data_file(console, data_file.name));
    console.screen().set_colour(guide.palette.bright_white, guide.palette.white);
    console.screen().clear();

    const guide_common::SearchScreenSpec spec{data_file.numbers_per_record, match_limit, more_than_limit_text,
                                              true};
    guide_common::MatchTable table;
    switch (guide_common::run_search_screen(console, guide.palette, *file, spec, query.criteria(), table)) {
        case guide_common::SearchEnd::results:
            result_table(guide, query, table, file);
            return Screen::characteristic_lookup;
        case guide_common::SearchEnd::no_match:
            no_match(guide, file);
            return Screen::characteristic_lookup;
        case guide_common::SearchEnd::abandoned:
            break;
    }
    file.reset();
    return Screen::dynavolt_menu;
}

}  // namespace dynavolt_guide
