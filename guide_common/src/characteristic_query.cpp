#include "guide_common/characteristic_query.hpp"

#include <utility>

#include "console/line_input.hpp"
#include "guide_common/help_lines.hpp"

namespace guide_common {

void stressed_line(console::Console& console, const Palette& palette, std::string_view lead,
                   std::string_view stressed, std::string_view rest) {
    console::Screen& screen = console.screen();
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(lead);
    screen.set_colour(palette.light_blue, palette.white);
    screen.print(stressed);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line(rest);
}

void list_heading(console::Console& console, const Palette& palette, std::string_view lead,
                  std::string_view stressed, std::string_view rest) {
    stressed_line(console, palette, lead, stressed, rest);
    help_lines(console, palette, list_enter_help, list_escape_help);
}

int first_item_other_than(int skip) {
    return skip == 1 ? 2 : 1;
}

Interval limits_from_answers(float upper_answer, float lower_answer, const LimitRule& rule) {
    Interval interval;
    interval.upper = upper_answer == 0.0F ? rule.upper_if_zero : upper_answer;
    if (rule.maximum_only)
        interval.lower = rule.lower_if_zero;
    else
        interval.lower = lower_answer == 0.0F ? rule.lower_if_zero : lower_answer;
    if (interval.upper < interval.lower) std::swap(interval.upper, interval.lower);
    return interval;
}

namespace {

float ask_one(console::Console& console, const Palette& palette, std::string_view stressed,
              std::string_view middle, std::string_view name, std::string_view unit) {
    console::Screen& screen = console.screen();
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(what_is_the);
    screen.set_colour(palette.light_blue, palette.white);
    screen.print(stressed);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(middle);
    screen.print(name);
    screen.print(in_word);
    screen.set_colour(palette.yellow, palette.white);
    screen.print(unit);
    screen.set_colour(palette.bright_white, palette.white);
    return console::input_number(console);
}

}  // namespace

Interval ask_limits(console::Console& console, const Palette& palette, std::string_view name,
                    std::string_view unit, const LimitRule& rule) {
    console::Screen& screen = console.screen();
    screen.clear();
    screen.set_colour(palette.bright_white, palette.white);
    for (int i = 0; i < 4; ++i) screen.new_line();
    if (rule.maximum_only) {
        const float maximum = ask_one(console, palette, maximum_word, value_for, name, unit);
        return limits_from_answers(maximum, 0.0F, rule);
    }
    const float upper = ask_one(console, palette, upper_word, limit_for, name, unit);
    const float lower = ask_one(console, palette, lower_word, limit_for, name, unit);
    return limits_from_answers(upper, lower, rule);
}

}  // namespace guide_common
