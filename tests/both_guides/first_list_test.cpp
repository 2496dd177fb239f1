// The first list of LOOK UP BY CHARACTERISTICS in either guide (the
// applications, the technologies): the marker's wrap-around and ESC back to
// the guide menu.
#include "both_guides.hpp"

namespace both_guides {
namespace {

using test_support::has_text;

// Runs two checks once for each type in Guides, taking columns and list lengths from that type.
// Keys are queued first, run() then plays them, and the screen is read afterwards; nullopt means
// that no other program was asked for.
template <class Guide>
class FirstList : public test_support::GuideTest<Guide> {};
TYPED_TEST_SUITE(FirstList, Guides, GuideName);

TYPED_TEST(FirstList, EscapeReturnsToTheGuideMenu) {
    this->open_characteristics();
    this->services.press_escape();
    ASSERT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(menu_shown<TypeParam>(this->screen())) << test_support::dump(this->screen());
    EXPECT_TRUE(has_text(this->screen(), 14, 18, "--->"));
}

TYPED_TEST(FirstList, SpaceOnTheLastItemWrapsToTheFirst) {
    const int column = TypeParam::first_list_marker_column;
    // The items start at row 14, so a list of four ends at row 17.
    const int last_row = 13 + TypeParam::first_list_length;
    this->open_characteristics();
    // Counting from 1 gives one press fewer than there are items, which takes the marker from the
    // first to the last.
    for (int i = 1; i < TypeParam::first_list_length; ++i) this->services.press_space();
    ASSERT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(has_text(this->screen(), 14, column, "    ")) << test_support::dump(this->screen());
    EXPECT_TRUE(has_text(this->screen(), last_row, column, "--->"));

    this->open_characteristics();
    // One press more steps past the last item, so row 14 is marked again.
    for (int i = 0; i < TypeParam::first_list_length; ++i) this->services.press_space();
    ASSERT_EQ(this->run(), std::nullopt);
    EXPECT_TRUE(has_text(this->screen(), 14, column, "--->")) << test_support::dump(this->screen());
    EXPECT_TRUE(has_text(this->screen(), last_row, column, "    "));
}

}  // namespace
}  // namespace both_guides
