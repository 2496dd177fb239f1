// The search of a completed query over the category's data file.
#include "guide_common/search_screen.hpp"
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"

namespace dynavolt_guide {

ScreenId characteristic_search(DynavoltGuide& guide, const CharacteristicQuery& query) {
    const DynavoltDataFile& data_file = data_files[static_cast<std::size_t>(query.category)];
    const guide_common::FileSearch search{
        .file_name = data_file.name,
        .settings = {data_file.numbers_per_record(), match_limit, more_than_limit_text, true},
        .result_prompt = result_prompt,
        .no_match_advice = no_match_help_advice,
        .open_before_clearing = true,
    };
    const auto draw = [&](const guide_common::MatchTable& table) { result_table(guide, query, table); };
    // Results and the no-match screen lead back to the category list.
    return guide_common::search_screen(guide, search, query.criteria(), draw) ==
                   guide_common::SearchEnd::abandoned
               ? ScreenId::dynavolt_menu
               : ScreenId::characteristic_lookup;
}

}  // namespace dynavolt_guide
