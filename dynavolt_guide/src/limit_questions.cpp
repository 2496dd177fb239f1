// The limit questions of one parameter, with the category's rules for answers of 0.
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"

namespace dynavolt_guide {

guide_common::Interval limit_questions(DynavoltGuide& guide, const DynavoltQuery& query, int parameter) {
    const ParameterSet& set = parameter_set(query.category);
    const auto index = static_cast<std::size_t>(parameter);
    return guide_common::ask_limits(guide.console, guide.palette, set.names[index], set.units[index],
                                    limit_rule(query.category, parameter));
}

}  // namespace dynavolt_guide
