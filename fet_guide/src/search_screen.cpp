// The search of a completed query: one pass over the application's data
// file, then the result table or the no-match screen.
#include "guide_common/data_file.hpp"
#include "guide_common/search_screen.hpp"
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"

namespace fet_guide {

Screen characteristic_search(FetGuide& guide, const CharacteristicQuery& query) {
    console::Console& console = guide.console;
    const auto index = static_cast<std::size_t>(query.application);
    console.screen().set_colour(guide.palette.bright_white, guide.palette.white);
    console.screen().clear();
    std::optional<datafile::DataFileReader> file;
    file.emplace(guide_common::open_presenting_data_file(console, data_files[index].name));

    const guide_common::SearchScreenSpec spec{data_files[index].numbers_per_record(), match_limit,
                                              more_than_limit_text, fet_applications[index].ordered};
    guide_common::MatchTable table;
    switch (guide_common::run_search_screen(console, guide.palette, *file, spec, query.criteria(), table)) {
        case guide_common::SearchEnd::results:
            result_table(guide, query, table, file);
            break;
        case guide_common::SearchEnd::no_match:
            no_match(guide, file);
            break;
        case guide_common::SearchEnd::abandoned:
            // The FET MENU is drawn anew on a cleared screen, as from every other screen.
            file.reset();
            break;
    }
    return Screen::fet_menu;
}

}  // namespace fet_guide
