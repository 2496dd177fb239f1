// The mechanisms both guides share, tested once over each: the guides as a
// gtest type list named after the programs.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "guides.hpp"
#include "screen_check.hpp"

namespace both_guides {

using namespace test_support::colours;
using Guides = ::testing::Types<test_support::Fet, test_support::Dynavolt>;

/// Names the typed tests' instances after the guide.
struct GuideName {
    template <class Guide>
    static std::string GetName(int /*index*/) {
        return std::string(Guide::program);
    }
};

using test_support::menu_marks;
using test_support::menu_shown;

}  // namespace both_guides
