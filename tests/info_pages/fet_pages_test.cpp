// The FET guide's information pages: instructions, manufacturing
// capabilities and the two pages of new product plans (their keys:
// page_keys_test.cpp).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_session.hpp"
#include "fet_guide/fet_guide.hpp"
#include "guide_common/palette.hpp"
#include "memory_pc.hpp"
#include "page_check.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace {

using fet_guide::ScreenId;
using info_pages_test::PageExpectation;
using test_support::has_text;
using test_support::ScriptExhausted;

// Binds the shared rig to the FET guide and its program name, leaving only the colour flag open,
// as check_each_page builds one rig for each page and flag. The default flag -1 gives colour.
struct Rig : info_pages_test::GuideRig<fet_guide::FetGuide> {
    explicit Rig(float colour_flag = -1) : GuideRig("fet_guide", colour_flag) {}
};

using FetPage = info_pages_test::GuidePage<fet_guide::FetGuide, ScreenId>;

// One entry for each page. new_products_pages stands here twice, since one call shows both of its
// pages and keys_before tells whether a key has turned the first. The cursor shows how each prompt
// ends: the three pages that prompt on row 23 end the line, which leaves the cursor at row 24,
// column 1, while the instructions prompt on row 24 has 35 characters and leaves it in column 36.
const std::vector<FetPage>& fet_pages() {
    static const std::vector<FetPage> pages{
        {fet_guide::instructions_page,
         {.name = "instructions",
          .keys_before = 0,
          .rows = "ttt.t.ttttt.t.tttttttttp",
          .texts = {{5, 5, "LOOK UP BY PART NUMBER"},
                    {7, 4, "[1]"},
                    {13, 5, "LOOK UP BY CHARACTERISTICS"},
                    {15, 4, "[2]"},
                    {22, 1, "Getting Printouts"}},
          .prompt = {24, 1, "Type any key to return to FET menu."},
          .exact_rows = {},
          .line_starts = {{1, 1, ""},
                          {8, 8, ""},
                          {9, 8, ""},
                          {10, 8, ""},
                          {11, 8, ""},
                          {16, 8, ""},
                          {17, 8, ""},
                          {18, 8, ""},
                          {19, 8, ""},
                          {20, 8, ""},
                          {21, 8, ""},
                          {23, 8, ""}},
          .run_starts = {{7, 8, ""}, {15, 8, ""}},
          // No line end after the prompt: the screen does not scroll.
          .cursor_row = 24,
          .cursor_column = 36}},
        {fet_guide::manufacturing_capabilities_page,
         {.name = "manufacturing capabilities",
          .keys_before = 0,
          .rows = "t.ttttt.tttt..ttttttt.p.",
          .texts = {{1, 19, "KORVANTEL FET MANUFACTURING CAPABILITIES"},
                    {9, 5, "PACKAGING"},
                    {10, 9, "-"},
                    {10, 12, "Surface Mount Assembly on selected geometries"},
                    {11, 9, "-"},
                    {11, 12, "Die or Wafer product available"},
                    {12, 9, "-"},
                    {12, 12, "Multiple hybrid assembly"},
                    {15, 5, "TESTING"},
                    {16, 9, "-"},
                    {16, 12, "Military processed devices - MIL-S-19500"},
                    {17, 16, "o"},
                    {17, 19, "JAN, JANTX, JANTXV, JANS"},
                    {18, 16, "o"},
                    {18, 19, "Qualified Parts List"},
                    {19, 9, "-"},
                    {19, 12, "Special Electrical selections of standard products"},
                    {20, 9, "-"},
                    {20, 12, "Special Dynamic Tests"},
                    {21, 9, "-"},
                    {21, 12, "Data recorded for variables analysis"}},
          .prompt = {23, 1, "Type any key to return to the FET menu"},
          .exact_rows = {},
          .line_starts = {{3, 1, ""}, {10, 9, ""}, {17, 16, ""}, {21, 9, ""}},
          .run_starts = {},
          .cursor_row = 24,
          .cursor_column = 1}},
        {fet_guide::new_products_pages,
         {.name = "new product plans, page 1",
          .keys_before = 0,
          .rows = "BBBBB.t.tttt.tt.t.t...p.",
          .texts = {{7, 30, "NEW PRODUCT PLANS"},
                    {14, 6, "*"},
                    {17, 20, "t (on) < 1 ns"},
                    {19, 20, "gfs > 10,000 \xE6mhos"}},
          .prompt = {23, 1, "Type any key to continue"},
          .exact_rows = {{12, 1, "plans include:"}},
          .line_starts = {{9, 1, ""}, {14, 6, ""}, {15, 14, ""}},
          .run_starts = {{14, 9, ""}},
          .cursor_row = 24,
          .cursor_column = 1}},
        {fet_guide::new_products_pages,
         {.name = "new product plans, page 2",
          .keys_before = 1,
          .rows = "BBBBB.t.tt.tt.tt.ttt..p.",
          .texts = {{7, 6, "*"},
                    {7, 9, "ENHANCEMENT MODE DMOS -- (Vertical Structure)"},
                    {9, 14, "-"},
                    {9, 17, "Current Regulators"},
                    {9, 39, "I(f) = 10 - 100 mA"},
                    {10, 39, "BV = 300 V"},
                    {12, 14, "-"},
                    {12, 17, "Switches"},
                    {12, 39, "BV => 60V"},
                    {13, 39, "RDS (on) < 10 Ohms"},
                    {15, 6, "*"},
                    {18, 23, "-"},
                    {18, 25, "gfs => 25,000 \xE6mhos thru 500 mHz"},
                    {19, 23, "-"},
                    {19, 25, "Noise < 5nV/Hz at 10 Hz"},
                    {20, 23, "-"},
                    {20, 25, "C (iss) < 2 pF"}},
          .prompt = {23, 1, "Type any key to return to the FET menu"},
          .exact_rows = {},
          .line_starts = {{7, 6, ""}, {10, 39, ""}, {13, 39, ""}, {15, 6, ""}, {16, 17, ""}},
          .run_starts = {{15, 9, ""}},
          .cursor_row = 24,
          .cursor_column = 1}},
    };
    return pages;
}

