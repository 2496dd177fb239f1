// The FET guide's look-up by characteristics as typed: one pass through the
// dialogue from the FET MENU.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "guides.hpp"

namespace fet_query_test {

using namespace test_support::colours;
using test_support::FetRun;
using test_support::listed_parts;

/// One pass through the dialogue, as typed.
struct TypedQuery {
    int application = 1;
    int first = 1;
    std::vector<std::string_view> first_answers;  ///< one line per limit question
    int second = 2;
    std::vector<std::string_view> second_answers;
    std::optional<std::string_view> package;  ///< the line typed at the package question
};

/// The whole dialogue from the FET MENU.
inline void type_query(FetRun& run, const TypedQuery& query) {
    run.open_characteristics();
    run.choose(query.application);
    run.choose(query.first);
    run.answer(query.first_answers);
    run.choose_second(query.first, query.second);
    run.answer(query.second_answers);
    if (query.package) run.services.type_line(*query.package);
}

}  // namespace fet_query_test
