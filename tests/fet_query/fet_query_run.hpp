// Runs the FET guide headlessly through a look-up by characteristics, on
// fixture data files and scripted keys.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "fet_guide/fet_guide.hpp"
#include "guide_run.hpp"

namespace fet_query_test {

using namespace test_support::colours;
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

class FetRun : public test_support::GuideRun {
public:
    FetRun() : GuideRun(fet_guide::run, "fet_guide") {}

    /// From the FET MENU to the application list.
    void open_application_list() {
        services.press_space();
        services.press_enter();
    }
    /// The whole dialogue from the FET MENU.
    void type_query(const TypedQuery& query) {
        open_application_list();
        choose(query.application);
        choose(query.first);
        answer(query.first_answers);
        choose_second(query.first, query.second);
        answer(query.second_answers);
        if (query.package) services.type_line(*query.package);
    }
};

}  // namespace fet_query_test
