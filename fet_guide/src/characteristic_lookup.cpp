// LOOK UP BY CHARACTERISTICS: the dialogue as a chain of screens. ESC on a
// list goes back one level; every other way out ends at the FET MENU.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"

namespace fet_guide {

CharacteristicQuery new_query(int application) {
    const ApplicationParameters& parameters = application_parameters[static_cast<std::size_t>(application)];
    CharacteristicQuery query;
    query.application = application;
    query.parameter_count = parameters.parameter_count;
    query.current_params = parameters.current_params;
    query.current_units = parameters.current_units;
    return query;
}

guide_common::PriorityDialogue priority_dialogue(const FetGuide& guide, const CharacteristicQuery& query) {
    const int maximum_only =
        fet_applications[static_cast<std::size_t>(query.application)].maximum_only_parameter;
    return {
        .banner = application_box(guide.palette, query.application),
        .importance = guide_common::importance_to_application,
        .names = query.current_params,
        .units = query.current_units,
        .count = query.parameter_count,
        .geometry = list_geometry,
        .limit_rule =
            [maximum_only](int parameter) {
                return parameter == maximum_only ? maximum_only_limits : upper_lower_limits;
            },
    };
}

ScreenId characteristic_lookup(FetGuide& guide) {
    for (;;) {
        const int application = guide_common::run_choice_list(guide.console, guide.palette,
                                                              general_box(guide.palette), choice_list);
        if (application == 0) return ScreenId::fet_menu;
        const FetApplication& rules = fet_applications[static_cast<std::size_t>(application)];
        if (rules.fixed_table) {
            vcr_table(guide);
            return ScreenId::fet_menu;
        }
        // Every pass starts from a fresh query: nothing of an earlier one survives.
        CharacteristicQuery query = new_query(application);
        if (!guide_common::ask_priorities(guide.console, guide.palette, priority_dialogue(guide, query),
                                          query))
            continue;  // ESC on the highest-priority list: back to the application list
        if (rules.package_question) {
            const std::optional<float> package = package_question(guide);
            if (!package) continue;  // ESC at the package prompt (modern keys)
            query.wanted_package = *package;
        }
        return characteristic_search(guide, query);
    }
}

}  // namespace fet_guide
