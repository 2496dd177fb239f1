// The modern key style (DATALITH_KEYS=modern) on a real terminal, and the
// same keys in the faithful style, which must do exactly what they always
// did: the list keys and the mouse on the menus and lists, type-ahead, the
// title picture ended by a key, part-number completion, ESC out of the
// dialogue's number prompts, the screen written to SCREENnn.TXT, and the
// mouse reports switched off again however a program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "diskette_copy.hpp"
#include "fet_guide/tables.hpp"
#include "pty_harness.hpp"
#include "terminal_snapshot.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = test_support::keys;
using test_support::DisketteCopy;
using test_support::PtyProgram;
using test_support::snapshot;
using test_support::Snapshot;
using namespace std::chrono_literals;

constexpr std::string_view page_up = "\x1b[5~";
constexpr std::string_view page_down = "\x1b[6~";
constexpr std::string_view f12 = "\x1b[24~";
constexpr std::string_view ctrl_p = "\x10";
constexpr std::string_view tab = "\t";
constexpr std::string_view mouse_on = "\x1b[?1000h";
constexpr std::string_view mouse_off = "\x1b[?1000l";
constexpr const char* main_menu_title = "M A I N   M E N U";
constexpr const char* fet_menu_title = "F E T   M E N U";
constexpr int main_marker_column = 18;

test_support::PtyOptions with_keys(const DisketteCopy& disk, std::string_view style) {
    test_support::PtyOptions options = disk.options();
    options.env.emplace_back("DATALITH_KEYS", std::string(style));
    return options;
}

/// A press and release of the left button on a terminal cell (SGR reports).
std::string click(int row, int column) {
    const std::string cell = std::to_string(column) + ";" + std::to_string(row);
    return "\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m";
}

bool marker_on(const PtyProgram& p, int row, int column) {
    return (p.row_text(row) + std::string(80, ' ')).substr(static_cast<std::size_t>(column - 1), 4) == "--->";
}

