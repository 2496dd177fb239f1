// Part-number normalisation: codes above 90 lowered by 32, blanks dropped.
#pragma once

#include <string>
#include <string_view>

namespace guide_common {

[[nodiscard]] std::string normalise_part_number(std::string_view typed);

}  // namespace guide_common
