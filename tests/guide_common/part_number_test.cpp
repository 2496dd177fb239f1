#include "guide_common/part_number.hpp"

#include <gtest/gtest.h>

namespace {

TEST(NormalisePartNumber, RaisesCodesAbove90AndDropsBlanks) {
    const struct {
        std::string_view typed;
        std::string_view expected;
    } cases[] = {
        {"ab 12", "AB12"},
        {"return", "RETURN"},
        {"Return", "RETURN"},
        {"  RETURN  ", "RETURN"},
        {"re turn", "RETURN"},
        {"returns", "RETURNS"},
        {"2N4416A", "2N4416A"},
        {"J-201/.5", "J-201/.5"},  // digits, capitals, "-", "/" and "." stay
        {"_{~", "?[^"},            // other characters above "Z" shift by 32 too
        {"`", "@"},
        {"\xE6", "\xC6"},  // codes above 127 as well
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(guide_common::normalise_part_number(c.typed), c.expected) << "typed \"" << c.typed << "\"";
    }
}

}  // namespace
