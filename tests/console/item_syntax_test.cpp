// Number and text items as line input and the data files read them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "console/item_syntax.hpp"

using console::parse_number;
using console::parse_text_line;

TEST(ItemSyntax, NumbersInOrdinaryDecimalNotation) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"0", 0.0F},
        {"12", 12.0F},
        {"+12", 12.0F},
        {"-12", -12.0F},
        {".5", 0.5F},
        {"5.", 5.0F},
        {"-.05", -0.05F},
        {"1E-08", 1.0E-08F},
        {"1e3", 1000.0F},
        {"1.5D2", 150.0F},
        {"2d-1", 0.2F},
        {"1E+11", 1.0E+11F},
        {"  42  ", 42.0F},
        {"\t7", 7.0F},
        {"", 0.0F},
        {"   ", 0.0F},
        {"007", 7.0F},
        {"0.000123", 0.000123F},
        {"99999", 99999.0F},
        {"1E", 1.0F},
        {"16777217", 16777216.0F},
        {"3.4028235E38", std::numeric_limits<float>::max()},
        {"0.1", 0.1F},
        {"123456789012345678901234", 123456789012345678901234.0F},
        {"1.00000000000000000000001", 1.0F},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
    };
    for (const Case& c : cases) {
        const auto value = parse_number(c.text);
        ASSERT_TRUE(value.has_value()) << "\"" << c.text << "\"";
        EXPECT_EQ(*value, c.value) << "\"" << c.text << "\"";
    }
}

TEST(ItemSyntax, NumbersOutsideTheFloatRange) {
    const float max = std::numeric_limits<float>::max();
    EXPECT_EQ(parse_number("1E39"), max);
    EXPECT_EQ(parse_number("-1E39"), -max);
    EXPECT_EQ(parse_number("1E99999"), max);
    EXPECT_EQ(parse_number("1E-50"), 0.0F);
    EXPECT_EQ(parse_number("-1E-99999"), 0.0F);
    EXPECT_TRUE(std::signbit(*parse_number("-0")));
}

TEST(ItemSyntax, TextsThatAreNotNumbers) {
    for (const char* text : {"abc", "1,5", "+", "-", ".", "E5", "1 2", "1.2.3", "--1", "+-1", "1E5x", "0x10",
                             "inf", "nan", "\"5\"", "5%"}) {
        EXPECT_EQ(parse_number(text), std::nullopt) << "\"" << text << "\"";
    }
}

TEST(ItemSyntax, NumberItemValueTakesTheLeadingNumber) {
    struct Case {
        const char* item;
        float value;
        std::size_t length;
    };
    const Case cases[] = {
        {"12", 12.0F, 2},        {"12AB", 12.0F, 2}, {"AB", 0.0F, 0},
        {"-3.5E2X", -350.0F, 6}, {"", 0.0F, 0},      {"\"7\"", 0.0F, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console::number_item_value(c.item), c.value) << c.item;
        EXPECT_EQ(console::scan_number(c.item).length, c.length) << c.item;
    }
}

TEST(ItemSyntax, TypedLineAsOneTextItem) {
    struct Case {
        const char* line;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"2N3819", "2N3819"},
        {"   2n 3819", "2n 3819"},
        {"", ""},
        {"\"a,b\"", "a,b"},
        {"  \"quoted\"  ", "quoted"},
        {"\"open, to the end", "open, to the end"},
        {"\"\"", ""},
        {"trailing  ", "trailing  "},
        {"a,b", std::nullopt},
        {",", std::nullopt},
        {"\"a\",b", std::nullopt},
        {"\"a\"b", std::nullopt},
        {"ab\"c,d\"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_text_line(c.line), c.text) << "\"" << c.line << "\"";
}
