// The two guides as the tests run them: what a test needs to know of each
// (its program, its menu, its banner, a part its data files hold), the one
// fixture that runs either headlessly, and the checks of a guide menu.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dynavolt_guide/characteristic_tables.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/tables.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/search_screen.hpp"
#include "guide_run.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace test_support {

/// An item of a guide menu: where it stands and what it says.
struct MenuItem {
    int row;
    int column;
    std::string_view text;
};

/// Information pages that one menu item shows, one after the other.
template <typename State, typename ScreenId>
struct PageSet {
    const char* name;
    ScreenId (*show)(State&);
    int pages;
    int menu_item;
    std::string_view last_prompt;  ///< from column 1 of `last_prompt_row`
    int last_prompt_row;
};

/// Where a text stands and in which colours.
struct PlacedText {
    int row;
    int column;
    std::string_view text;
    int foreground;
    int background;
};

struct Fet {
    static constexpr std::string_view program = "fet_guide";
    static void run(console::Console& console) { fet_guide::run(console); }
    /// The guide's state, its screens and the screen of its menu.
    using State = fet_guide::FetGuide;
    using ScreenId = fet_guide::ScreenId;
    static constexpr const auto& screens = fet_guide::program;
    static constexpr ScreenId menu_screen = ScreenId::fet_menu;
    static constexpr std::string_view menu_name = "FET MENU";
    static constexpr std::string_view menu_title = "F E T   M E N U";
    static constexpr int menu_title_column = 32;
    static constexpr std::array<MenuItem, 5> menu_items = {{{14, 29, "LOOK UP BY PART NUMBER"},
                                                            {15, 27, "LOOK UP BY CHARACTERISTICS"},
                                                            {17, 34, "INSTRUCTIONS"},
                                                            {18, 27, "MANUFACTURING CAPABILITIES"},
                                                            {19, 30, "FEATURED NEW PRODUCTS"}}};
    /// The general banner's first line.
    static constexpr PlacedText banner{2, 27, "KORVANTEL:  The Source for FETs", colours::bright_white,
                                       colours::red};
    /// The first list of the look-up by characteristics: its length and
    /// the column of its marker.
    static constexpr int first_list_length = fet_guide::application_count;
    static constexpr int first_list_marker_column = 25;
    /// The most devices a characteristic search keeps, the line that says
    /// more passed, and how the search is set up for a file of records of
    /// `numbers` numbers.
    static constexpr int match_limit = 12;
    static constexpr std::string_view more_than_limit_line = "...More than 12 Korvantel parts meet your needs.";
    static guide_common::SearchSettings search_settings(int numbers, bool ordered) {
        return {numbers, fet_guide::match_limit, fet_guide::more_than_limit_text, ordered};
    }
    /// The part number `write_data` puts in `part_file`.
    static constexpr std::string_view part = "2N4416";
    static constexpr std::string_view part_file = "DATAMP";
    /// Data files for a look-up: `part` in the first file searched, the other
    /// files empty.
    static void write_data(TempDir& dir) {
        for (int a = 1; a <= fet_guide::application_count; ++a) {
            dir.write(fet_guide::data_files[static_cast<std::size_t>(a)].name, "0\r\n");
        }
        dir.write("DATAMP", "1\r\n\"2N4416\",5,-.1,6,4500,15,5,34,1.25\r\n");
        dir.write("CHECK", "2\r\n\"NOTHING\",\"NOWHERE\"\r\n");
    }
    /// The information pages, by the menu items that show them.
    static std::vector<PageSet<State, ScreenId>> page_sets() {
        return {{"instructions", fet_guide::instructions_page, 1, 3, "Type any key to return to FET menu.", 24},
                {"manufacturing capabilities", fet_guide::manufacturing_capabilities_page, 1, 4,
                 "Type any key to return to the FET menu", 23},
                {"new product plans", fet_guide::new_products_pages, 2, 5,
                 "Type any key to return to the FET menu", 23}};
    }
};