// Each page as it waits for its key, on colour and on monochrome displays.
TEST(FetPages, EachPageShowsItsTextsPromptAndCursor) {
    // Red is the box colour for the pages whose pattern has 'B' rows, here both pages of new
    // product plans. The other two have no banner, so the colour does not touch them.
    info_pages_test::check_each_page<Rig>(fet_pages(), &guide_common::Palette::red);
}

// In colour these three texts differ: page text is black on white, the prompt yellow, the banner
// bright white on red. In monochrome all of them must come out as 15 on 0. The numbers are written
// out because a check against the palette would accept whatever the palette holds.
TEST(FetPages, MonochromePagesAreLightOnBlack) {
    Rig rig(0);
    // With no key typed the call stops at page 1, whose heading, prompt and banner are read below.
    EXPECT_THROW(fet_guide::new_products_pages(rig.guide), ScriptExhausted);
    EXPECT_TRUE(has_text(rig.screen(), 7, 30, "NEW PRODUCT PLANS", 15, 0));
    EXPECT_TRUE(has_text(rig.screen(), 23, 1, "Type any key to continue", 15, 0));
    EXPECT_TRUE(has_text(rig.screen(), 2, 27, "KORVANTEL:  The Source for FETs", 15, 0));
}

TEST(FetPages, NewProductPagesStandUnderTheGeneralBanner) {
    Rig rig;
    const auto& p = rig.guide.palette;
    // One key turns page 1, so the checks read the second page and show that it has the banner as
    // well.
    rig.services.type("k");
    EXPECT_THROW(fet_guide::new_products_pages(rig.guide), ScriptExhausted);
    EXPECT_TRUE(has_text(rig.screen(), 1, 1, "\xC9", p.bright_white, p.red));
    // Rows 2 to 4 are the three text lines of the box. Row 1 and row 5 are its frame, checked by
    // the top left and bottom right corners.
    EXPECT_TRUE(has_text(rig.screen(), 2, 27, "KORVANTEL:  The Source for FETs", p.bright_white, p.red));
    EXPECT_TRUE(has_text(rig.screen(), 3, 14, "-World's Leading Supplier", p.bright_white, p.red));
    EXPECT_TRUE(has_text(rig.screen(), 4, 52, "-Unsurpassed Quality", p.bright_white, p.red));
    EXPECT_TRUE(has_text(rig.screen(), 5, 80, "\xBC", p.bright_white, p.red));
}

// The instructions page makes two promises the characteristic search keeps.
TEST(FetPages, InstructionsStateTheTwelvePartLimitAndNegativeLimitsForPChannel) {
    Rig rig;
    // The script is empty, so the throw marks the moment the page waits for its key with all its
    // text on the screen.
    EXPECT_THROW(fet_guide::instructions_page(rig.guide), ScriptExhausted);
    std::string paragraph;
    // Rows 15 to 21 hold the second item, with its text from column 8. substr(7) drops what stands
    // before that, including the "[2]" on row 15, and the added space lets a phrase be found
    // across a row break, such as "12" ending one row and "part numbers" starting the next.
    for (int row = 15; row <= 21; ++row) paragraph += rig.screen().row_trimmed(row).substr(7) + " ";
    EXPECT_NE(paragraph.find("12 part numbers"), std::string::npos) << paragraph;
    EXPECT_NE(paragraph.find("negative"), std::string::npos) << paragraph;
    EXPECT_NE(paragraph.find("P-channel"), std::string::npos) << paragraph;
}

TEST(FetPages, NewProductPlansLeaveTheMenuColours) {
    Rig rig;
    const auto& p = rig.guide.palette;
    // Two keys for two pages: the first turns page 1 and the second leaves page 2, so this call
    // returns a screen instead of throwing. Which keys they are makes no difference.
    rig.services.type("ab");
    EXPECT_EQ(fet_guide::new_products_pages(rig.guide), ScreenId::fet_menu);
    // The pages write their text in black and the prompt in yellow, so bright white has to be set
    // again before the return. The menu then starts with bright white on a white ground and a
    // white border.
    EXPECT_EQ(rig.screen().foreground(), p.bright_white);
    EXPECT_EQ(rig.screen().background(), p.white);
    EXPECT_EQ(rig.screen().border(), p.white);
}

}  // namespace
