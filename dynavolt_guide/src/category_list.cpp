// The category list: the home point of the look-up by characteristics.
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"

namespace dynavolt_guide {

int category_list(DynavoltGuide& guide) {
    return guide_common::list_screen(
        guide.console, guide.palette, general_box(guide.palette), guide_common::choose_technology_lead,
        guide_common::best_word, guide_common::fits_your_needs,
        guide_common::name_list(category_names, category_count, category_list_geometry), 1);
}

}  // namespace dynavolt_guide
