// The fixed table of the VOLTAGE CONTROLLED RESISTOR application.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/result_table.hpp"

namespace fet_guide {

namespace {

// One string for two rows: the first literal is padded to exactly 80 characters, so that on an
// 80-column screen the second starts the next row. A change to its length shifts the whole second
// row.
constexpr std::string_view vcr_heading =
    "PART        PACKAGE     RDS       IGSS     Crss     BVGSS    DATABOOK           "
    "             TYPE       (on)      (max)                      PAGE NUMBER";
// The rows are finished text, aligned by spaces alone. The package type starts at the 14th
// character, so QRT15N is followed by one space fewer than QRT1N.
constexpr std::array<std::string_view, 5> vcr_rows{
    "QRT1N        TO-18        60       -5       7.5      -15      3 - 132",
    "QRT2P        TO-18       200       20        25       15      3 - 132",
    "QRT3N        TO-18       600       -.2        3      -15      3 - 132",
    "QRT4N        TO-18      8000       -.1      1.5      -15      3 - 132",
    "QRT15N       TO-71       200       -.2        8      -25      3 - 134",
};

}  // namespace

// characteristic_lookup calls this in place of the priority questions when the application has a
// fixed table. The screen is cleared after the key, before the menu is drawn.
void vcr_table(FetGuide& guide) {
    console::Console& console = guide.console;
    console::Screen& screen = console.screen();
    const guide_common::Palette& palette = guide.palette;
    guide_common::draw_banner(console, palette, application_banner(vcr_application), palette.red);
    screen.set_colour(palette.black, palette.white);
    screen.new_line();
    screen.new_line();
    screen.print_line(vcr_heading);
    screen.set_colour(palette.bright_white, palette.white);
    for (std::string_view row : vcr_rows) screen.print_line(row);
    guide.reply = guide_common::closing_prompt(console, palette, result_prompt).text();
    screen.clear();
}

}  // namespace fet_guide
