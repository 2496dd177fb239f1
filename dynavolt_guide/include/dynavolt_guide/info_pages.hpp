// The texts of the DYNAVOLT guide's information pages: the instructions and
// the five pages of featured new products.
#pragma once

#include <array>

#include "guide_common/text_page.hpp"

namespace dynavolt_guide {

extern const guide_common::TextPage instructions_text;
/// The featured new products, shown one after the other.
extern const std::array<guide_common::TextPage, 5> new_products_text;

}  // namespace dynavolt_guide
