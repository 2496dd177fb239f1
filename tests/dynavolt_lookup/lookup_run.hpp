// Runs the DYNAVOLT guide headlessly on fixture files and scripted keys.
#pragma once

#include <string>
#include <string_view>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "guide_run.hpp"

namespace dynavolt_lookup_test {

using namespace test_support::colours;

class LookupRun : public test_support::GuideRun {
public:
    /// `colour_flag` is written to config.zvk ("-1" colour, "0" monochrome).
    explicit LookupRun(std::string_view colour_flag = "-1")
        : GuideRun(dynavolt_guide::run, "dynavolt_guide", colour_flag) {}

    /// The message of the fatal error that ends the run, or "" without one.
    std::string fatal_message() { return fatal_error().value_or(""); }

    /// Types a part number at the prompt reached from the DYNAVOLT MENU.
    void look_up(std::string_view typed) {
        services.press_enter();
        services.type_line(typed);
    }
};

}  // namespace dynavolt_lookup_test
