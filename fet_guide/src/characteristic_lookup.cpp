// LOOK UP BY CHARACTERISTICS: the dialogue as a chain of screens. ESC on a
// list goes back one level; every other way out ends at the FET MENU.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"

namespace fet_guide {

guide_common::SearchCriteria CharacteristicQuery::criteria() const {
    return {first_priority, {lower1, upper1}, second_priority, {lower2, upper2}, wanted_package};
}

CharacteristicQuery new_query(int application) {
    const ApplicationParameters& parameters = application_parameters[static_cast<std::size_t>(application)];
    CharacteristicQuery query;
    query.application = application;
    query.parameter_count = parameters.parameter_count;
    query.current_params = parameters.current_params;
    query.current_units = parameters.current_units;
    return query;
}

Screen characteristic_lookup(FetGuide& guide) {
    for (;;) {
        const int application = application_list(guide);
        if (application == 0) return Screen::fet_menu;
        const FetApplication& rules = fet_applications[static_cast<std::size_t>(application)];
        if (rules.fixed_table) {
            vcr_table(guide);
            return Screen::fet_menu;
        }
        // Every pass starts from a fresh query: nothing of an earlier one survives.
        CharacteristicQuery query = new_query(application);
        for (;;) {
            query.first_priority = highest_priority_list(guide, query);
            if (query.first_priority == 0) break;  // back to the application list
            const guide_common::Interval first = limit_questions(guide, query, query.first_priority);
            query.lower1 = first.lower;
            query.upper1 = first.upper;

            query.second_priority = second_priority_list(guide, query);
            if (query.second_priority == 0) continue;  // back to the highest-priority list
            const guide_common::Interval second = limit_questions(guide, query, query.second_priority);
            query.lower2 = second.lower;
            query.upper2 = second.upper;

            query.wanted_package = rules.package_question ? package_question(guide) : 0.0F;
            return characteristic_search(guide, query);
        }
    }
}

}  // namespace fet_guide
