// The DYNAVOLT look-up by characteristics on a real terminal over the
// shipped diskette: a P-channel power query with empty answers (more devices
// than the table holds), then a quad-array query by the N- and P-channel
// currents, each ending back on the category list, and ESC to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/mask_format.hpp"
#include "diskette_copy.hpp"
#include "dynavolt_guide/tables.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::is_blue;
using test_support::is_green;
using test_support::PtyProgram;
using test_support::read_records;
using test_support::space_to;

using Device = test_support::DisketteRecord;

/// The first `limit` devices with field p1 in [lower1, upper1] and p2 in
/// [lower2, upper2], in file order, then ordered descending by p1 and p2.
std::vector<Device> expected_table(const std::vector<Device>& devices, int p1, float lower1, float upper1,
                                   int p2, float lower2, float upper2, std::size_t limit) {
    std::vector<Device> kept;
    for (const Device& d : devices) {
        const float a = d.numbers[static_cast<std::size_t>(p1)];
        const float b = d.numbers[static_cast<std::size_t>(p2)];
        // Both bounds are inclusive. The limit applies while reading, so once the table is full a
        // later match is dropped even if its value would have put it at the top.
        if (a >= lower1 && a <= upper1 && b >= lower2 && b <= upper2 && kept.size() < limit)
            kept.push_back(d);
    }
    // Sorting has to follow the cut: sorting first would keep the highest values instead of the
    // earliest devices. The stable sort leaves devices equal in both fields in file order.
    std::stable_sort(kept.begin(), kept.end(), [&](const Device& x, const Device& y) {
        const auto i = static_cast<std::size_t>(p1);
        const auto j = static_cast<std::size_t>(p2);
        // The second field counts only when the first is equal. Descending order puts -20 before
        // -60, which matters for the negative P-channel values.
        if (x.numbers[i] != y.numbers[i]) return x.numbers[i] > y.numbers[i];
        return x.numbers[j] > y.numbers[j];
    });
    return kept;
}

std::string text_from(const PtyProgram& p, int row, int column, std::size_t length) {
    // A row comes back without its trailing blanks, and substr throws when it starts past the end.
    // The padding makes a read at column 49 of a 30-character row return blanks, so the test fails
    // on a comparison rather than an exception.
    const std::string text = p.row_text(row) + std::string(80, ' ');
    // Screen columns count from 1 and string positions from 0: column 29 is position 28.
    return text.substr(static_cast<std::size_t>(column - 1), length);
}

