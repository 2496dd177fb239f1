// The keys of the information pages in either guide: keys typed ahead never
// turn a page, any key turns one, the last returns to the guide menu, and
// the menu items that show the pages come back to the menu.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "guides.hpp"
#include "page_check.hpp"
#include "screen_check.hpp"

namespace {

using test_support::has_text;
using test_support::ScriptExhausted;

template <typename Guide>
class PageKeys : public ::testing::Test {
protected:
    using Rig = info_pages_test::GuideRig<typename Guide::State>;
};
TYPED_TEST_SUITE(PageKeys, test_support::Guides, test_support::GuideName);

// Keys typed while a page is drawn are discarded; only a key typed after
// the prompt turns the page.
TYPED_TEST(PageKeys, KeysTypedAheadDoNotTurnAPage) {
    for (const auto& set : TypeParam::page_sets()) {
        SCOPED_TRACE(set.name);
        typename TestFixture::Rig rig(std::string(TypeParam::program), -1);
        rig.services.type_ahead("xyz\r");
        rig.services.type_ahead(console::Key::normal(console::key_code::escape));
        rig.services.type_ahead(console::Key::extended(console::scan_code::f1));
        EXPECT_THROW(set.show(rig.guide), ScriptExhausted);
        EXPECT_EQ(rig.services.keys_left(), 0U);

        // Keys typed ahead before the first page, then one key for each page
        // but the last: the last page waits.
        typename TestFixture::Rig ahead(std::string(TypeParam::program), -1);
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
    for (const auto& set : TypeParam::page_sets()) {
        for (const console::Key& key : keys) {
            for (const bool same_key_on_every_page : {false, true}) {
                SCOPED_TRACE(std::string(set.name) + " key " + std::to_string(key.code) + "/" +
                             std::to_string(key.scan) + (same_key_on_every_page ? " on every page" : " last"));
                typename TestFixture::Rig rig(std::string(TypeParam::program), -1);
                for (int page = 1; page < set.pages; ++page)
                    rig.services.type(same_key_on_every_page ? key : console::Key::normal(' '));
                rig.services.type(key);
                EXPECT_EQ(set.show(rig.guide), TypeParam::menu_screen);
                EXPECT_EQ(rig.guide.reply, key.text());
                EXPECT_EQ(rig.services.keys_left(), 0U);
            }
        }
    }
}

// From the guide menu through the pages and back: the menu is drawn anew
// with its first item marked.
TYPED_TEST(PageKeys, MenuItemsShowThePagesAndComeBack) {
    for (const auto& set : TypeParam::page_sets()) {
        SCOPED_TRACE("item " + std::to_string(set.menu_item));
        typename TestFixture::Rig rig(std::string(TypeParam::program), -1);
        const auto& p = rig.guide.palette;
        EXPECT_EQ(info_pages_test::round_trip(rig, TypeParam::screens, TypeParam::menu_screen, set.menu_item,
                                              set.pages, set.last_prompt, set.last_prompt_row),
                  TypeParam::menu_screen);
        EXPECT_TRUE(has_text(rig.screen(), 12, TypeParam::menu_title_column, TypeParam::menu_title));
        EXPECT_TRUE(has_text(rig.screen(), 14, 18, "--->", p.light_blue, p.white));
        EXPECT_TRUE(has_text(rig.screen(), 14, 29, "LOOK UP BY PART NUMBER", p.light_blue, p.white));
        EXPECT_EQ(rig.guide.menu_choice, 1);
    }
}

}  // namespace
