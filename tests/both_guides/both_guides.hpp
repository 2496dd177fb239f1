// The mechanisms both guides share, tested once over each: what their tests
// take from the support code.
#pragma once

#include <gtest/gtest.h>

#include "guides.hpp"
#include "screen_check.hpp"

namespace both_guides {

using namespace test_support::colours;
using test_support::GuideName;
using test_support::Guides;
using test_support::menu_marks;
using test_support::menu_shown;

}  // namespace both_guides
