// The texts of the FET guide's information pages: the instructions, the
// manufacturing capabilities and the two pages of new product plans.
#pragma once

#include <array>

#include "guide_common/text_page.hpp"

namespace fet_guide {

extern const guide_common::TextPage instructions_text;
extern const guide_common::TextPage manufacturing_capabilities_text;
/// The new product plans, shown one after the other.
extern const std::array<guide_common::TextPage, 2> new_products_text;

}  // namespace fet_guide
