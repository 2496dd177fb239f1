// The DYNAVOLT look-up by part number on a real terminal over the shipped
// diskette: a quad array typed in small letters, a number that only the
// cross reference knows, and ESC to the MAIN MENU.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "diskette_copy.hpp"
#include "dynavolt_guide/tables.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::DisketteRecord;
using test_support::PtyProgram;
using test_support::read_records;

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

/// A row of a data sheet as the terminal shows it, trailing blanks dropped.
std::string sheet_row(std::string_view label, float value, std::string_view unit) {
    return std::string(17, ' ') + std::string(label) + console::format_number(value) + std::string(unit);
}

/// The page line: section and page, or the supplemental data sheet.
std::string page_row(std::string_view label, float section, float page, std::string_view supplemental) {
    const std::string shown = section > 0
                                  ? console::format_number(section) + "-" + console::format_number(page)
                                  : std::string(supplemental);
    return trimmed(std::string(17, ' ') + std::string(label) + shown);
}

std::string utf8_package(float code) {
    return std::string(dynavolt_guide::dynavolt_package_names.at(static_cast<std::size_t>(code)));
}

TEST(DynavoltLookupE2E, QuadArrayAndCrossReferenceOnTheShippedDiskette) {
    const test_support::DisketteCopy disk({"dynavolt_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());

    // A mixed quad array (N- and P-channel devices) of DATA8 with a page.
    std::optional<DisketteRecord> quad;
    for (const DisketteRecord& line : read_records(disk.path() / "DATA8"))
        if (line.numbers.size() == 9 && line.numbers[2] > 0 && line.numbers[4] < 0 && line.numbers[6] > 0) {
            quad = line;
            break;
        }
    ASSERT_TRUE(quad) << "no mixed quad array in DATA8";

    // A cross reference compared by the count rule, whose replacement DATA1
    // holds and DATA8 does not.
    const std::vector<DisketteRecord> data1 = read_records(disk.path() / "DATA1");
    const std::vector<DisketteRecord> data8 = read_records(disk.path() / "DATA8");
    const auto find = [](const std::vector<DisketteRecord>& lines,
                         const std::string& part) -> const DisketteRecord* {
        for (const DisketteRecord& line : lines)
            if (line.texts.at(0) == part) return &line;
        return nullptr;
    };
    const std::vector<DisketteRecord> xref = read_records(disk.path() / "XREF");
    std::string typed;
    const DisketteRecord* replacement = nullptr;
    for (std::size_t i = 0; i + 1 < xref.size() && replacement == nullptr; ++i) {
        const DisketteRecord& record = xref[i];
        if (find(data1, record.texts.at(0)) || find(data8, record.texts.at(0))) continue;
        if (find(data8, record.texts.at(1))) continue;
        replacement = find(data1, record.texts.at(1));
        typed = record.texts.at(0);
    }
    ASSERT_NE(replacement, nullptr) << "no cross reference to DATA1 in XREF";

    PtyProgram p(disk.path() / "dynavolt_guide", disk.options());
    ASSERT_TRUE(p.wait_for_text("D Y N A V O L T   M E N U")) << p.screen_text();
    EXPECT_EQ(p.cell(1, 1).ch, U'\u2554');
    EXPECT_GT(p.cell(1, 1).bg.b, p.cell(1, 1).bg.r);  // the box stands on blue
    EXPECT_EQ(p.row_text(14), std::string(17, ' ') + "--->" + std::string(7, ' ') + "LOOK UP BY PART NUMBER");

    // The quad array, typed in small letters with a blank inside.
    const std::string& quad_number = quad->texts[0];
    std::string lower;
    for (char c : quad_number) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    lower.insert(2, " ");
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Please type in the specific part number you wish to examine"))
        << p.screen_text();
    p.type(lower);
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Type any key to return to DYNAVOLT menu.")) << p.screen_text();
    const std::vector<float>& q = quad->numbers;
    EXPECT_TRUE(p.row_text(2).starts_with("\u2551 QUAD ARRAYS...")) << p.screen_text();
    EXPECT_EQ(p.row_text(9), "              Here is the data for part number " + quad_number + ":");
    EXPECT_EQ(p.row_text(11), "                 Package Type--------> " + utf8_package(q[0]));
    EXPECT_EQ(p.row_text(12), sheet_row("BVDSS--------------->", q[1], "Volts"));
    EXPECT_EQ(p.row_text(13), sheet_row("ID (max) [N Chan]--->", q[2], "Amps"));
    EXPECT_EQ(p.row_text(14), sheet_row("RDS (on) [N Chan]--->", q[3], "Ohms"));
    EXPECT_EQ(p.row_text(15), sheet_row("ID (max) [P Chan]--->", q[4], "Amps"));
    EXPECT_EQ(p.row_text(16), sheet_row("RDS (on) [P Chan]--->", q[5], "Ohms"));
    EXPECT_EQ(p.row_text(17), page_row("Databook Page------->", q[6], q[7], "SUPPLEMENTAL DATA SHEET"));
    EXPECT_EQ(p.row_text(22), "Type any key to return to DYNAVOLT menu.");

    // Back to the menu, and a number that only the cross reference knows.
    p.type(test_support::keys::space);
    ASSERT_TRUE(p.wait_for_text("D Y N A V O L T   M E N U")) << p.screen_text();
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Please type in the specific part number you wish to examine"))
        << p.screen_text();
    p.type(typed);
    p.type(test_support::keys::enter);
    const std::string& part = replacement->texts[0];
    ASSERT_TRUE(p.wait_for_text("Here is the data for part number " + part + ":")) << p.screen_text();
    ASSERT_TRUE(p.wait_for_text("Type any key to return to DYNAVOLT menu.")) << p.screen_text();
    const std::vector<float>& d = replacement->numbers;
    EXPECT_EQ(p.row_text(9), "              Here is the data for part number " + part + ":")
        << p.screen_text();
    EXPECT_EQ(p.row_text(11), "                 Package Type----------> " + utf8_package(d[0]));
    EXPECT_EQ(p.row_text(12), sheet_row("BVDSS----------------->", d[1], "Volts"));
    EXPECT_EQ(p.row_text(13), sheet_row("PD (max)-------------->", d[2], "Watts"));
    EXPECT_EQ(p.row_text(14), sheet_row("ID (max)-------------->", d[3], "Amps"));
    EXPECT_EQ(p.row_text(15), sheet_row("RDS (on)-------------->", d[4], "Ohms"));
    EXPECT_EQ(p.row_text(16), page_row("Databook page--------->", d[5], d[6], " SUPPLEMENTAL DATA SHEET"));
    EXPECT_FALSE(p.screen_contains("Approximate"));

    // ESC on the DYNAVOLT MENU runs the main menu program in the guide's place.
    p.type(test_support::keys::space);
    ASSERT_TRUE(p.wait_for_text("D Y N A V O L T   M E N U")) << p.screen_text();
    p.settle();
    p.type(test_support::keys::escape);
    ASSERT_TRUE(p.wait_for_text("M A I N   M E N U")) << p.screen_text();
}

}  // namespace
