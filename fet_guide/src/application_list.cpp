// The application list: the first screen of the look-up by characteristics.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "guide_common/banner.hpp"

namespace fet_guide {

int application_list(FetGuide& guide) {
    console::Console& console = guide.console;
    guide_common::draw_banner(console, guide.palette, general_banner(), guide.palette.red);
    guide_common::list_heading(console, guide.palette, guide_common::choose_application_lead,
                               guide_common::best_word, guide_common::fits_your_needs);
    const guide_common::ListInstance list =
        guide_common::name_list(application_names, application_count, list_geometry);
    return guide_common::run_selector(console, guide.palette, list, 1);
}

}  // namespace fet_guide