::testing::AssertionResult key_to(PtyProgram& p, std::string_view key, int row, int column) {
    p.type(key);
    if (p.wait_until([&] { return marker_on(p, row, column); })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "marker not on row " << row << "\n" << p.screen_text();
}

/// Whether the terminal was last told to report the mouse.
bool mouse_reporting(const std::string& output) {
    const std::size_t on = output.rfind(mouse_on);
    const std::size_t off = output.rfind(mouse_off);
    return on != std::string::npos && (off == std::string::npos || off < on);
}

/// The MAIN MENU with the marker on each of its rows (14, 15, 17), as
/// SPACE draws it in the faithful style.
std::map<int, Snapshot> main_menu_by_space(const DisketteCopy& disk) {
    PtyProgram p(disk.path() / "menu", disk.options());
    std::map<int, Snapshot> screens;
    EXPECT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    for (int row : {15, 17}) {
        p.settle();
        screens[row == 15 ? 14 : 15] = snapshot(p);
        EXPECT_TRUE(test_support::space_to(p, row, main_marker_column));
    }
    p.settle();
    screens[17] = snapshot(p);
    return screens;
}

TEST(ModernKeysE2E, ListKeysMoveTheMarkerAsSpaceWouldDraw) {
    const DisketteCopy disk({"menu"});
    ASSERT_TRUE(disk.programs_built());
    std::map<int, Snapshot> as_space_draws = main_menu_by_space(disk);

    PtyProgram p(disk.path() / "menu", with_keys(disk, "modern"));
    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    struct Step {
        std::string_view key;
        int row;
    };
    // Rows 14, 15 and 17: wrap-around both ways, first and last.
    const Step steps[] = {
        {keys::down, 15}, {keys::down, 17}, {keys::down, 14}, {keys::up, 17},  {"k", 15},      {"j", 17},
        {keys::home, 14}, {keys::end, 17},  {page_up, 14},    {page_down, 17}, {keys::up, 15}, {"k", 14},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(key_to(p, step.key, step.row, main_marker_column));
        p.settle();
        EXPECT_TRUE(snapshot(p) == as_space_draws[step.row]) << "marker on row " << step.row << "\n"
                                                             << p.screen_text();
    }
    // A click marks an item, a click beside the items does nothing, a
    // second click on the marked item selects it: LEAVE THE DATALITH.
    EXPECT_TRUE(mouse_reporting(p.output()));
    ASSERT_TRUE(key_to(p, click(15, 30), 15, main_marker_column));
    p.type(click(16, 30));
    p.type(click(15, 75));
    p.settle();
    EXPECT_TRUE(marker_on(p, 15, main_marker_column)) << p.screen_text();
    ASSERT_TRUE(key_to(p, click(17, 35), 17, main_marker_column));
    p.type(click(17, 35));
    EXPECT_EQ(p.wait_exit(), 0);
    EXPECT_FALSE(mouse_reporting(p.output()));
    EXPECT_EQ(p.stty(), p.stty_at_start());
}

TEST(ModernKeysE2E, FaithfulStyleIgnoresTheModernKeys) {
    const DisketteCopy disk({"menu"});
    ASSERT_TRUE(disk.programs_built());
    for (std::string_view style : {"", "classic", "MODERN"}) {
        SCOPED_TRACE("DATALITH_KEYS=" + std::string(style));
        PtyProgram p(disk.path() / "menu", with_keys(disk, style));
        ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
        p.settle();
        const Snapshot before = snapshot(p);
        for (std::string_view key : {keys::down, keys::up, std::string_view("j"), std::string_view("k"),
                                     keys::home, keys::end, page_up, page_down, f12, ctrl_p, tab}) {
            p.type(key);
            p.settle();
            EXPECT_TRUE(snapshot(p) == before) << p.screen_text();
        }
        const std::string clicked = click(15, 30);
        p.type(clicked);
        p.settle();
        EXPECT_TRUE(snapshot(p) == before) << p.screen_text();
        EXPECT_EQ(p.output().find(mouse_on), std::string::npos);
        EXPECT_FALSE(fs::exists(disk.path() / "SCREEN01.TXT"));
        ASSERT_TRUE(test_support::space_to(p, 15, main_marker_column));
        p.send_signal(SIGTERM);
        EXPECT_EQ(p.wait_exit(), 128 + SIGTERM);
    }
}

TEST(ModernKeysE2E, KeysTypedAheadAreKeptOnlyInTheModernStyle) {
    const DisketteCopy disk({"menu"});
    ASSERT_TRUE(disk.programs_built());
    {
        // SPACE SPACE ENTER in one burst: the third item, LEAVE THE DATALITH.
        PtyProgram p(disk.path() / "menu", with_keys(disk, "modern"));
        ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
        p.settle();
        p.type("  \r");
        EXPECT_EQ(p.wait_exit(), 0);
    }
    {
        // The faithful key wait discards what was typed before its screen:
        // the marker moves once.
        PtyProgram p(disk.path() / "menu", disk.options());
        ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
        p.settle();
        p.type("  \r");
        ASSERT_TRUE(p.wait_until([&] { return marker_on(p, 15, main_marker_column); })) << p.screen_text();
        p.settle(500ms);
        EXPECT_TRUE(p.running());
        EXPECT_TRUE(marker_on(p, 15, main_marker_column)) << p.screen_text();
    }
}

TEST(ModernKeysE2E, AKeyEndsTheTitlePictureOnlyInTheModernStyleAndIsNotPassedOn) {
    constexpr const char* half_block = "\u2580";  // the graphics screen's cells
    struct Case {
        std::string_view style;
        std::chrono::milliseconds at_least;
        std::chrono::milliseconds below;
    };
    const Case cases[] = {
        {"modern", 0ms, 3500ms},
        {"", 3500ms, 15000ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("DATALITH_KEYS=" + std::string(c.style));
        const DisketteCopy disk({"welcome", "menu"});
        ASSERT_TRUE(disk.programs_built());
        PtyProgram p(disk.path() / "welcome", with_keys(disk, c.style));
        ASSERT_TRUE(p.wait_for_text(half_block)) << p.screen_text();
        const auto shown = std::chrono::steady_clock::now();
        p.type(keys::space);
        ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
        const auto lasted = std::chrono::steady_clock::now() - shown;
        EXPECT_GE(lasted, c.at_least);
        EXPECT_LT(lasted, c.below);
        p.settle();
        EXPECT_TRUE(marker_on(p, 14, main_marker_column)) << p.screen_text();
        p.send_signal(SIGTERM);
        EXPECT_EQ(p.wait_exit(), 128 + SIGTERM);
    }
}

/// The part numbers a TAB may offer in the FET guide: those of the data
/// files, and every text of the cross reference (a superset of what it
/// compares).
struct FetPartNumbers {
    std::vector<std::string> in_data_files;
    std::set<std::string> all;

    explicit FetPartNumbers(const fs::path& dir) {
        for (int a = 1; a <= fet_guide::application_count; ++a) {
            const auto& file = fet_guide::data_files[static_cast<std::size_t>(a)];
            for (const auto& record : test_support::read_records(dir / std::string(file.name))) {
                in_data_files.push_back(record.part());
                all.insert(record.part());
            }
        }
        for (const auto& record : test_support::read_records(dir / "CHECK"))
            for (const std::string& text : record.texts) all.insert(text);
    }

    [[nodiscard]] std::vector<std::string> starting_with(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& name : all)
            if (name.starts_with(prefix)) found.push_back(name);
        return found;
    }
};

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int row_with(const PtyProgram& p, std::string_view text) {
    for (int row = 1; row <= 25; ++row)
        if (p.row_text(row).find(text) != std::string::npos) return row;
    return 0;
}

TEST(ModernKeysE2E, TabCompletesPartNumbersFromTheGuidesFiles) {
    const DisketteCopy disk({"fet_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    const FetPartNumbers names(disk.path());
    // A part number that a short prefix names alone, and a prefix that a
    // few data-file part numbers share.
    std::string unique_name;
    std::string unique_prefix;
    std::string shared_prefix;
    for (const std::string& name : names.in_data_files) {
        for (std::size_t length = 2; length < name.size(); ++length) {
            const std::string prefix = name.substr(0, length);
            const std::size_t count = names.starting_with(prefix).size();
            if (unique_prefix.empty() && count == 1) {
                unique_name = name;
                unique_prefix = prefix;
            }
            if (shared_prefix.empty() && count >= 2 && count <= 8) shared_prefix = prefix;
        }
    }
    ASSERT_FALSE(unique_prefix.empty());
    ASSERT_FALSE(shared_prefix.empty());
    const std::string prompt_text = "Please type in the specific part number you wish to examine";

    PtyProgram p(disk.path() / "fet_guide", with_keys(disk, "modern"));
    ASSERT_TRUE(p.wait_for_text(fet_menu_title)) << p.screen_text();
    p.type(keys::enter);
    ASSERT_TRUE(p.wait_for_text(prompt_text)) << p.screen_text();

    // Several candidates: TAB fills what they share, a second TAB lists
    // them below; the next keys put the rows back as they were.
    p.type(lower(shared_prefix));
    p.type(tab);
    p.settle();
    const int prompt_row = row_with(p, prompt_text);
    ASSERT_GT(prompt_row, 0);
    const Snapshot filled = snapshot(p);
    const std::string prompt_line = p.row_text(prompt_row);
    p.type(tab);
    const std::vector<std::string> candidates = names.starting_with(shared_prefix);
    for (const std::string& name : candidates) {
        if (std::find(names.in_data_files.begin(), names.in_data_files.end(), name) ==
            names.in_data_files.end())
            continue;
        EXPECT_TRUE(p.wait_until([&] { return row_with(p, name) > prompt_row; })) << name << "\n"
                                                                                  << p.screen_text();
    }
    EXPECT_EQ(p.row_text(prompt_row), prompt_line);
    p.type("x");
    p.type(keys::backspace);
    p.settle();
    EXPECT_TRUE(snapshot(p) == filled) << p.screen_text();

    // One candidate: the field filled as if typed; ENTER looks it up.
    for (std::size_t i = 0; i < 12; ++i) p.type(keys::backspace);
    p.type(lower(unique_prefix));
    p.type(tab);
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(prompt_row).ends_with(unique_name); }))
        << p.screen_text();
    p.type(keys::enter);
    EXPECT_TRUE(p.wait_for_text("Here is the data for part number " + unique_name + ":")) << p.screen_text();

    // The faithful style: TAB changes nothing.
    PtyProgram faithful(disk.path() / "fet_guide", disk.options());
    ASSERT_TRUE(faithful.wait_for_text(fet_menu_title)) << faithful.screen_text();
    faithful.type(keys::enter);
    ASSERT_TRUE(faithful.wait_for_text(prompt_text)) << faithful.screen_text();
    faithful.type(lower(unique_prefix));
    faithful.settle();
    const Snapshot typed = snapshot(faithful);
    faithful.type(tab);
    faithful.type(tab);
    faithful.settle();
    EXPECT_TRUE(snapshot(faithful) == typed) << faithful.screen_text();
}