TEST(DynavoltQueryE2E, CategoryThreeAndQuadArrayQueries) {
    const test_support::DisketteCopy disk({"dynavolt_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    const fs::path& dir = disk.path();

    PtyProgram p(dir / "dynavolt_guide", disk.options());
    ASSERT_TRUE(p.wait_for_text("D Y N A V O L T   M E N U")) << p.screen_text();
    ASSERT_TRUE(space_to(p, 15, 18));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Choose the technology which BEST fits your needs.")) << p.screen_text();

    // Category 3, BVDSS first and PD (max) second, every answer empty:
    // [-99999, 0] and [0, 99999].
    ASSERT_TRUE(space_to(p, 15, 18));
    ASSERT_TRUE(space_to(p, 16, 18));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of HIGHEST importance.")) << p.screen_text();
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for BVDSS in Volts?")) << p.screen_text();
    // One CR for the upper limit and one for the lower; the second is typed ahead of its prompt.
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of SECOND importance.")) << p.screen_text();
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for PD (max) in Watts?")) << p.screen_text();
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to DYNAVOLT menu.")) << p.screen_text();
    p.settle();

    // The expected rows come from the same copy that the guide reads, so they follow the
    // diskette's data instead of a fixed list of part numbers.
    const std::vector<Device> p_channel = read_records(dir / "DATA3");
    ASSERT_GT(p_channel.size(), 15U) << "the diskette no longer has more than 15 P-channel power devices";
    const std::vector<Device> shown = expected_table(p_channel, 1, -99999, 0, 2, 0, 99999, 15);
    // More than 15 records in the file do not yet mean 15 matches; this makes sure that the filter
    // filled the table, which the fixed legend row below relies on.
    ASSERT_EQ(shown.size(), 15U);
    EXPECT_EQ(p.row_text(6).substr(0, 4), "PART") << p.screen_text();
    int row = 8;
    for (const Device& d : shown) {
        SCOPED_TRACE(d.part());
        ASSERT_LT(d.part().size(), 13U) << "a long part number would move the rows";
        // The blank after the part number is compared too, so a longer number beginning with the
        // same characters does not pass.
        EXPECT_EQ(text_from(p, row, 1, d.part().size() + 1), d.part() + " ") << p.screen_text();
        const std::string bvdss = console::format_masked(dynavolt_guide::device_masks[1], d.numbers[1]);
        EXPECT_EQ(text_from(p, row, 29, bvdss.size()), bvdss) << p.screen_text();
        // Blue marks the first-priority column, BVDSS from column 29, and green the second, PD
        // (max) from column 38.
        EXPECT_TRUE(is_blue(p.cell(row, 29)));
        EXPECT_TRUE(is_green(p.cell(row, 38)));
        ++row;
    }
    // Fifteen devices at one row each fill rows 8 to 22, which puts the legend on row 23 and the
    // key prompt on row 24.
    EXPECT_EQ(p.row_text(23).substr(0, 25), "BVDSS = Highest Priority ") << p.screen_text();
    EXPECT_NE(p.row_text(23).find("    PD (max) = Second Priority"), std::string::npos);
    EXPECT_EQ(p.row_text(24), "Type any key to return to DYNAVOLT menu.");

    // Back on the category list; QUAD ARRAYS, N-channel ID first, P-channel
    // ID second, empty answers: [0, 99999] and [-99999, -0.00001].
    p.type("q");
    ASSERT_TRUE(p.wait_for_text("Choose the technology which BEST fits your needs.")) << p.screen_text();
    // The awaited text can appear before the list is fully drawn; the marker is moved only once
    // the screen is still.
    p.settle();
    // Item n stands on row 13 + n, so the steps run from row 15 to row 21, where QUAD ARRAYS is
    // the eighth item.
    for (int item = 2; item <= 8; ++item) ASSERT_TRUE(space_to(p, 13 + item, 18));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of HIGHEST importance to your application."))
        << p.screen_text();
    ASSERT_TRUE(space_to(p, 15, 25));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for ID (max) [for N channel] in Amps?"))
        << p.screen_text();
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of SECOND importance to your application."))
        << p.screen_text();
    // The walk goes to row 16 and then 17, with no stop on row 15, the parameter already chosen as
    // first priority.
    ASSERT_TRUE(space_to(p, 16, 25));
    ASSERT_TRUE(space_to(p, 17, 25));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for ID (max) [for P channel] in Amps?"))
        << p.screen_text();
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to DYNAVOLT menu.")) << p.screen_text();
    p.settle();

    // Field 2 is the N-channel current and field 4 the P-channel one, which is stored negative.
    // The upper bound just below zero leaves out records whose P-channel current is exactly 0.
    const std::vector<Device> quads =
        expected_table(read_records(dir / "DATA8"), 2, 0, 99999, 4, -99999, -0.00001F, 15);
    // An empty list would let the loop below pass without checking a row.
    ASSERT_FALSE(quads.empty());
    EXPECT_NE(p.row_text(2).find("DYNAVOLT offers the broadest"), std::string::npos) << p.screen_text();
    row = 8;
    for (const Device& d : quads) {
        SCOPED_TRACE(d.part());
        EXPECT_EQ(text_from(p, row, 1, d.part().size() + 1), d.part() + " ") << p.screen_text();
        // A part number of 10 or more characters pushes its values to the next row: with the
        // number on row 8, the values stand on row 9 and the next device starts on row 10.
        if (d.part().size() >= 10) ++row;
        const float id = d.numbers[4];
        // The filter lets through negative currents only, so the choice falls between the last two
        // masks: -2.5 takes "+#.##" and -0.5 takes "+.###".
        const char* mask = id >= 100 ? "####" : id >= 10 ? "##.#" : (id <= -1 || id >= 1) ? "+#.##" : "+.###";
        const std::string text = console::format_masked(mask, id);
        EXPECT_EQ(text_from(p, row, 49, text.size()), text) << p.screen_text();
        EXPECT_TRUE(is_blue(p.cell(row, 33)));
        EXPECT_TRUE(is_green(p.cell(row, 49)));
        ++row;
    }
    // The legend directly follows the last device, so its row depends on how many were found and
    // how many took two rows. Both currents are called ID (MAX) here; only the position and the
    // priority tell them apart.
    EXPECT_EQ(text_from(p, row, 1, 27), "ID (MAX) = Highest Priority") << p.screen_text();
    EXPECT_EQ(text_from(p, row, 29, 30), "    ID (MAX) = Second Priority");

    p.type("q");
    ASSERT_TRUE(p.wait_for_text("Choose the technology which BEST fits your needs.")) << p.screen_text();
    p.settle();
    // From the category list ESC goes back one level, to the DYNAVOLT MENU, and not to the MAIN
    // MENU.
    p.type(test_support::keys::escape);
    ASSERT_TRUE(p.wait_for_text("D Y N A V O L T   M E N U")) << p.screen_text();
}

}  // namespace
