// The lists of the parameter of highest and of second importance.
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"
#include "guide_common/banner.hpp"

namespace dynavolt_guide {

namespace {

// Both priority lists share this routine and differ in the stressed word and in skip, the
// parameter that may not be chosen. The same skip goes to the starting position and to the
// selector, so the cursor does not open on the excluded item.
int parameter_list(DynavoltGuide& guide, const DynavoltQuery& query, std::string_view stressed, int skip) {
    console::Console& console = guide.console;
    const ParameterSet& set = parameter_set(query.category);
    guide_common::draw_banner(console, guide.palette, banner(query.category), guide.palette.blue);
    guide_common::list_heading(console, guide.palette, guide_common::choose_parameter_lead, stressed,
                               set.importance);
    const guide_common::ListInstance list =
        guide_common::name_list(set.names, set.count, param_list_geometry);
    return guide_common::run_selector(console, guide.palette, list, guide_common::first_item_other_than(skip),
                                      skip);
}

}  // namespace

// Passing 0 excludes nothing, since parameters are numbered from 1.
int highest_priority_list(DynavoltGuide& guide, const DynavoltQuery& query) {
    return parameter_list(guide, query, guide_common::highest_word, 0);
}

// Call this once first_priority holds the first answer; with 3 stored there, parameter 3 cannot be
// picked again.
int second_priority_list(DynavoltGuide& guide, const DynavoltQuery& query) {
    return parameter_list(guide, query, guide_common::second_word, query.first_priority);
}

}  // namespace dynavolt_guide
