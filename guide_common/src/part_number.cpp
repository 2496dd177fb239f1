/*
 * Turns typed text into the form in which part numbers are compared.
 */
#include "guide_common/part_number.hpp"

namespace guide_common {

std::string normalise_part_number(std::string_view typed) {
    std::string result;
    result.reserve(typed.size());
    for (char ch : typed) {
        auto code = static_cast<unsigned char>(ch);
        // Moves a-z onto A-Z, so 'b' (98) becomes 'B' (66); '[' (91) also moves, to ';' (59).
        if (code > 90) code = static_cast<unsigned char>(code - 32);
        if (code != ' ') result.push_back(static_cast<char>(code));
    }
    return result;
}

}  // namespace guide_common
