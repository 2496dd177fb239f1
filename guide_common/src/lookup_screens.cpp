/*
 * Runs one part number lookup from prompt to closing key press. run_part_number_lookup asks for
 * the number, hands it to look_up_part_number with callbacks that print progress while the search
 * runs, then draws a data sheet, a circle message or a miss message. guide.reply is shared along
 * the way: it first holds the typed number and, once a result has been shown, the key pressed to
 * leave it. The drawing functions set their own colours and leave the waiting to finish_lookup, so
 * drawing has to come first.
 */
#include "guide_common/lookup_screens.hpp"

#include <initializer_list>
#include <vector>

#include "console/line_input.hpp"
#include "guide_common/part_number.hpp"
#include "guide_common/part_number_completion.hpp"
#include "guide_common/result_table.hpp"

namespace guide_common {

namespace {

constexpr int data_sheet_heading_row = 9;
constexpr int data_sheet_heading_column = 15;
constexpr int data_sheet_label_column = 18;
constexpr std::string_view data_sheet_heading = "Here is the data for part number ";
// Starts with a space because it is printed straight after the heading's colon.
constexpr std::string_view approximate_mark = " (Approximate Replacement)";
/// Typed instead of a part number: back to the guide's menu (so is an empty line).
constexpr std::string_view return_word = "RETURN";

constexpr std::string_view input_prompt = "  ";

// A position past the end reads as 0, so a short record still draws a full sheet. A negative
// position becomes a huge index in the cast and gives 0 as well.
float number_at(std::span<const float> numbers, int position) {
    const auto index = static_cast<std::size_t>(position);
    return index < numbers.size() ? numbers[index] : 0.0F;
}

}  // namespace

// The match is exact and case-sensitive, so pass the text as part_number_prompt returns it, after
// normalisation.
bool asks_for_menu(std::string_view part_number) {
    return part_number.empty() || part_number == return_word;
}

std::string part_number_prompt(console::Console& console, const Palette& palette,
                               const LookupScreens& screens, const console::LineKeys& keys) {
    console::Screen& screen = console.screen();
    draw_banner(console, palette, screens.banner);
    screen.print("To return to the ");
    screen.set_colour(palette.light_blue, palette.white);
    screen.print(screens.menu_name);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line("type RETURN instead of a part number.");
    for (int i = 0; i < 4; ++i) screen.new_line();
    screen.print("Please type in the specific part number you wish to examine");
    // When input_text gives no value, an empty string is normalised instead; an empty result
    // counts as a wish to return to the menu.
    std::string part_number =
        normalise_part_number(console::input_text(console, input_prompt, keys).value_or(""));
    screen.set_colour(palette.bright_white, palette.white);
    screen.print_line(part_number);
    return part_number;
}

// The callbacks hold their own copies of the palette and banner but only a reference to the
// console, so the console must outlive the returned steps.
LookupSteps lookup_steps(console::Console& console, const Palette& palette, const LookupScreens& screens) {
    LookupSteps steps;
    steps.searching = [&console, palette](std::string_view) {
        console::Screen& screen = console.screen();
        screen.set_colour(palette.blink_white, palette.white);
        screen.new_line();
        screen.new_line();
        screen.print("Searching...");
        // Put back here so that whatever is printed next does not keep the blink_white colour.
        screen.set_colour(palette.bright_white, palette.white);
    };
    steps.not_located = [&console, palette](std::string_view part_number) {
        console::Screen& screen = console.screen();
        screen.set_colour(palette.bright_white, palette.white);
        screen.print("Sorry, that part number, ");
        screen.print(part_number);
        screen.print_line(" was not located.");
    };
    steps.checking_cross_reference = [&console, palette, banner = screens.banner](std::string_view) {
        console::Screen& screen = console.screen();
        draw_banner(console, palette, banner);
        screen.new_line();
        screen.new_line();
        screen.print_line("Checking the cross reference...");
    };
    return steps;
}

namespace {

/// The two empty lines, the sentence (its items, each starting the next row
/// when it does not fit on the rest of this one), the advice and the prompt
/// of the cross reference's screen when it gave no data sheet.
void draw_cross_reference_ending(console::Console& console, const Palette& palette,
                                 std::initializer_list<std::string_view> sentence) {
    console::Screen& screen = console.screen();
    screen.new_line();
    screen.new_line();
    screen.set_colour(palette.bright_white, palette.white);
    for (std::string_view item : sentence) screen.print(item);
    screen.print("Please check the spelling ");
    screen.print_line("and try again.");
    screen.set_colour(palette.yellow, palette.white);
    for (int i = 0; i < 4; ++i) screen.new_line();
    screen.print_line("Type any key to continue");
}

}  // namespace

void draw_cross_reference_miss(console::Console& console, const Palette& palette,
                               std::string_view part_number) {
    draw_cross_reference_ending(console, palette,
                                {"This part ", part_number, " is not ", "in the cross reference.  "});
}

void draw_cross_reference_circle(console::Console& console, const Palette& palette,
                                 std::string_view part_number) {
    draw_cross_reference_ending(console, palette,
                                {"The cross reference for ", part_number, " leads ", "in a circle.  "});
}

void draw_data_sheet(console::Console& console, const Palette& palette, const BannerBox& banner,
                     const DataSheet& sheet, std::string_view part_number, std::span<const float> found,
                     bool approximate) {
    console::Screen& screen = console.screen();
    // Works on a copy, so zeroing small values below leaves the caller's record unchanged.
    std::vector<float> numbers(found.begin(), found.end());
    // Both bounds are exclusive: 0.00005 and -0.00005 become 0, while 0.0001 itself is kept.
    if (sheet.zero_small_values) {
        for (float& value : numbers)
            if (value > -0.0001F && value < 0.0001F) value = 0.0F;
    }
    const auto number = [&numbers](int position) { return number_at(numbers, position); };
    // Leaves the colour at bright white, so the value printed after a label stands out from it
    // without setting a colour itself.
    const auto label = [&](std::string_view text) {
        screen.tab(data_sheet_label_column);
        screen.set_colour(palette.yellow, palette.white);
        screen.print(text);
        screen.set_colour(palette.bright_white, palette.white);
    };

    draw_banner(console, palette, banner);
    screen.locate(data_sheet_heading_row, data_sheet_heading_column);
    screen.set_colour(palette.light_blue, palette.white);
    screen.print(data_sheet_heading);
    screen.set_colour(palette.bright_white, palette.white);
    screen.print(part_number);
    screen.print(":");
    // Only the mark ends the heading's line. With a heading that fits on row 9, the two new lines
    // below put the package label on row 11 for an exact part and on row 12 for an approximate
    // one.
    if (approximate) screen.print_line(approximate_mark);
    screen.set_colour(palette.yellow, palette.white);
    screen.new_line();
    screen.new_line();

    // Position 0 holds the package as a number that package_name turns into text, which is why the
    // loop below starts at 1.
    label(sheet.package_label);
    screen.print_line(package_name(sheet.package_names, number(0)));

    // One index serves labels, units and numbers alike. With a field_count of 3 it runs over 1 to
    // 3, so labels and units need at least four entries; numbers may be shorter, as missing ones
    // print as 0.
    for (int field = 1; field <= sheet.field_count; ++field) {
        label(sheet.labels[static_cast<std::size_t>(field)]);
        screen.print_number(number(field));
        screen.print_line(sheet.units[static_cast<std::size_t>(field)]);
    }

    label(sheet.page_label);
    // A section above 0 gives a reference such as 3-12 for section 3, page 12. A section of 0, or
    // one absent from the record, gives the supplemental text instead.
    if (number(sheet.section_position) > 0.0F) {
        screen.print_number(number(sheet.section_position));
        screen.print("-");
        screen.print_number(number(sheet.page_position));
        screen.new_line();
    } else {
        screen.print_line(sheet.supplemental);
    }

    // The prompt has a fixed row of its own, however many fields were drawn above it.
    screen.locate(sheet.prompt.row, 1);
    screen.set_colour(palette.yellow, palette.white);
    // Decides where the cursor rests during the key wait: on a new line, or right behind the
    // prompt text.
    if (sheet.prompt.line_end) {
        screen.print_line(sheet.prompt.text);
    } else {
        screen.print(sheet.prompt.text);
    }
}

// Overwrites the typed number in guide.reply with the key's text; afterwards the number has to be
// taken from the result. The screen is cleared only after a data sheet, so a miss or circle
// message stays visible.
void finish_lookup(GuideState& guide, const LookupResult& result) {
    guide.reply = guide.console.key_wait().text();
    if (result.record) guide.console.screen().clear();
}

// A record takes precedence over chain_closed. The circle message names result.asked, whereas the
// miss names result.part_number.
void draw_lookup_result(console::Console& console, const Palette& palette, const GuideLookup& lookup,
                        const LookupResult& result) {
    if (result.record) {
        lookup.draw_data_sheet(console, palette, result, *result.record);
    } else if (result.chain_closed) {
        // The replacements came back to a number already tried: following
        // them further would go round for ever.
        draw_cross_reference_circle(console, palette, result.asked);
    } else {
        draw_cross_reference_miss(console, palette, result.part_number);
    }
}

// Returns nothing when the user chose the menu, in which case guide.reply still holds what was
// typed and no key is waited for.
std::optional<LookupResult> run_part_number_lookup(GuideState& guide, const GuideLookup& lookup) {
    const LookupScreens screens = lookup.screens(guide.palette);
    console::LineKeys keys;
    if (guide.console.modern_keys()) {
        // The callback refers to guide and lookup, which both outlive keys, a local of this call.
        // Outside the modern key style complete keeps its default.
        keys.complete = [&guide, &lookup](std::string_view typed) {
            return complete_part_number(guide.console, lookup.files, typed);
        };
    }
    guide.reply = part_number_prompt(guide.console, guide.palette, screens, keys);
    if (asks_for_menu(guide.reply)) return std::nullopt;
    LookupResult result = look_up_part_number(guide.console, lookup.files, guide.reply,
                                              lookup_steps(guide.console, guide.palette, screens));
    // Must come before finish_lookup, which waits for a key and may then clear the screen.
    draw_lookup_result(guide.console, guide.palette, lookup, result);
    finish_lookup(guide, result);
    return result;
}

}  // namespace guide_common
