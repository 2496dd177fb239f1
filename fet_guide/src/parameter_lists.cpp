// The lists of the parameter of highest and of second importance.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "guide_common/banner.hpp"

namespace fet_guide {

namespace {

// Draws the banner and heading and then runs the selector over the parameters of the query's
// application. The skipped parameter is given twice: once to pick a starting item other than it,
// and once to the selector itself.
int parameter_list(FetGuide& guide, const CharacteristicQuery& query, std::string_view stressed, int skip) {
    console::Console& console = guide.console;
    guide_common::draw_banner(console, guide.palette, application_banner(query.application),
                              guide.palette.red);
    guide_common::list_heading(console, guide.palette, guide_common::choose_parameter_lead, stressed,
                               guide_common::importance_to_application);
    const guide_common::ListInstance list =
        guide_common::name_list(query.current_params, query.parameter_count, list_geometry);
    return guide_common::run_selector(console, guide.palette, list, guide_common::first_item_other_than(skip),
                                      skip);
}

}  // namespace

// No parameter has been chosen yet, so 0 is passed as the one to skip.
int highest_priority_list(FetGuide& guide, const CharacteristicQuery& query) {
    return parameter_list(guide, query, guide_common::highest_word, 0);
}

// Needs first_priority to be set from the highest-priority list beforehand, because that parameter
// is the one left out here.
int second_priority_list(FetGuide& guide, const CharacteristicQuery& query) {
    return parameter_list(guide, query, guide_common::second_word, query.first_priority);
}

}  // namespace fet_guide