const std::string dynavolt_categories = "Choose the technology which BEST fits your needs.";

/// From the DYNAVOLT MENU to the first limit question of the third
/// category's first parameter, the marker moved by `move`.
::testing::AssertionResult to_bvdss_question(PtyProgram& p, std::string_view move) {
    if (!p.wait_for_text("D Y N A V O L T   M E N U"))
        return ::testing::AssertionFailure() << p.screen_text();
    if (auto moved = key_to(p, move, 15, 18); !moved) return moved;
    p.type(keys::enter);
    if (!p.wait_for_text(dynavolt_categories)) return ::testing::AssertionFailure() << p.screen_text();
    for (int row : {15, 16})
        if (auto moved = key_to(p, move, row, 18); !moved) return moved;
    p.type(keys::enter);
    if (!p.wait_for_text("Choose the parameter of HIGHEST importance."))
        return ::testing::AssertionFailure() << p.screen_text();
    p.type(keys::enter);
    if (!p.wait_for_text("What is the UPPER limit for BVDSS in Volts?"))
        return ::testing::AssertionFailure() << p.screen_text();
    return ::testing::AssertionSuccess();
}

TEST(ModernKeysE2E, EscAtALimitOrPackagePromptReturnsToTheList) {
    const DisketteCopy disk({"fet_guide", "dynavolt_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    constexpr int column = 25;  // the parameter lists' marker
    const std::string applications = "Choose the application which BEST fits your needs.";
    {
        PtyProgram p(disk.path() / "fet_guide", with_keys(disk, "modern"));
        ASSERT_TRUE(p.wait_for_text(fet_menu_title)) << p.screen_text();
        ASSERT_TRUE(key_to(p, keys::down, 15, 18));
        p.type(keys::enter);
        ASSERT_TRUE(p.wait_for_text(applications)) << p.screen_text();
        p.type(keys::enter);  // AMPLIFIER
        ASSERT_TRUE(p.wait_for_text("importance to your application.")) << p.screen_text();
        ASSERT_TRUE(key_to(p, "j", 15, column));
        ASSERT_TRUE(key_to(p, "j", 16, column));
        p.type(keys::enter);  // Gain
        ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Gain in micro mhos?")) << p.screen_text();
        p.type("999\r2000\r");
        ASSERT_TRUE(p.wait_for_text("Choose the parameter of SECOND importance to your application."))
            << p.screen_text();
        // The second list never rests on the first choice, whichever way the marker goes.
        ASSERT_TRUE(key_to(p, keys::down, 15, column));
        ASSERT_TRUE(key_to(p, keys::down, 17, column));
        ASSERT_TRUE(key_to(p, keys::up, 15, column));
        p.type(keys::enter);  // Noise
        ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Noise in nanovolts/Hz?")) << p.screen_text();
        p.type("\r\r");
        ASSERT_TRUE(p.wait_for_text("At prompt, please enter package code  (number)")) << p.screen_text();
        p.type("7");
        p.type(keys::escape);
        ASSERT_TRUE(p.wait_for_text(applications)) << p.screen_text();
        // And from a limit question.
        p.type(keys::enter);
        ASSERT_TRUE(p.wait_for_text("importance to your application.")) << p.screen_text();
        p.type(keys::enter);
        ASSERT_TRUE(p.wait_for_text("What is the ")) << p.screen_text();
        p.type("12");
        p.type(keys::escape);
        ASSERT_TRUE(p.wait_for_text(applications)) << p.screen_text();
    }
    {
        PtyProgram p(disk.path() / "dynavolt_guide", with_keys(disk, "modern"));
        ASSERT_TRUE(to_bvdss_question(p, keys::down));
        p.type("\r-9");
        p.type(keys::escape);
        ASSERT_TRUE(p.wait_for_text(dynavolt_categories)) << p.screen_text();
    }
    {
        // The faithful style: ESC empties the line and the question stays.
        PtyProgram p(disk.path() / "dynavolt_guide", disk.options());
        ASSERT_TRUE(to_bvdss_question(p, keys::space));
        p.type("-9");
        ASSERT_TRUE(p.wait_for_text("? -9")) << p.screen_text();
        p.type(keys::escape);
        ASSERT_TRUE(p.wait_until([&] { return !p.screen_contains("? -9"); })) << p.screen_text();
        p.settle();
        EXPECT_TRUE(p.screen_contains("What is the UPPER limit for BVDSS in Volts?")) << p.screen_text();
        p.type("9999\r");
        EXPECT_TRUE(p.wait_for_text("What is the LOWER limit for BVDSS in Volts?")) << p.screen_text();
    }
}

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ModernKeysE2E, F12AndCtrlPWriteTheScreenToNewFiles) {
    const DisketteCopy disk({"fet_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    // A file of the second name, in small letters, is never replaced.
    disk.dir.write("screen02.txt", "kept");
    PtyProgram p(disk.path() / "fet_guide", with_keys(disk, "modern"));
    ASSERT_TRUE(p.wait_for_text(fet_menu_title)) << p.screen_text();
    p.settle();
    const Snapshot menu = snapshot(p);
    const std::string last_row = p.row_text(25);
    const auto pressed = std::chrono::steady_clock::now();
    p.type(f12);
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(25).starts_with("Screen written to SCREEN01.TXT"); }))
        << p.screen_text();
    ASSERT_TRUE(p.wait_until([&] { return snapshot(p) == menu; }, 10000ms)) << p.screen_text();
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, 1900ms);

    // 25 lines of UTF-8 text: the screen as it stood.
    const std::string written = file_text(disk.path() / "SCREEN01.TXT");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 25);
    std::istringstream lines(written);
    std::string line;
    for (int row = 1; row <= 25 && std::getline(lines, line); ++row) {
        std::string shown = p.row_text(row);
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        EXPECT_EQ(line, shown) << "row " << row;
    }
    EXPECT_NE(written.find("\u2550"), std::string::npos);  // the banner's box in its own characters

    // Ctrl-P: the next free name; a key ends the notice and is kept.
    p.type(ctrl_p);
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(25).starts_with("Screen written to SCREEN03.TXT"); }))
        << p.screen_text();
    ASSERT_TRUE(key_to(p, keys::down, 15, 18));
    EXPECT_EQ(p.row_text(25), last_row) << p.screen_text();
    EXPECT_EQ(file_text(disk.path() / "screen02.txt"), "kept");
    EXPECT_TRUE(fs::exists(disk.path() / "SCREEN03.TXT"));
    for (const auto& entry : fs::directory_iterator(disk.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST(ModernKeysE2E, MouseReportsAreOffAfterEveryEnding) {
    struct Ending {
        const char* name;
        const char* program;
        void (*end)(PtyProgram&);
        int status;
    };
    const Ending endings[] = {
        {"LEAVE THE DATALITH", "menu",
         [](PtyProgram& p) {
             p.type(keys::end);
             p.type(keys::enter);
         },
         0},
        {"the break key", "menu", [](PtyProgram& p) { p.type(keys::ctrl_c); }, 128 + SIGINT},
        {"SIGTERM", "menu", [](PtyProgram& p) { p.send_signal(SIGTERM); }, 128 + SIGTERM},
        {"SIGHUP", "menu", [](PtyProgram& p) { p.send_signal(SIGHUP); }, 128 + SIGHUP},
        {"a crash", "menu", [](PtyProgram& p) { p.send_signal(SIGSEGV); }, 128 + SIGSEGV},
        {"a fatal error", "fet_guide",
         [](PtyProgram& p) {
             p.type(keys::enter);
             p.type("2n4391\r");
         },
         1},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const DisketteCopy disk({"fet_guide", "menu"});
        ASSERT_TRUE(disk.programs_built());
        // The fatal error: the first data file of the look-up is missing.
        if (std::string_view(ending.program) == "fet_guide")
            fs::remove(disk.path() / std::string(fet_guide::data_files[1].name));
        PtyProgram p(disk.path() / ending.program, with_keys(disk, "modern"));
        ASSERT_TRUE(p.wait_for_text("M E N U")) << p.screen_text();
        p.settle();
        EXPECT_TRUE(mouse_reporting(p.output()));
        ending.end(p);
        EXPECT_EQ(p.wait_exit(), ending.status) << p.screen_text();
        EXPECT_FALSE(mouse_reporting(p.output()));
        EXPECT_EQ(p.stty(), p.stty_at_start());
    }
}

TEST(ModernKeysE2E, MouseReportsAreOffWhileAnotherProgramRuns) {
    // The guide's place taken by a program that only says so and waits:
    // under the guide's own name (the picture is handed over), and as
    // FET_GUIDE.EXE, a program not of the data book (the terminal wholly given back).
    for (const char* name : {"fet_guide", "fet_guide.exe"}) {
        SCOPED_TRACE(name);
        const DisketteCopy disk({"menu"});
        ASSERT_TRUE(disk.programs_built());
        disk.dir.write(name, "#!/bin/sh\nprintf 'HANDED OVER'\nsleep 30\n");
        fs::permissions(disk.path() / name, fs::perms::owner_all);
        PtyProgram p(disk.path() / "menu", with_keys(disk, "modern"));
        ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
        p.settle();
        p.type(keys::enter);
        ASSERT_TRUE(p.wait_for_text("HANDED OVER")) << p.screen_text();
        const std::string before = p.output().substr(0, p.output().find("HANDED OVER"));
        EXPECT_NE(before.find(mouse_on), std::string::npos);
        EXPECT_FALSE(mouse_reporting(before));
        p.send_signal(SIGTERM);
        EXPECT_TRUE(p.wait_exit().has_value());
    }
}

}  // namespace
