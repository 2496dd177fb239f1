// LOOK UP BY PART NUMBER: the prompt, the search through the data files and
// the cross reference, and the screen that shows what was found.
#include "fet_guide/part_number_lookup.hpp"

#include "fet_guide/tables.hpp"
#include "guide_common/lookup_screens.hpp"

namespace fet_guide {

namespace {

guide_common::LookupScreens lookup_screens(const FetGuide& guide) {
    return {general_box(guide.palette), menu_name};
}

}  // namespace

guide_common::PartNumberLookup fet_part_number_lookup() {
    return guide_common::PartNumberLookup{search_files, cross_reference_layout};
}

guide_common::LookupSteps lookup_screen_steps(FetGuide& guide) {
    return guide_common::lookup_steps(guide.console, guide.palette, lookup_screens(guide));
}

void show_device_data(FetGuide& guide, int application, std::string_view part_number,
                      std::span<const float> numbers, bool approximate) {
    guide.reply = guide_common::show_data_sheet(
                      guide.console, guide.palette, application_box(guide.palette, application),
                      device_data_sheet(application), part_number, numbers, approximate)
                      .text();
}

void show_cross_reference_miss(FetGuide& guide, std::string_view part_number) {
    guide.reply = guide_common::cross_reference_miss(guide.console, guide.palette, part_number).text();
}

void show_lookup_result(FetGuide& guide, const guide_common::LookupResult& result) {
    guide.reply = result.part_number;
    guide.approximate_replacement = result.approximate;
    if (result.record) {
        const int application = static_cast<int>(result.record->file_index) + 1;
        show_device_data(guide, application, result.part_number, result.record->numbers,
                         guide.approximate_replacement);
    } else {
        show_cross_reference_miss(guide, result.part_number);
    }
}

ScreenId part_number_lookup(FetGuide& guide) {
    guide.approximate_replacement = false;
    guide.reply = guide_common::part_number_prompt(guide.console, guide.palette, lookup_screens(guide));
    if (guide_common::asks_for_menu(guide.reply)) return ScreenId::fet_menu;

    show_lookup_result(guide, guide_common::look_up_part_number(guide.console, fet_part_number_lookup(),
                                                                guide.reply, lookup_screen_steps(guide)));
    return ScreenId::fet_menu;
}

}  // namespace fet_guide
