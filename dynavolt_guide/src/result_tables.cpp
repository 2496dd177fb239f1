// The device table of categories 1-7 and the quad table of category 8.
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/result_table.hpp"

namespace dynavolt_guide {

// Needs a query with its category and both priorities already answered, because they serve as
// indexes here. The banner number goes through result_banner, unlike the dialogue's lists, which
// use the category directly.
void result_table(DynavoltGuide& guide, const CharacteristicQuery& query,
                  const guide_common::MatchTable& table) {
    console::Console& console = guide.console;
    const int category = query.category;
    guide_common::draw_banner(console, guide.palette, banner(result_banner(category)), guide.palette.blue);
    const ParameterSet& set = parameter_set(category);
    // The names follow the order of the answers, not of the parameter set: priorities 3 and 1 give
    // legend_names[3], then legend_names[1].
    const guide_common::Legend legend{set.legend_names[static_cast<std::size_t>(query.first_priority)],
                                      set.legend_names[static_cast<std::size_t>(query.second_priority)],
                                      second_priority_text};
    guide_common::write_result_table(console, guide.palette, result_layout(category), table,
                                     query.first_priority, query.second_priority, legend);
}

}  // namespace dynavolt_guide
