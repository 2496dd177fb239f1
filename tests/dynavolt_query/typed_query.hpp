// The DYNAVOLT guide's look-up by characteristics as typed: one pass
// through the dialogue from the DYNAVOLT MENU.
#pragma once

#include <string_view>
#include <vector>

#include "guides.hpp"

namespace dynavolt_query_test {

using namespace test_support::colours;
using test_support::DynavoltRun;
using test_support::listed_parts;

/// One pass through the dialogue, as typed (two lines per limit question pair).
struct TypedQuery {
    int category = 1;
    int first = 1;
    std::vector<std::string_view> first_answers;
    int second = 2;
    std::vector<std::string_view> second_answers;
};

/// The dialogue from the category list.
inline void type_query_from_list(DynavoltRun& run, const TypedQuery& query) {
    run.choose(query.category);
    run.choose(query.first);
    run.answer(query.first_answers);
    run.choose_second(query.first, query.second);
    run.answer(query.second_answers);
}

/// The whole dialogue from the DYNAVOLT MENU.
inline void type_query(DynavoltRun& run, const TypedQuery& query) {
    run.open_characteristics();
    type_query_from_list(run, query);
}

}  // namespace dynavolt_query_test
