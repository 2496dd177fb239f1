// LOOK UP BY CHARACTERISTICS: the category list is its home point. ESC on a
// list goes back one level; every search ends back on the category list.
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"

namespace dynavolt_guide {

guide_common::PriorityDialogue priority_dialogue(const DynavoltGuide& guide,
                                                 const CharacteristicQuery& query) {
    const ParameterSet& set = parameter_set(query.category);
    return {
        .banner = banner_box(guide.palette, query.category),
        .importance = set.importance,
        .names = set.names,
        .units = set.units,
        .count = set.count,
        .geometry = param_list_geometry,
        .limit_rule = [category = query.category](int parameter) { return limit_rule(category, parameter); },
    };
}

ScreenId characteristic_lookup(DynavoltGuide& guide) {
    CharacteristicQuery query;
    query.category =
        guide_common::run_choice_list(guide.console, guide.palette, general_box(guide.palette), choice_list);
    if (query.category == 0) return ScreenId::dynavolt_menu;
    // ESC on the highest-priority list: back to the category list.
    if (!guide_common::ask_priorities(guide.console, guide.palette, priority_dialogue(guide, query), query))
        return ScreenId::characteristic_lookup;
    return characteristic_search(guide, query);
}

}  // namespace dynavolt_guide
