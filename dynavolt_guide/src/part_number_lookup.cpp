// LOOK UP BY PART NUMBER: the prompt screen, the search of DATA8 and DATA1,
// the cross reference, and the data sheet of the device found.
#include "guide_common/part_number_lookup.hpp"

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/lookup_screens.hpp"
#include "dynavolt_guide/tables.hpp"
#include "guide_common/lookup_screens.hpp"

namespace dynavolt_guide {

namespace {

guide_common::LookupScreens lookup_screens(const DynavoltGuide& guide) {
    return {banner_box(guide.palette, general_banner), menu_name};
}

}  // namespace

guide_common::LookupSteps lookup_screen_steps(DynavoltGuide& guide) {
    return guide_common::lookup_steps(guide.console, guide.palette, lookup_screens(guide));
}

void show_cross_reference_miss(DynavoltGuide& guide, std::string_view part_number) {
    guide.reply = guide_common::cross_reference_miss(guide.console, guide.palette, part_number).text();
}

void show_data_sheet(DynavoltGuide& guide, const DataSheetLayout& layout, std::string_view part_number,
                     std::span<const float> numbers) {
    guide.reply =
        guide_common::show_data_sheet(guide.console, guide.palette, banner_box(guide.palette, layout.banner),
                                      layout.sheet, part_number, numbers)
            .text();
}

void show_lookup_result(DynavoltGuide& guide, const guide_common::LookupResult& result) {
    if (!result.record) {
        // Not in the cross reference, or a chain of replacements that came
        // back to a number already tried: both end with the miss message.
        show_cross_reference_miss(guide, result.part_number);
        return;
    }
    const int category = lookup_categories.at(result.record->file_index);
    const DataSheetLayout& layout = data_sheet(data_files[static_cast<std::size_t>(category)].kind);
    show_data_sheet(guide, layout, result.part_number, result.record->numbers);
}

ScreenId part_number_lookup(DynavoltGuide& guide) {
    guide.reply = guide_common::part_number_prompt(guide.console, guide.palette, lookup_screens(guide));
    if (guide_common::asks_for_menu(guide.reply)) return ScreenId::dynavolt_menu;

    show_lookup_result(guide, guide_common::look_up_part_number(guide.console, part_number_lookup_files,
                                                                guide.reply, lookup_screen_steps(guide)));
    return ScreenId::dynavolt_menu;
}

}  // namespace dynavolt_guide