struct Dynavolt {
    static constexpr std::string_view program = "dynavolt_guide";
    static void run(console::Console& console) { dynavolt_guide::run(console); }
    using State = dynavolt_guide::DynavoltGuide;
    using ScreenId = dynavolt_guide::ScreenId;
    static constexpr const auto& screens = dynavolt_guide::program;
    static constexpr ScreenId menu_screen = ScreenId::dynavolt_menu;
    static constexpr std::string_view menu_name = "DYNAVOLT MENU";
    static constexpr std::string_view menu_title = "D Y N A V O L T   M E N U";
    static constexpr int menu_title_column = 28;
    static constexpr std::array<MenuItem, 4> menu_items = {{{14, 29, "LOOK UP BY PART NUMBER"},
                                                            {15, 27, "LOOK UP BY CHARACTERISTICS"},
                                                            {17, 34, "INSTRUCTIONS"},
                                                            {18, 30, "FEATURED NEW PRODUCTS"}}};
    static constexpr PlacedText banner{2, 3, "DYNAVOLT offers the broadest", colours::bright_white,
                                       colours::blue};
    static constexpr int first_list_length = dynavolt_guide::category_count;
    static constexpr int first_list_marker_column = 18;
    static constexpr int match_limit = 15;
    static constexpr std::string_view more_than_limit_line = "...More than 15 Korvantel parts meet your needs.";
    static guide_common::SearchSettings search_settings(int numbers, bool ordered) {
        return {numbers, dynavolt_guide::match_limit, dynavolt_guide::more_than_limit_text, ordered};
    }
    static constexpr std::string_view part = "DV450";
    static constexpr std::string_view part_file = "DATA1";
    static void write_data(TempDir& dir) {
        dir.write("DATA8", "0\r\n");
        dir.write("DATA1", "1\r\nDV450,2,500,125,8,.85,5,34,12.5\r\n");
        dir.write("XREF", "2\r\nNOTHING,DV450\r\n0,0\r\n");
    }
    static std::vector<PageSet<State, ScreenId>> page_sets() {
        return {{"instructions", dynavolt_guide::instructions_page, 1, 3,
                 "Type any key to return to DYNAVOLT menu.", 24},
                {"featured new products", dynavolt_guide::new_products_pages, 5, 4,
                 "Type any key to return to the DYNAVOLT menu.", 23}};
    }
};

/// Both guides, for the typed tests of what they share, named after their
/// programs.
using Guides = ::testing::Types<Fet, Dynavolt>;
struct GuideName {
    template <class Guide>
    static std::string GetName(int /*index*/) {
        return std::string(Guide::program);
    }
};

/// A guide run headlessly on the guide's program.
template <class Guide>
class GuideOf : public GuideRun {
public:
    /// `config` is written to config.zvk ("-1" colour, "0" monochrome).
    explicit GuideOf(std::string_view config = "-1") : GuideRun(&Guide::run, Guide::program, config) {}
};

/// The same as a test fixture (TEST_F, TYPED_TEST).
template <class Guide>
class GuideTest : public ::testing::Test, public GuideOf<Guide> {
protected:
    explicit GuideTest(std::string_view config = "-1") : GuideOf<Guide>(config) {}
};

/// Checks the marker and the colours of every item of the guide menu with
/// item `current` marked.
template <class Guide>
::testing::AssertionResult menu_marks(const console::Screen& screen, int current) {
    int number = 0;
    for (const MenuItem& item : Guide::menu_items) {
        ++number;
        const bool is_current = number == current;
        const int colour = is_current ? colours::light_blue : colours::yellow;
        auto result = has_text(screen, item.row, 18, is_current ? "--->" : "    ", colour, colours::white);
        if (result) result = has_text(screen, item.row, item.column, item.text, colour, colours::white);
        if (!result) return result << "(item " << number << ", expected item " << current << " marked)";
    }
    return ::testing::AssertionSuccess();
}

/// Checks that the guide menu is shown, its title in black on white.
template <class Guide>
::testing::AssertionResult menu_shown(const console::Screen& screen) {
    return has_text(screen, 12, Guide::menu_title_column, Guide::menu_title, colours::black, colours::white);
}

using FetRun = GuideOf<Fet>;
using DynavoltRun = GuideOf<Dynavolt>;

}  // namespace test_support
