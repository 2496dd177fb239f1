// The search of a completed query: one pass over the application's data
// file, then the result table or the no-match screen.
#include "guide_common/search_screen.hpp"
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"

namespace fet_guide {

ScreenId characteristic_search(FetGuide& guide, const CharacteristicQuery& query) {
    const auto index = static_cast<std::size_t>(query.application);
    const guide_common::FileSearch search{
        .file_name = data_files[index].name,
        .settings = {data_files[index].numbers_per_record(), match_limit, more_than_limit_text,
                     fet_applications[index].ordered},
        .result_prompt = result_prompt,
        .no_match_advice = no_match_help_advice,
    };
    const guide_common::SearchEnd end = guide_common::search_screen(
        guide, search, query.criteria(),
        [&](const guide_common::MatchTable& table) { result_table(guide, query, table); });
    // After the results the FET MENU is drawn on a cleared screen.
    if (end == guide_common::SearchEnd::results) guide.console.screen().clear();
    return ScreenId::fet_menu;
}

}  // namespace fet_guide
