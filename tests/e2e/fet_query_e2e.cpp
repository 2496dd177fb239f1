// The FET look-up by characteristics on a real terminal over the shipped
// diskette: an amplifier query by gain and noise for one package, more
// devices passing than the table holds, the ordered table with its coloured
// priority columns and legend, and the key back to the FET MENU.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/mask_format.hpp"
#include "fet_guide/tables.hpp"
#include "pty_harness.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;

struct Device {
    std::string part;
    std::vector<float> numbers;
};

/// The records of a diskette file, one a line after the count line.
std::vector<Device> read_devices(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<Device> devices;
    std::string text;
    std::getline(in, text);
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '\x1a') continue;
        Device device;
        std::stringstream items(text);
        std::string item;
        std::getline(items, item, ',');
        device.part = item.front() == '"' ? item.substr(1, item.size() - 2) : item;
        while (std::getline(items, item, ',')) device.numbers.push_back(std::stof(item));
        devices.push_back(std::move(device));
    }
    return devices;
}

/// Moves the list marker with SPACE, one key at a time: the key wait of a
/// list discards keys typed before it.
::testing::AssertionResult space_to(PtyProgram& p, int row) {
    p.type(test_support::keys::space);
    if (p.wait_until([&] { return p.row_text(row).substr(24, 4) == "--->"; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "marker not on row " << row << "\n" << p.screen_text();
}

bool is_blue(const test_support::TermCellView& cell) {
    return cell.bg.b > cell.bg.r && cell.bg.b > cell.bg.g;
}
bool is_green(const test_support::TermCellView& cell) {
    return cell.bg.g > cell.bg.r && cell.bg.g > cell.bg.b;
}

TEST(FetQueryE2E, AmplifierQueryOnTheShippedDiskette) {
    test_support::TempDir dir;
    dir.copy_diskette();
    dir.write("config.zvk", "-1 \r\n\x1a");
    const fs::path built = test_support::program_path("fet_guide");
    ASSERT_TRUE(fs::exists(built)) << "fet_guide not built";
    fs::copy_file(built, dir.path() / "fet_guide");

    // Gain from 2000 up first, any noise second, package 7 (TO-92).
    constexpr int gain = 3;
    constexpr int noise = 2;
    constexpr float package = 7;
    std::vector<Device> passing;
    for (const Device& d : read_devices(dir.path() / "DATAMP")) {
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

    PtyProgram p(dir.path() / "fet_guide", {.working_directory = dir.path()});
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    p.type(test_support::keys::space);
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(15).find("--->") != std::string::npos; }));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("fits your needs.")) << p.screen_text();
    p.type(test_support::keys::enter);  // AMPLIFIER
    ASSERT_TRUE(p.wait_for_text("importance to your application.")) << p.screen_text();
    ASSERT_TRUE(space_to(p, 15));
    ASSERT_TRUE(space_to(p, 16));
    p.type(test_support::keys::enter);  // Gain
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Gain in micro mhos?")) << p.screen_text();
    p.type("\r2000\r");
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of SECOND importance to your application."))
        << p.screen_text();
    ASSERT_TRUE(space_to(p, 15));
    p.type(test_support::keys::enter);  // Noise
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Noise in nanovolts/Hz?")) << p.screen_text();
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("At prompt, please enter package code  (number)")) << p.screen_text();
    p.type("7\r");
    ASSERT_TRUE(p.wait_for_text("Type any key to return to FET menu.")) << p.screen_text();
    p.settle();

    EXPECT_NE(p.row_text(2).find("AMPLIFIERS"), std::string::npos) << p.screen_text();
    EXPECT_EQ(p.row_text(7).substr(0, 10), "PART      ");
    int row = 9;
    for (const Device& d : shown) {
        SCOPED_TRACE(d.part);
        EXPECT_EQ(p.row_text(row).substr(0, d.part.size() + 1), d.part + " ") << p.screen_text();
        if (d.part.size() >= 10) ++row;  // the package and values on the next row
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
