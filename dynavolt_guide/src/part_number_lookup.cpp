// LOOK UP BY PART NUMBER: the prompt screen, the search of DATA8 and DATA1,
// the cross reference, and the data sheet of the device found.
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/lookup_screens.hpp"

namespace dynavolt_guide {

void draw_record_sheet(console::Console& console, const guide_common::Palette& palette,
                       const guide_common::LookupResult& result, const guide_common::FoundRecord& record) {
    const int category = lookup_categories.at(record.file_index);
    const DataSheetLayout& layout = data_sheet(data_files[static_cast<std::size_t>(category)].kind);
    guide_common::draw_data_sheet(console, palette, banner_box(palette, layout.banner), layout.sheet,
                                  result.part_number, record.numbers);
}

ScreenId part_number_lookup(DynavoltGuide& guide) {
    (void)guide_common::run_part_number_lookup(guide, guide_lookup);
    return ScreenId::dynavolt_menu;
}

}  // namespace dynavolt_guide
