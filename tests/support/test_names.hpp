// Names for the cases of parameterised tests: gtest allows only letters,
// digits and underscores, so a case's text (a part number, a value, a
// description) is spelt with those.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

/// "2n4416" stays, "-5" is "minus5", "3.5" is "3point5", "a missing file" is
/// "a_missing_file"; other characters become one underscore.
[[nodiscard]] inline std::string case_name(std::string_view text) {
    std::string name;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            name += c;
        } else if (c == '-') {
            name += "minus";
        } else if (c == '.') {
            name += "point";
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

}  // namespace test_support
