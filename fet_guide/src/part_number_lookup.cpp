// LOOK UP BY PART NUMBER: the prompt, the search through the data files and
// the cross reference, and the screen that shows what was found.
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/lookup_screens.hpp"

namespace fet_guide {

void draw_device_data(console::Console& console, const guide_common::Palette& palette,
                      const guide_common::LookupResult& result, const guide_common::FoundRecord& record) {
    const int application = static_cast<int>(record.file_index) + 1;
    guide_common::draw_data_sheet(console, palette, application_box(palette, application),
                                  device_data_sheet(application), result.part_number, record.numbers,
                                  result.approximate);
}

ScreenId part_number_lookup(FetGuide& guide) {
    guide.approximate_replacement = false;
    if (const auto result = guide_common::run_part_number_lookup(guide, guide_lookup))
        guide.approximate_replacement = result->approximate;
    return ScreenId::fet_menu;
}

}  // namespace fet_guide
