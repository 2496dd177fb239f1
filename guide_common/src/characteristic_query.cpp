/*
 * Leads the user through choosing two characteristics and an interval of wanted values for each,
 * and draws the screens this takes. ask_priorities drives the dialogue: parameter_list returns the
 * number of the chosen item, parameter_limits asks for that item's limits, and the results go into
 * the caller's PriorityAnswers, which criteria() turns into a search request. Leaving a screen
 * travels upwards as a value: 0 from a list, an empty optional from a number prompt. Items are
 * numbered from 1, which keeps 0 free for this.
 */
#include "guide_common/characteristic_query.hpp"

#include <optional>
#include <utility>

#include "console/line_input.hpp"
#include "guide_common/help_lines.hpp"

namespace guide_common {

namespace {

// These pieces are printed one after another with nothing in between, so the blanks at their ends
// are the gaps between words. A question is put together as "What is the " + "UPPER " + "limit for
// " + name + " in " + unit.
constexpr std::string_view best_word = "BEST ";
constexpr std::string_view fits_your_needs = "fits your needs.";
constexpr std::string_view choose_parameter_lead = "Choose the parameter of ";
constexpr std::string_view highest_word = "HIGHEST ";
constexpr std::string_view second_word = "SECOND ";
constexpr std::string_view list_enter_help = "key to select application.";
constexpr std::string_view list_escape_help = "key to return to the previous menu.";
constexpr std::string_view what_is_the = "What is the ";
constexpr std::string_view maximum_word = "MAXIMUM ";
constexpr std::string_view upper_word = "UPPER ";
constexpr std::string_view lower_word = "LOWER ";
constexpr std::string_view value_for = "value for ";
constexpr std::string_view limit_for = "limit for ";
constexpr std::string_view in_word = " in ";

}  // namespace

// The lead and the stressed part stay on the current line and only the last piece ends it. Bright
// white on white remains the current colour afterwards.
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

// The selector has to run last, since it waits for the user, who needs the banner and the key help
// on the screen by then. Its result is returned unchanged.
int list_screen(console::Console& console, const Palette& palette, const BannerBox& banner,
                std::string_view lead, std::string_view stressed, std::string_view rest,
                const ListInstance& list, int first, int skip) {
    draw_banner(console, palette, banner);
    list_heading(console, palette, lead, stressed, rest);
    return run_selector(console, palette, list, first, skip);
}

int run_choice_list(console::Console& console, const Palette& palette, const BannerBox& banner,
                    const ChoiceList& choices) {
    return list_screen(console, palette, banner, choices.lead, best_word, fits_your_needs,
                       name_list(choices.names, choices.count, choices.geometry), 1);
}

// Gives the item a list starts on, so that the start is not the skipped item itself: skip 0 gives
// 1, skip 1 gives 2, skip 3 gives 1. A skip of 1 therefore needs a list of at least two items.
int first_item_other_than(int skip) {
    return skip == 1 ? 2 : 1;
}

// An answer of 0 stands for "no limit given" and is replaced by the rule's value. With
// upper_if_zero 1000, the answers 0 and 5 give the interval 5 to 1000.
Interval limits_from_answers(float upper_answer, float lower_answer, const LimitRule& rule) {
    Interval interval;
    interval.upper = upper_answer == 0.0F ? rule.upper_if_zero : upper_answer;
    // The lower answer is ignored here, which lets ask_limits pass 0 for a question it did not
    // ask.
    if (rule.maximum_only)
        interval.lower = rule.lower_if_zero;
    else
        interval.lower = lower_answer == 0.0F ? rule.lower_if_zero : lower_answer;
    // Limits typed in the wrong order are accepted: upper 10 and lower 50 become 10 to 50. This
    // must follow the replacement of zeros, which depends on which question was answered with 0.
    if (interval.upper < interval.lower) std::swap(interval.upper, interval.lower);
    return interval;
}

namespace {

std::optional<float> ask_one(console::Console& console, const Palette& palette, std::string_view stressed,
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
    return console::input_number(console, console::default_prompt, number_prompt_keys(console));
}

}  // namespace

// ESC leaves a number prompt only when the console uses modern keys; the other key settings keep
// their defaults.
console::LineKeys number_prompt_keys(const console::Console& console) {
    console::LineKeys keys;
    keys.escape_leaves = console.modern_keys();
    return keys;
}

// Returns nothing as soon as one prompt is left, so an upper limit already typed is dropped when
// the lower prompt is left. With maximum_only there is a single question.
std::optional<Interval> ask_limits(console::Console& console, const Palette& palette, std::string_view name,
                                   std::string_view unit, const LimitRule& rule) {
    console::Screen& screen = console.screen();
    screen.clear();
    screen.set_colour(palette.bright_white, palette.white);
    for (int i = 0; i < 4; ++i) screen.new_line();
    if (rule.maximum_only) {
        const std::optional<float> maximum = ask_one(console, palette, maximum_word, value_for, name, unit);
        if (!maximum) return std::nullopt;
        return limits_from_answers(*maximum, 0.0F, rule);
    }
    const std::optional<float> upper = ask_one(console, palette, upper_word, limit_for, name, unit);
    if (!upper) return std::nullopt;
    const std::optional<float> lower = ask_one(console, palette, lower_word, limit_for, name, unit);
    if (!lower) return std::nullopt;
    return limits_from_answers(*upper, *lower, rule);
}

SearchCriteria PriorityAnswers::criteria(float wanted_package) const {
    // The values are matched by position, lower before upper, although the user is asked for the
    // upper one first. Both are floats, so the compiler would not notice an exchange; keep this in
    // step with the member order of the structures.
    return {first_priority, {lower1, upper1}, second_priority, {lower2, upper2}, wanted_package};
}

// A skip of 0 matches no item and leaves the whole list open; the second list passes the first
// choice, to keep the same parameter from being taken twice.
int parameter_list(console::Console& console, const Palette& palette, const PriorityDialogue& dialogue,
                   std::string_view stressed, int skip) {
    return list_screen(console, palette, dialogue.banner, choose_parameter_lead, stressed,
                       dialogue.importance, name_list(dialogue.names, dialogue.count, dialogue.geometry),
                       first_item_other_than(skip), skip);
}

namespace {

std::optional<Interval> parameter_limits(console::Console& console, const Palette& palette,
                                         const PriorityDialogue& dialogue, int parameter) {
    // The item number is the index itself, without subtracting 1: parameter 3 reads names[3] and
    // units[3]. The caller must have dealt with 0 before.
    const auto index = static_cast<std::size_t>(parameter);
    return ask_limits(console, palette, dialogue.names[index], dialogue.units[index],
                      dialogue.limit_rule(parameter));
}

}  // namespace

// Returns true only when both parameters and both intervals are set. After false, the answers may
// be partly filled and must not be used.
bool ask_priorities(console::Console& console, const Palette& palette, const PriorityDialogue& dialogue,
                    PriorityAnswers& answers) {
    for (;;) {
        answers.first_priority = parameter_list(console, palette, dialogue, highest_word, 0);
        if (answers.first_priority == 0) return false;
        const std::optional<Interval> first =
            parameter_limits(console, palette, dialogue, answers.first_priority);
        if (!first) return false;  // ESC at a limit prompt (modern keys)
        answers.lower1 = first->lower;
        answers.upper1 = first->upper;

        answers.second_priority =
            parameter_list(console, palette, dialogue, second_word, answers.first_priority);
        // Only leaving the second list goes back a step. The first parameter and its limits are
        // then asked again and overwritten, while leaving a limit prompt ends the whole dialogue.
        if (answers.second_priority == 0) continue;  // back to the highest-priority list
        const std::optional<Interval> second =
            parameter_limits(console, palette, dialogue, answers.second_priority);
        if (!second) return false;
        answers.lower2 = second->lower;
        answers.upper2 = second->upper;
        return true;
    }
}

}  // namespace guide_common
