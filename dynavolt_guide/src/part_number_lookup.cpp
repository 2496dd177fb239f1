// LOOK UP BY PART NUMBER: the prompt screen, the search of DATA8 and DATA1,
// the cross reference, and the data sheet of the device found.
#include "dynavolt_guide/lookup_screens.hpp"

namespace dynavolt_guide {

guide_common::LookupScreens lookup_screens(const guide_common::Palette& palette) {
    return {general_box(palette), menu_name};
}

void draw_lookup_result(console::Console& console, const guide_common::Palette& palette,
                        const guide_common::LookupResult& result) {
    if (!result.record) {
        // Not in the cross reference, or a chain of replacements that came
        // back to a number already tried: both end with the miss message.
        guide_common::draw_cross_reference_miss(console, palette, result.part_number);
        return;
    }
    const int category = lookup_categories.at(result.record->file_index);
    const DataSheetLayout& layout = data_sheet(data_files[static_cast<std::size_t>(category)].kind);
    guide_common::draw_data_sheet(console, palette, banner_box(palette, layout.banner), layout.sheet,
                                  result.part_number, result.record->numbers);
}

ScreenId part_number_lookup(DynavoltGuide& guide) {
    (void)guide_common::run_part_number_lookup(guide, guide_lookup);
    return ScreenId::dynavolt_menu;
}

}  // namespace dynavolt_guide
