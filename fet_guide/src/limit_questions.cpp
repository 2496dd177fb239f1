// The limit questions of one parameter.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"

namespace fet_guide {

// The parameter number indexes the names and the units directly, so it must be a valid position in
// both lists of the query.
guide_common::Interval limit_questions(FetGuide& guide, const CharacteristicQuery& query, int parameter) {
    const FetApplication& rules = fet_applications[static_cast<std::size_t>(query.application)];
    // priority_dialogue makes the same choice in its limit_rule; the two must agree.
    const guide_common::LimitRule& rule =
        parameter == rules.maximum_only_parameter ? maximum_only_limits : upper_lower_limits;
    const auto index = static_cast<std::size_t>(parameter);
    return guide_common::ask_limits(guide.console, guide.palette, query.current_params[index],
                                    query.current_units[index], rule);
}

}  // namespace fet_guide
