// The FET look-up by part number on a real terminal over the shipped
// diskette: a number that only the cross reference knows, typed in small
// letters, shown as its replacement's data sheet with the approximate mark;
// then ESC to the MAIN MENU.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "diskette_copy.hpp"
#include "fet_guide/tables.hpp"
#include "pty_harness.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;
using test_support::read_records;

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct Found {
    int application = 0;
    test_support::DisketteRecord record;
};

/// Row 14 of the FET MENU: the marker at column 18, the item from column 29.
const std::string menu_row = std::string(17, ' ') + "--->" + std::string(7, ' ') + "LOOK UP BY PART NUMBER";

TEST(FetLookupE2E, ApproximateReplacementThroughTheCrossReference) {
    const test_support::DisketteCopy disk({"fet_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    const fs::path& dir = disk.path();

    // Where the guide finds a part number directly: the first file in
    // search order, the first record.
    std::vector<std::vector<test_support::DisketteRecord>> files(fet_guide::application_count + 1);
    for (int a = 1; a <= fet_guide::application_count; ++a) {
        files[static_cast<std::size_t>(a)] =
            read_records(dir / std::string(fet_guide::data_files[static_cast<std::size_t>(a)].name));
    }
    const auto held = [&](const std::string& part) -> std::optional<Found> {
        for (int a = 1; a <= fet_guide::application_count; ++a) {
            for (const test_support::DisketteRecord& line : files[static_cast<std::size_t>(a)]) {
                if (line.texts.at(0) == part) return Found{a, line};
            }
        }
        return std::nullopt;
    };

    // A cross-referenced number in the approximate range, compared by the
    // count rule, first of its kind in CHECK, absent from the data files,
    // whose replacement the data files hold.
    std::ifstream check_file(dir / "CHECK", std::ios::binary);
    float count = 0;
    check_file >> count;
    const std::vector<test_support::DisketteRecord> check = read_records(dir / "CHECK");
    std::string typed;
    std::optional<Found> replacement;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(count) && i < check.size() && !replacement;
         ++i) {
        const std::string& cross_referenced = check[i].texts.at(1);
        const bool first = std::find(seen.begin(), seen.end(), cross_referenced) == seen.end();
        seen.push_back(cross_referenced);
        if (!first || !fet_guide::approximate_range.contains(cross_referenced) || held(cross_referenced))
            continue;
        replacement = held(check[i].texts.at(0));
        typed = cross_referenced;
    }
    ASSERT_TRUE(replacement) << "no approximate cross reference to a held part number in CHECK";
    const fet_guide::FetDataFile& file =
        fet_guide::data_files[static_cast<std::size_t>(replacement->application)];
    const std::vector<float>& numbers = replacement->record.numbers;
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(file.numbers_per_record()));

    PtyProgram p(dir / "fet_guide", disk.options());
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    EXPECT_EQ(p.cell(1, 1).ch, U'\u2554');
    EXPECT_GT(p.cell(1, 1).bg.r, p.cell(1, 1).bg.b);  // the box stands on red
    EXPECT_EQ(p.row_text(14), menu_row);

    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Please type in the specific part number you wish to examine"))
        << p.screen_text();
    std::string lower;
    for (char c : typed) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    p.type(lower.substr(0, 1) + " " + lower.substr(1));
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Type any key to return to FET menu.")) << p.screen_text();

    const std::string& part = replacement->record.texts[0];
    EXPECT_TRUE(p.row_text(2).find(std::string(
                    fet_guide::application_banner_texts[static_cast<std::size_t>(replacement->application)]
                        .rows[0][1]
                        .text)) != std::string::npos)
        << p.screen_text();
    // The mark follows on row 9 when it fits there; it ends in column 80 for
    // a part number of 6 characters, whose line end then leaves row 10
    // empty; from 7 characters on it starts row 10. Either way the rows below
    // move down one further row after 6 characters.
    const std::string heading = "              Here is the data for part number " + part + ":";
    const std::string mark = " (Approximate Replacement)";
    int package_row = 12;
    if (part.size() <= 6) {
        EXPECT_EQ(p.row_text(9), heading + mark) << p.screen_text();
        if (part.size() == 6) package_row = 13;
    } else {
        EXPECT_EQ(p.row_text(9), heading) << p.screen_text();
        EXPECT_EQ(p.row_text(10), mark);
        package_row = 13;
    }
    EXPECT_EQ(p.row_text(package_row - 1), "");
    EXPECT_EQ(p.row_text(package_row),
              trimmed("                 Package Type----------> " +
                      std::string(fet_guide::package_names.at(static_cast<std::size_t>(numbers[0])))));
    for (int k = 1; k <= file.parameter_count; ++k) {
        EXPECT_EQ(p.row_text(package_row + k),
                  std::string(17, ' ') + std::string(file.labels[static_cast<std::size_t>(k)]) +
                      console::format_number(numbers[static_cast<std::size_t>(k)]) +
                      std::string(file.units[static_cast<std::size_t>(k)]))
            << "parameter " << k << "\n"
            << p.screen_text();
    }
    const float section = numbers[static_cast<std::size_t>(file.section_position())];
    const std::string page =
        section > 0 ? console::format_number(section) + "-" +
                          console::format_number(numbers[static_cast<std::size_t>(file.page_position())])
                    : std::string("SUPPLEMENTAL DATA SHEET");
    EXPECT_EQ(p.row_text(package_row + 1 + file.parameter_count),
              trimmed("                 Databook Page--------->" + page));
    EXPECT_EQ(p.row_text(22), "Type any key to return to FET menu.");

    // Any key back to the FET MENU, then ESC runs the main menu program.
    p.type("x");
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    p.settle();
    EXPECT_EQ(p.row_text(14), menu_row);
    p.type(test_support::keys::escape);
    ASSERT_TRUE(p.wait_for_text("M A I N   M E N U")) << p.screen_text();
}

