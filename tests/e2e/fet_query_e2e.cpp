// The FET look-up by characteristics on a real terminal over the shipped
// diskette: an amplifier query by gain and noise for one package, more
// devices passing than the table holds, the ordered table with its coloured
// priority columns and legend, and the key back to the FET MENU.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/mask_format.hpp"
#include "diskette_copy.hpp"
#include "fet_amplifier_dialogue.hpp"
#include "fet_guide/tables.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::is_blue;
using test_support::is_green;
using test_support::PtyProgram;
using test_support::read_records;

using Device = test_support::DisketteRecord;

TEST(FetQueryE2E, AmplifierQueryOnTheShippedDiskette) {
    const test_support::DisketteCopy disk({"fet_guide"});
    ASSERT_TRUE(disk.programs_built());
    const fs::path& dir = disk.path();

    // Gain from 2000 up first, any noise second, package 7 (TO-92).
    constexpr int gain = 3;
    constexpr int noise = 2;
    constexpr float package = 7;
    std::vector<Device> passing;
    for (const Device& d : read_records(dir / "DATAMP")) {
        if (d.numbers[0] == package && d.numbers[gain] >= 2000 && d.numbers[gain] <= 99999 &&
            d.numbers[noise] >= 0 && d.numbers[noise] <= 99999)
            passing.push_back(d);
    }
    ASSERT_GT(passing.size(), 12U) << "the diskette no longer has more than 12 such amplifiers";
    std::vector<Device> shown(passing.begin(), passing.begin() + 12);
    std::stable_sort(shown.begin(), shown.end(), [](const Device& a, const Device& b) {
        if (a.numbers[gain] != b.numbers[gain]) return a.numbers[gain] > b.numbers[gain];
        return a.numbers[noise] > b.numbers[noise];
    });

    PtyProgram p(dir / "fet_guide", disk.options());
    ASSERT_NO_FATAL_FAILURE(test_support::enter_amplifier_query_by_gain_and_noise(p));
    p.type("7\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to FET menu.")) << p.screen_text();
    p.settle();

    EXPECT_NE(p.row_text(2).find("AMPLIFIERS"), std::string::npos) << p.screen_text();
    EXPECT_EQ(p.row_text(7).substr(0, 10), "PART      ");
    int row = 9;
    for (const Device& d : shown) {
        SCOPED_TRACE(d.part());
        EXPECT_EQ(p.row_text(row).substr(0, d.part().size() + 1), d.part() + " ") << p.screen_text();
        if (d.part().size() >= 10) ++row;  // the package and values on the next row
        EXPECT_EQ(p.row_text(row).substr(10, 5), fet_guide::package_names[7]);
        const std::string gain_text =
            console::format_masked(fet_guide::amplifier_masks[gain], d.numbers[gain]);
        EXPECT_EQ(p.row_text(row).substr(42, gain_text.size()), gain_text) << p.screen_text();
        EXPECT_TRUE(is_blue(p.cell(row, 43)));
        EXPECT_TRUE(is_green(p.cell(row, 35)));
        ++row;
    }
    EXPECT_EQ(p.row_text(row), "");
    EXPECT_EQ(p.row_text(row + 1).substr(0, 24), "Gain = Highest Priority ");
    EXPECT_NE(p.row_text(row + 1).find("    Noise = Second Priority"), std::string::npos);
    EXPECT_TRUE(is_blue(p.cell(row + 1, 1)));
    EXPECT_EQ(p.row_text(24), "Type any key to return to FET menu.");

    p.type("q");
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    p.settle();
    EXPECT_NE(p.row_text(14).find("--->       LOOK UP BY PART NUMBER"), std::string::npos) << p.screen_text();
}

}  // namespace
