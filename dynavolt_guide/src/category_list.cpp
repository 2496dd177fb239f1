// The category list: the home point of the look-up by characteristics.
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"
#include "guide_common/banner.hpp"

namespace dynavolt_guide {

int category_list(DynavoltGuide& guide) {
    console::Console& console = guide.console;
    guide_common::draw_banner(console, guide.palette, banner(general_banner), guide.palette.blue);
    guide_common::list_heading(console, guide.palette, guide_common::choose_technology_lead,
                               guide_common::best_word, guide_common::fits_your_needs);
    const guide_common::ListInstance list =
        guide_common::name_list(category_names, category_count, category_list_geometry);
    return guide_common::run_selector(console, guide.palette, list, 1);
}

}  // namespace dynavolt_guide
