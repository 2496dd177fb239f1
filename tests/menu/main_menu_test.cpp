// The MAIN MENU: its screen, its keys, and the programs it hands over to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "guide_common/palette.hpp"
#include "guide_run.hpp"
#include "menu/main_menu.hpp"
#include "screen_check.hpp"

namespace {

using test_support::has_text;

// Runs the menu without a terminal and checks what it draws and which program it picks. Each test
// builds a MenuRun, queues its keys, calls run() and then looks at the result and at the screen
// left behind. The keys have to be queued first, since nothing adds any during the run. Those
// given to type_ahead count as pressed before the menu is shown and are dropped, while those from
// type and the press functions are read by it.
constexpr std::string_view colour_config = "-1 \r\n\x1A";

/// The menu run headlessly; run() gives the program handed over to, or
/// "returned" when the menu left the system.
struct MenuRun : test_support::GuideRun {
    // The given text becomes config.zvk in the run's own directory, from which the menu takes its
    // palette. Without an argument the run is in colour.
    explicit MenuRun(std::string_view config = colour_config) : GuideRun(menu::run, "menu", config) {}
};


TEST(MainMenu, ScreenInTheGuidesLook) {
    MenuRun m;
    m.services.press_escape();
    EXPECT_EQ(m.run(), "returned");
    const console::Screen& s = m.screen();
    // The same flag as in the default configuration, so the expected colours come from the palette
    // and not from fixed numbers.
    const auto p = guide_common::palette_from_flag(-1);

    // Banner box on red, help lines, the title, the items with the marker on the first.
    EXPECT_EQ(s.cell(1, 1).ch, 201);
    // In code page 437 this is the lower right corner of a double-line box; with the upper left
    // one at row 1, column 1, the box covers rows 1 to 5 across 80 columns.
    EXPECT_EQ(s.cell(5, 80).ch, 188);
    EXPECT_EQ(s.cell(3, 40).bg, p.red);
    EXPECT_TRUE(has_text(s, 2, 18, "KORVANTEL DATALITH:  The Interactive Data Book", p.bright_white, p.red));
    EXPECT_TRUE(test_support::row_is_blank(s, 6));
    EXPECT_TRUE(has_text(s, 7, 1, "Use the ", p.bright_white, p.white));
    EXPECT_TRUE(has_text(s, 7, 9, "SPACE ", p.light_blue, p.white));
    EXPECT_TRUE(has_text(s, 8, 15, "key to select a guide.", p.bright_white, p.white));
    EXPECT_TRUE(has_text(s, 9, 9, "ESCAPE ", p.light_blue, p.white));
    // "ESCAPE " has 7 characters and starts in column 9, so the rest of the line goes on in column
    // 16, in another colour.
    EXPECT_TRUE(has_text(s, 9, 16, "key to leave the DATALITH.", p.bright_white, p.white));
    EXPECT_TRUE(has_text(s, 12, 32, "M A I N   M E N U", p.black, p.white));
    EXPECT_TRUE(has_text(s, 14, 18, "--->", p.light_blue, p.white));
    EXPECT_TRUE(has_text(s, 14, 29, "SMALL-SIGNAL FET GUIDE", p.light_blue, p.white));
    // The marker's four columns must be blank beside an item that is not marked.
    EXPECT_TRUE(has_text(s, 15, 18, "    ", p.yellow, p.white));
    EXPECT_TRUE(has_text(s, 15, 27, "DYNAVOLT POWER MOSFET GUIDE", p.yellow, p.white));
    EXPECT_TRUE(test_support::row_is_blank(s, 16));
    EXPECT_TRUE(has_text(s, 17, 31, "LEAVE THE DATALITH", p.yellow, p.white));
    EXPECT_EQ(s.border(), p.white);
    EXPECT_FALSE(s.key_line());
}

struct KeyCase {
    const char* what;
    std::vector<console::Key> keys;
    const char* program;  ///< "returned" when the system is left
};

TEST(MainMenu, KeysChooseTheProgram) {
    const auto space = console::Key::normal(' ');
    const auto enter = console::Key::normal(console::key_code::enter);
    const auto escape = console::Key::normal(console::key_code::escape);
    // The marker starts on the first of three items and each SPACE moves it down one, so the third
    // SPACE brings it back to the first. In the last row ENTER still picks the first item, which
    // shows that the keys before it moved nothing.
    const KeyCase cases[] = {
        {"ENTER on the first item", {enter}, "fet_guide"},
        {"SPACE, ENTER", {space, enter}, "dynavolt_guide"},
        {"the third item leaves", {space, space, enter}, "returned"},
        {"ESC leaves", {escape}, "returned"},
        {"ESC after moving leaves", {space, escape}, "returned"},
        {"SPACE wraps to the first item", {space, space, space, enter}, "fet_guide"},
        {"letters, digits and arrows do not move the marker",
         {console::Key::normal('d'), console::Key::normal('2'),
          console::Key::extended(console::scan_code::down), enter},
         "fet_guide"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun m;
            for (const auto& key : c.keys) m.services.type(key);
        EXPECT_EQ(m.run(), c.program);
        // A menu that returned before it had read the whole sequence would leave keys behind.
        EXPECT_EQ(m.services.keys_left(), 0u);
    }
}

TEST(MainMenu, KeysTypedBeforeTheMenuIsShownAreDiscarded) {
    MenuRun m;
    m.services.type_ahead(" ");
    m.services.type_ahead(console::Key::normal(console::key_code::escape));
    m.services.press_enter();
    // Had the SPACE been read, the marker would have moved to dynavolt_guide; had the ESC been
    // read, the result would be "returned".
    EXPECT_EQ(m.run(), "fet_guide");
}

TEST(MainMenu, PaletteFromConfigOrColourWithoutAReadableOne) {
    struct Case {
        const char* what;
        const char* config;  // nullptr: no config.zvk
        float flag;
        bool directory = false;  // config.zvk is a directory: it cannot be read
    };
    // Only a readable 0 gives monochrome; where no number can be read the flag is -1, colour.
    const Case cases[] = {
        {"colour", "-1 \r\n\x1A", -1},
        {"monochrome", " 0 \r\n\x1A", 0},
        {"no config.zvk yet", nullptr, -1},
        {"an empty config.zvk", "", -1},
        {"only the end-of-file byte", "\x1A", -1},
        {"only a line end", "\r\n", -1},
        {"a directory in its place", nullptr, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A string_view must not be built from a null pointer, so a case without a file gets some
        // text here and has the file removed on the next line.
        MenuRun m(c.config != nullptr ? c.config : "");
        if (c.config == nullptr) std::filesystem::remove(m.dir.path() / "config.zvk");
        // Works only because the file of that name has just been removed, so a case with a
        // directory needs a null config too.
        if (c.directory) std::filesystem::create_directory(m.dir.path() / "config.zvk");
        m.services.press_escape();
        EXPECT_EQ(m.run(), "returned");
        const auto p = guide_common::palette_from_flag(c.flag);
        const console::Screen& s = m.screen();
        EXPECT_TRUE(has_text(s, 2, 18, "KORVANTEL DATALITH", p.bright_white, p.red));
        EXPECT_TRUE(has_text(s, 12, 32, "M A I N   M E N U", p.black, p.white));
        EXPECT_TRUE(has_text(s, 14, 18, "--->", p.light_blue, p.white));
        EXPECT_TRUE(has_text(s, 15, 27, "DYNAVOLT POWER MOSFET GUIDE", p.yellow, p.white));
    }
}

TEST(MainMenu, LeavesTheWelcomePicturesGraphicsMode) {
    MenuRun m;
    // Set before the run, so it is the menu that has to switch back to text.
    m.services.set_video_mode(console::VideoMode::graphics);
    m.services.press_escape();
    EXPECT_EQ(m.run(), "returned");
    EXPECT_EQ(m.services.video_mode(), console::VideoMode::text);
}

}  // namespace
