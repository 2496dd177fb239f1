// The package question, written below the last limit answer; the text is
// longer than the rows left, so the screen scrolls while it is written.
#include "console/line_input.hpp"
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "guide_common/characteristic_query.hpp"

namespace fet_guide {

namespace {

constexpr std::string_view package_heading = "AVAILABLE PACKAGE TYPES:";
constexpr std::string_view package_request = "At prompt, please enter package code  ";
constexpr std::string_view package_request_stressed = "(number)";
constexpr std::string_view package_request_rest = "or press ENTER if you do not wish to specify package.";
constexpr std::string_view package_prompt = "  ";

}  // namespace

std::optional<float> package_question(FetGuide& guide) {
    console::Screen& screen = guide.console.screen();
    const guide_common::Palette& palette = guide.palette;
    screen.set_colour(palette.bright_white, palette.white);
    screen.new_line();
    screen.new_line();
    screen.print_line(package_heading);
    screen.new_line();
    for (const PackageLine& line : package_list) {
        screen.set_colour(palette.yellow, palette.white);
        screen.print(line.name);
        screen.set_colour(palette.light_blue, palette.white);
        screen.print(line.code);
        screen.new_line();
    }
    screen.new_line();
    screen.set_colour(palette.yellow, palette.white);
    screen.print(package_request);
    screen.set_colour(palette.light_blue, palette.white);
    screen.print(package_request_stressed);
    screen.set_colour(palette.yellow, palette.white);
    // Does not fit behind the first two pieces: it starts a new row.
    screen.print(package_request_rest);
    return console::input_number(guide.console, package_prompt,
                                 guide_common::number_prompt_keys(guide.console));
}

}  // namespace fet_guide
