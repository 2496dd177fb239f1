// Queries on the shipped diskette whose screens its data shapes.
#include <gtest/gtest.h>

#include "typed_query.hpp"
#include "screen_check.hpp"

namespace dynavolt_query_test {
namespace {

using test_support::dump;
using test_support::has_text;

// Hi-rel devices of 100 to 200 W: more than a table holds, and every row
// of the full table on its own screen row, so nothing scrolls: the banner
// and the heading stay.
TEST(ShippedDiskette, HiRelPowerQueryFillsTheTableWithoutScrolling) {
    DynavoltRun run;
    run.dir.copy_diskette();
    type_query(run, {6, 2, {"200", "100"}, 1, {"", ""}});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 2, 3, "HI-REL DYNAVOLT...", bright_white, blue));
    EXPECT_TRUE(has_text(s, 6, 1, "PART", black, white));
    EXPECT_TRUE(has_text(s, 7, 14, "TYPE", black, white));
    const std::vector<std::string> parts = listed_parts(s, 8);
    ASSERT_EQ(parts.size(), 15U);
    for (int row = 8; row <= 22; ++row) {
        const std::string text = s.row_trimmed(row);
        EXPECT_GE(text.size(), 14U) << "row " << row << " holds no package: " << text;
        EXPECT_EQ(text.find_first_not_of(' ', 13), 13U) << "row " << row << ": " << text;
    }
    EXPECT_TRUE(has_text(s, 23, 1, "PD (max) = Highest Priority"));
    EXPECT_TRUE(has_text(s, 24, 1, "Type any key to return to DYNAVOLT menu."));
}

}  // namespace
}  // namespace dynavolt_query_test
