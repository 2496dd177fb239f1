// The standard printed form of single-precision numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/number_format.hpp"

namespace {

struct Case {
    float value;
    const char* printed;
};

void check(const Case& c) {
    EXPECT_EQ(console::format_number(c.value), c.printed) << "value " << static_cast<double>(c.value);
}

}  // namespace

TEST(NumberFormat, FixedNotation) {
    const Case cases[] = {
        {0.0F, " 0 "},
        {1.0F, " 1 "},
        {-1.0F, "-1 "},
        {0.5F, " .5 "},
        {-0.5F, "-.5 "},
        {34.0F, " 34 "},
        {12.25F, " 12.25 "},
        {-0.05F, "-.05 "},
        {250.0F, " 250 "},
        {99999.0F, " 99999 "},
        {1234567.0F, " 1234567 "},
        {123456.7F, " 123456.7 "},
        {0.1234567F, " .1234567 "},
        {1.0E-07F, " .0000001 "},
        {-3.5E-06F, "-.0000035 "},
        {1.0E+06F, " 1000000 "},
        {0.1F, " .1 "},
        {1.1F, " 1.1 "},
    };
    for (const Case& c : cases) check(c);
}

TEST(NumberFormat, ScientificNotation) {
    const Case cases[] = {
        {12345678.0F, " 1.234568E+07 "},   {1.0E-08F, " 1E-08 "},   {1.0E+07F, " 1E+07 "},
        {-2.5E+10F, "-2.5E+10 "},          {1.5E-07F, " 1.5E-07 "}, {0.01234567F, " 1.234567E-02 "},
        {1.234567E-05F, " 1.234567E-05 "}, {3.0E+38F, " 3E+38 "},   {-1.0E-20F, "-1E-20 "},
    };
    for (const Case& c : cases) check(c);
}

TEST(NumberFormat, FixedAndScientificMeetAtSevenDigits) {
    // Seven digits before the point, or a last digit seven places behind
    // it, is still fixed; one more is scientific. Both sides of each edge.
    const Case cases[] = {
        {9999999.0F, " 9999999 "},       {10000000.0F, " 1E+07 "},   {1234567.5F, " 1234568 "},
        {9999999.5F, " 1E+07 "},         {0.0000001F, " .0000001 "}, {0.00000001F, " 1E-08 "},
        {0.0000012F, " .0000012 "},      {0.00000012F, " 1.2E-07 "}, {0.1234567F, " .1234567 "},
        {0.01234567F, " 1.234567E-02 "}, {123.4567F, " 123.4567 "},  {12345.67F, " 12345.67 "},
    };
    for (const Case& c : cases) check(c);
}

TEST(NumberFormat, RoundsTheFloatHalvesAwayFromZero) {
    const Case cases[] = {
        // The float nearest 0.01 lies just below it, and nearest 1E+11 just
        // above: rounding to 7 digits carries into the next power of ten.
        {0.01F, " .01 "},
        {100000000000.0F, " 1E+11 "},
        // 16777205 is exact; the 8th digit is an exact half: away from zero.
        {16777205.0F, " 1.677721E+07 "},
        {-16777205.0F, "-1.677721E+07 "},
        // 16777215 rounds up at the 7th digit: 1.677722.
        {16777215.0F, " 1.677722E+07 "},
        // Just below a half stays down: 16777204 -> 1.67772.
        {16777204.0F, " 1.67772E+07 "},
        // 2^-1 .. 2^-8 are exact; .00390625 has 8 digits after the point.
        {0.00390625F, " 3.90625E-03 "},
        // The float of 0.3 is 0.300000011920928955...: 7 digits give .3
        {0.3F, " .3 "},
        {2.675F, " 2.675 "},
        // 99999.995 is not a float; its float 99999.9921875 rounds to 99999.99.
        {99999.995F, " 99999.99 "},
        // 999999.95 is held as 999999.9375: the 8th digit 3 rounds down.
        {999999.95F, " 999999.9 "},
    };
    for (const Case& c : cases) check(c);
}

TEST(NumberFormat, ValuesNoDataFileShouldHoldStillPrint) {
    const float max = std::numeric_limits<float>::max();
    const float min_normal = std::numeric_limits<float>::min();
    const float min_denormal = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {-0.0F, " 0 "},
        {max, " 3.402823E+38 "},
        {-max, "-3.402823E+38 "},
        {min_normal, " 1.175494E-38 "},
        {min_denormal, " 1.401298E-45 "},
        {-min_denormal, "-1.401298E-45 "},
        {std::numeric_limits<float>::infinity(), " INF "},
        {-std::numeric_limits<float>::infinity(), "-INF "},
        {std::numeric_limits<float>::quiet_NaN(), " NAN "},
    };
    for (const Case& c : cases) check(c);
}

TEST(NumberFormat, BareFormHasNoSignPositionOrTrailingBlank) {
    EXPECT_EQ(console::format_number_bare(5.0F), "5");
    EXPECT_EQ(console::format_number_bare(-0.5F), "-.5");
    EXPECT_EQ(console::format_number_bare(12345678.0F), "1.234568E+07");
    EXPECT_EQ(console::format_number_bare(0.0F), "0");
}
