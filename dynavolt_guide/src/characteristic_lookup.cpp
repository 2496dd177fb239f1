// LOOK UP BY CHARACTERISTICS: the category list is its home point. ESC on a
// list goes back one level; every search ends back on the category list.
#include "dynavolt_guide/characteristic_query.hpp"

namespace dynavolt_guide {

guide_common::SearchCriteria DynavoltQuery::criteria() const {
    return {first_priority, {lower1, upper1}, second_priority, {lower2, upper2}, 0.0F};
}

Screen characteristic_lookup(DynavoltGuide& guide) {
    DynavoltQuery query;
    query.category = category_list(guide);
    if (query.category == 0) return Screen::dynavolt_menu;
    for (;;) {
        query.first_priority = highest_priority_list(guide, query);
        if (query.first_priority == 0) return Screen::characteristic_lookup;
        const guide_common::Interval first = limit_questions(guide, query, query.first_priority);
        query.lower1 = first.lower;
        query.upper1 = first.upper;

        query.second_priority = second_priority_list(guide, query);
        if (query.second_priority == 0) continue;  // back to the highest-priority list
        const guide_common::Interval second = limit_questions(guide, query, query.second_priority);
        query.lower2 = second.lower;
        query.upper2 = second.upper;
        return characteristic_search(guide, query);
    }
}

}  // namespace dynavolt_guide
