// Runs the DYNAVOLT guide headlessly through a look-up by characteristics,
// on fixture data files and scripted keys.
#pragma once

#include <string_view>
#include <vector>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "guide_run.hpp"

namespace dynavolt_query_test {

using namespace test_support::colours;
using test_support::listed_parts;

/// One pass through the dialogue, as typed (two lines per limit question pair).
struct TypedQuery {
    int category = 1;
    int first = 1;
    std::vector<std::string_view> first_answers;
    int second = 2;
    std::vector<std::string_view> second_answers;
};

class DynavoltRun : public test_support::GuideRun {
public:
    DynavoltRun() : GuideRun(dynavolt_guide::run, "dynavolt_guide") {}

    /// From the DYNAVOLT MENU to the category list.
    void open_category_list() {
        services.press_space();
        services.press_enter();
    }
    /// The dialogue from the category list.
    void type_query_from_list(const TypedQuery& query) {
        choose(query.category);
        choose(query.first);
        answer(query.first_answers);
        choose_second(query.first, query.second);
        answer(query.second_answers);
    }
    /// The whole dialogue from the DYNAVOLT MENU.
    void type_query(const TypedQuery& query) {
        open_category_list();
        type_query_from_list(query);
    }
};

}  // namespace dynavolt_query_test
