// The application list: the first screen of the look-up by characteristics.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"

namespace fet_guide {

int application_list(FetGuide& guide) {
    return guide_common::list_screen(
        guide.console, guide.palette, general_box(guide.palette), guide_common::choose_application_lead,
        guide_common::best_word, guide_common::fits_your_needs,
        guide_common::name_list(application_names, application_count, list_geometry), 1);
}

}  // namespace fet_guide
