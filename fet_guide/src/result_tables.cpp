// The result table of applications 1 to 6.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/result_table.hpp"

namespace fet_guide {

// Runs as the callback of characteristic_search once there are matches to show. Both priorities
// must be set in the query, as they select the legend names and are passed on to the table writer.
void result_table(FetGuide& guide, const CharacteristicQuery& query, const guide_common::MatchTable& table) {
    console::Console& console = guide.console;
    const int application = query.application;
    guide_common::draw_banner(console, guide.palette, application_banner(application), guide.palette.red);
    // The two names follow the order of importance, while the third text depends on the
    // application alone.
    const guide_common::Legend legend{legend_name(application, query.first_priority),
                                      legend_name(application, query.second_priority),
                                      result_tables[static_cast<std::size_t>(application)].second_text};
    guide_common::write_result_table(console, guide.palette, result_layout(application), table,
                                     query.first_priority, query.second_priority, legend);
}

}  // namespace fet_guide