// The prompt's editor on a terminal whose entry has cursor styles (the
// harness's xterm-256color): it overtypes with the PC's underline cursor,
// INS gives the block and inserting, the next line starts overtyping again,
// and the terminal's own cursor comes back when the program ends.
TEST(FetLookupE2E, ThePromptOvertypesAndInsShowsTheBlockCursor) {
    const test_support::DisketteCopy disk({"fet_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    const std::string underline = "\x1b[3 q";
    const std::string block = "\x1b[1 q";
    const std::string terminal_own = "\x1b[2 q";  // Se of xterm-256color
    const std::string insert_key = "\x1b[2~";
    const std::string prompt = "Please type in the specific part number you wish to examine";

    PtyProgram p(disk.path() / "fet_guide", disk.options());
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text(prompt)) << p.screen_text();
    p.type("0123");
    p.type(test_support::keys::backspace);
    p.type(test_support::keys::left);
    p.type(test_support::keys::left);
    p.type("Q");
    ASSERT_TRUE(p.wait_for_text(prompt + "  " + "0Q2")) << p.screen_text();
    p.settle();
    EXPECT_NE(p.output().find(underline), std::string::npos);
    EXPECT_EQ(p.output().find(block), std::string::npos);

    p.type(insert_key);
    ASSERT_TRUE(p.wait_until([&] { return p.output().find(block) != std::string::npos; }));
    p.type("Z");
    ASSERT_TRUE(p.wait_for_text(prompt + "  " + "0QZ2")) << p.screen_text();
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("Type any key to continue")) << p.screen_text();
    p.settle();
    EXPECT_NE(p.output().find(underline, p.output().rfind(block)), std::string::npos);

    // The next line starts overtyping.
    p.type("x");
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text(prompt)) << p.screen_text();
    p.type("abc");
    p.type(test_support::keys::left);
    p.type(test_support::keys::left);
    p.type("X");
    ASSERT_TRUE(p.wait_for_text(prompt + "  " + "aXc")) << p.screen_text();

    p.send_signal(SIGTERM);
    EXPECT_EQ(p.wait_exit(), 128 + SIGTERM);
    EXPECT_NE(p.output().find(terminal_own, p.output().rfind(underline)), std::string::npos);
}

}  // namespace
