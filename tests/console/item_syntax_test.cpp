// Number and text items as line input and the data files read them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/item_syntax.hpp"

using console::parse_number;
using console::parse_text_line;

TEST(ItemSyntax, NumbersInOrdinaryDecimalNotation) {
    struct Case {
        const char* text;
        float value;
    };
    // D means the same as E for the exponent, in either case, and an exponent letter without
    // digits adds nothing, so "1E" is 1. Empty and blank texts are the number 0, not a refusal.
    // 16777217 is 2^24 + 1, which a float cannot hold; it lies halfway between two floats and goes
    // to the even one, 16777216.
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
        // The value may be read only once it is known to exist, so this check ends the test on
        // failure.
        ASSERT_TRUE(value.has_value()) << "\"" << c.text << "\"";
        // The comparison is exact: parsing must round to the same float as the literal in the
        // table.
        EXPECT_EQ(*value, c.value) << "\"" << c.text << "\"";
    }
}

TEST(ItemSyntax, NumbersOutsideTheFloatRange) {
    const float max = std::numeric_limits<float>::max();
    // Too large a number becomes the largest float with its sign kept, never infinity, and too
    // small a number becomes 0. Five-digit exponents are included because they go far beyond what
    // the type can express.
    EXPECT_EQ(parse_number("1E39"), max);
    EXPECT_EQ(parse_number("-1E39"), -max);
    EXPECT_EQ(parse_number("1E99999"), max);
    EXPECT_EQ(parse_number("1E-50"), 0.0F);
    EXPECT_EQ(parse_number("-1E-99999"), 0.0F);
    // -0 and 0 compare equal, so only the sign bit can show that the minus sign was kept.
    EXPECT_TRUE(std::signbit(*parse_number("-0")));
}

TEST(ItemSyntax, TextsThatAreNotNumbers) {
    // The whole text has to be one number: a second sign, a second point, an inner blank or
    // anything left over refuses it. "0x10", "inf" and "nan" are listed because the C library's
    // strtof accepts them.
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
    // Here a number may be followed by other text: "-3.5E2X" gives -350 and length 6, with the X
    // left over. An item without a leading number has the value 0, and its length of 0 is what
    // tells it from an item "0".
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
    // Without quotes, leading blanks are dropped and trailing ones kept. A quote protects a comma
    // only when it opens the item, so "ab\"c,d\"" is refused. After the closing quote only blanks
    // may follow, while a quote that is never closed runs to the end of the line.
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

TEST(ItemSyntax, PaddedItemValueAgreesWithTheGeneralRule) {
    // The word-at-a-time conversion of short items must give exactly what
    // the general rule gives, for every kind of item.
    std::vector<std::string> items = {
        "0",     "-0",       "+7",       "12",       "-6.745",   "3325",     ".5",       "5.",
        "-.05",  "12345678", "16777215", "16777216", "99999999", "1234567.", ".1234567", "0.0000001",
        "1.2.3", "12A",      "-",        "+",        ".",        "",         "1E5",      "--1",
        "\"7\"", "1 2",      "9.99999",  "+.1",      "00000001", "123456789"};
    // The fixed seed makes every run of a build test the same items, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string alphabet = "0123456789.-+E /";
    for (int i = 0; i < 20000; ++i) {
        std::string item;
        // Lengths from 0 to 10, and one more with a minus sign, fall on both sides of the eight
        // bytes of a 64-bit word.
        const int length = std::uniform_int_distribution<int>(0, 10)(random);
        for (int k = 0; k < length; ++k) {
            // Mostly digits and points, now and then anything.
            item += random() % 8 == 0 ? alphabet[random() % alphabet.size()] : "0123456789."[random() % 11];
        }
        if (random() % 3 == 0) item.insert(0, 1, '-');
        items.push_back(item);
    }
    for (const std::string& item : items) {
        // The padded conversion may read past the end of the item, so there must be readable bytes
        // there. Nines are chosen because they would alter the value if they were taken into it:
        // "12" would turn into 129 or more.
        std::string buffer = item + std::string(16, '9');  // readable bytes behind the item
        const float padded = console::number_item_value_padded(std::string_view(buffer.data(), item.size()));
        const float general = console::number_item_value(item);
        // Comparing the bits also tells -0 from 0, which an ordinary comparison of floats would
        // let pass.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(padded), std::bit_cast<std::uint32_t>(general))
            << "\"" << item << "\"";
    }
}
