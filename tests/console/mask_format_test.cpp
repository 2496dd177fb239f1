// Numbers written through masks.
#include <gtest/gtest.h>

#include <limits>

#include "console/mask_format.hpp"

namespace {

struct Case {
    const char* mask;
    float value;
    const char* written;
};

void check_all(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(console::format_masked(c.mask, c.value), c.written)
            << "mask \"" << c.mask << "\" value " << static_cast<double>(c.value);
    }
}

}  // namespace

TEST(MaskFormat, DigitPositionsRightAlignWithBlanks) {
    check_all({
        {"###", 132.0F, "132"},
        {"###", 5.0F, "  5"},
        {"#####", 250.0F, "  250"},
        {"######", 0.0F, "     0"},
        {"#", 0.0F, "0"},
        {"####", 12.4F, "  12"},
        {"##.#", 2.5F, " 2.5"},
        {"##.##", 3.14159F, " 3.14"},
        {"###.#", 12.0F, " 12.0"},
        {"##.", 7.0F, " 7."},
    });
}

TEST(MaskFormat, ZeroBeforeThePoint) {
    // With a "#" in front of the point a number below 1 gets a "0"; without
    // one it gets none.
    check_all({
        {"#.###", 0.25F, "0.250"},
        {"#.##", 0.0F, "0.00"},
        {".###", 0.08F, ".080"},
        {".###", 0.0F, ".000"},
        {"##.#", 0.04F, " 0.0"},
        {"+#.##", 0.5F, "+0.50"},
        {"+.###", 0.5F, "+.500"},
        // The sign takes the only position: no room left for the zero.
        {"#.##", -0.5F, "-.50"},
        {"##.##", -0.5F, "-0.50"},
    });
}

TEST(MaskFormat, SignPositions) {
    check_all({
        // A leading "+" is one position of the field, written directly in
        // front of the first digit.
        {"+####", 250.0F, " +250"},
        {"+####", -250.0F, " -250"},
        {"+###", 25.0F, " +25"},
        {"+###", 0.0F, "  +0"},
        {"+.###", -0.05F, "-.050"},
        {"+##.#", -3.25F, " -3.3"},
        {"+#####", 12345.0F, "+12345"},
        // Without it the minus sign takes a digit position.
        {"###", -12.0F, "-12"},
        {"####", -5.0F, "  -5"},
        {"##.#", -2.0F, "-2.0"},
        // A negative value keeps its sign whatever its digits round to;
        // zero and negative zero have none ("+" writes the sign of zero).
        {"#.##", -0.004F, "-.00"},
        {"+#.#", -0.01F, "-0.0"},
        {"+.###", -0.0004F, "-.000"},
        {"+.###", -0.00001F, "-.000"},
        {"+###", -0.4F, "  -0"},
        {"###", -0.4F, " -0"},
        {"#", -0.4F, "%-0"},
        {"+.###", 0.0004F, "+.000"},
        {"+###", -0.0F, "  +0"},
        {"+.###", -0.0F, "+.000"},
        {"#.##", -0.0F, "0.00"},
        {"###", -0.0F, "  0"},
    });
}

TEST(MaskFormat, LiteralCharacters) {
    check_all({
        {"_-_ ###", 132.0F, "- 132"},
        {"_-_ ###", 7.0F, "-   7"},
        {"_#_.##", 5.0F, "#. 5"},
        {"(###)", 42.0F, "( 42)"},
        {"_+##", 3.0F, "+ 3"},
        {"$$###.##", 12.5F, "$$ 12.50"},
        {"## V", 9.0F, " 9 V"},
        {"#_", 3.0F, "3_"},
    });
}

TEST(MaskFormat, NumberThatDoesNotFitIsWrittenInFullAfterPercent) {
    check_all({
        {"#", 12.0F, "%12"},
        {"#", -1.0F, "%-1"},
        {"##.#", -20.0F, "%-20.0"},
        {"+#.#", -20.0F, "%-20.0"},
        {"+#.##", -12.5F, "%-12.50"},
        {"+###", 1234.0F, "%+1234"},
        {".###", -0.08F, "%-.080"},
        {"_-_ ###", 1000.0F, "- %1000"},
        // Rounding can make the number one digit longer.
        {"#.##", 9.999F, "%10.00"},
        {"##", 99.5F, "%100"},
        {"###", 1.0E+11F, "%100000000000"},
    });
}

TEST(MaskFormat, RoundsHalvesAwayFromZero) {
    check_all({
        {"#", 2.5F, "3"},
        {"#", 3.5F, "4"},
        {"##", -2.5F, "-3"},
        {"#.#", 0.25F, "0.3"},
        {"#.#", -0.25F, "-.3"},
        {".##", 0.125F, ".13"},
        {"####", 0.5F, "   1"},
        // Halves of the value as it is printed (7 digits): the floats of
        // 0.35 and 2.675 lie just below the half but print as .35 and 2.675.
        {"#.#", 0.35F, "0.4"},
        {"#.##", 2.675F, "2.68"},
        {"#.##", 1.005F, "1.01"},
        // Below the half stays down.
        {"#.##", 2.6749F, "2.67"},
        {"###.#", 12.34F, " 12.3"},
    });
}

TEST(MaskFormat, OddMasksAndValues) {
    const float inf = std::numeric_limits<float>::infinity();
    check_all({
        // Only the first field takes the number; the mask ends at a second.
        {"## and ##", 5.0F, " 5 and "},
        // A mask without a digit position cannot hold the number.
        {"Page", 5.0F, "Page%5"},
        {"", 5.0F, "%5"},
        {"###", inf, "%INF"},
        {"###", -inf, "%-INF"},
        {"#.##", std::numeric_limits<float>::quiet_NaN(), "%NAN"},
        {"#.##", std::numeric_limits<float>::denorm_min(), "0.00"},
    });
    // The largest float is written with all its digits, the 7 significant
    // ones followed by zeros.
    EXPECT_EQ(console::format_masked("#", std::numeric_limits<float>::max()),
              "%340282300000000000000000000000000000000");
}
