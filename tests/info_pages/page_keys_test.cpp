// The keys of the information pages in either guide: keys typed ahead never
// turn a page, any key turns one, the last returns to the guide menu, and
// the menu items that show the pages come back to the menu.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "fet_guide/fet_guide.hpp"
#include "page_check.hpp"
#include "screen_check.hpp"

namespace {

using test_support::has_text;
using test_support::ScriptExhausted;

/// Pages that one menu item shows, one after the other.
template <typename Guide, typename ScreenId>
struct PageSet {
    const char* name;
    ScreenId (*show)(Guide&);
    int pages;
    int menu_item;
    std::string_view last_prompt;  ///< from column 1 of `last_prompt_row`
    int last_prompt_row;
};

struct FetPages {
    using Guide = fet_guide::FetGuide;
    using ScreenId = fet_guide::ScreenId;
    static constexpr std::string_view program_name = "fet_guide";
    static constexpr const auto& program = fet_guide::program;
    static constexpr ScreenId menu = ScreenId::fet_menu;
    static constexpr std::string_view menu_title = "F E T   M E N U";
    static constexpr int menu_title_column = 32;
    static std::vector<PageSet<Guide, ScreenId>> sets() {
        return {{"instructions", fet_guide::instructions_page, 1, 3, "Type any key to return to FET menu.", 24},
                {"manufacturing capabilities", fet_guide::manufacturing_capabilities_page, 1, 4,
                 "Type any key to return to the FET menu", 23},
                {"new product plans", fet_guide::new_products_pages, 2, 5,
                 "Type any key to return to the FET menu", 23}};
    }
};

struct DynavoltPages {
    using Guide = dynavolt_guide::DynavoltGuide;
    using ScreenId = dynavolt_guide::ScreenId;
    static constexpr std::string_view program_name = "dynavolt_guide";
    static constexpr const auto& program = dynavolt_guide::program;
    static constexpr ScreenId menu = ScreenId::dynavolt_menu;
    static constexpr std::string_view menu_title = "D Y N A V O L T   M E N U";
    static constexpr int menu_title_column = 28;
    static std::vector<PageSet<Guide, ScreenId>> sets() {
        return {{"instructions", dynavolt_guide::instructions_page, 1, 3,
                 "Type any key to return to DYNAVOLT menu.", 24},
                {"featured new products", dynavolt_guide::new_products_pages, 5, 4,
                 "Type any key to return to the DYNAVOLT menu.", 23}};
    }
};

template <typename Pages>
class PageKeys : public ::testing::Test {
protected:
    using Rig = info_pages_test::GuideRig<typename Pages::Guide>;
};

struct PagesName {
    template <typename Pages>
    static std::string GetName(int /*index*/) {
        return std::string(Pages::program_name);
    }
};

using BothGuides = ::testing::Types<FetPages, DynavoltPages>;
TYPED_TEST_SUITE(PageKeys, BothGuides, PagesName);

// Keys typed while a page is drawn are discarded; only a key typed after
// the prompt turns the page.
TYPED_TEST(PageKeys, KeysTypedAheadDoNotTurnAPage) {
    for (const auto& set : TypeParam::sets()) {
        SCOPED_TRACE(set.name);
        typename TestFixture::Rig rig(std::string(TypeParam::program_name), -1);
        rig.services.type_ahead("xyz\r");
        rig.services.type_ahead(console::Key::normal(console::key_code::escape));
        rig.services.type_ahead(console::Key::extended(console::scan_code::f1));
        EXPECT_THROW(set.show(rig.guide), ScriptExhausted);
        EXPECT_EQ(rig.services.keys_left(), 0U);

        // Keys typed ahead before the first page, then one key for each page
        // but the last: the last page waits.
        typename TestFixture::Rig ahead(std::string(TypeParam::program_name), -1);
        ahead.services.type_ahead("abc");
        for (int page = 1; page < set.pages; ++page) ahead.services.type(std::to_string(page));
        EXPECT_THROW(set.show(ahead.guide), ScriptExhausted);
        EXPECT_TRUE(has_text(ahead.screen(), set.last_prompt_row, 1, set.last_prompt))
            << test_support::dump(ahead.screen());
    }
}

// Any key turns a page, ESC and extended keys included (there is no way
// back); `reply` holds the key that ended the last page, and the guide goes
// back to its menu.
TYPED_TEST(PageKeys, AnyKeyTurnsThePagesAndReturnsToTheMenu) {
    const console::Key keys[] = {console::Key::normal('q'),
                                 console::Key::normal('X'),
                                 console::Key::normal(console::key_code::escape),
                                 console::Key::normal(console::key_code::enter),
                                 console::Key::extended(console::scan_code::f1),
                                 console::Key::extended(console::scan_code::down),
                                 console::Key::extended(console::scan_code::page_up)};
    for (const auto& set : TypeParam::sets()) {
        for (const console::Key& key : keys) {
            for (const bool same_key_on_every_page : {false, true}) {
                SCOPED_TRACE(std::string(set.name) + " key " + std::to_string(key.code) + "/" +
                             std::to_string(key.scan) + (same_key_on_every_page ? " on every page" : " last"));
                typename TestFixture::Rig rig(std::string(TypeParam::program_name), -1);
                for (int page = 1; page < set.pages; ++page)
                    rig.services.type(same_key_on_every_page ? key : console::Key::normal(' '));
                rig.services.type(key);
                EXPECT_EQ(set.show(rig.guide), TypeParam::menu);
                EXPECT_EQ(rig.guide.reply, key.text());
                EXPECT_EQ(rig.services.keys_left(), 0U);
            }
        }
    }
}

// From the guide menu through the pages and back: the menu is drawn anew
// with its first item marked.
TYPED_TEST(PageKeys, MenuItemsShowThePagesAndComeBack) {
    for (const auto& set : TypeParam::sets()) {
        SCOPED_TRACE("item " + std::to_string(set.menu_item));
        typename TestFixture::Rig rig(std::string(TypeParam::program_name), -1);
        const auto& p = rig.guide.palette;
        EXPECT_EQ(info_pages_test::round_trip(rig, TypeParam::program, TypeParam::menu, set.menu_item,
                                              set.pages, set.last_prompt, set.last_prompt_row),
                  TypeParam::menu);
        EXPECT_TRUE(has_text(rig.screen(), 12, TypeParam::menu_title_column, TypeParam::menu_title));
        EXPECT_TRUE(has_text(rig.screen(), 14, 18, "--->", p.light_blue, p.white));
        EXPECT_TRUE(has_text(rig.screen(), 14, 29, "LOOK UP BY PART NUMBER", p.light_blue, p.white));
        EXPECT_EQ(rig.guide.menu_choice, 1);
    }
}

}  // namespace
