// The screen shown when no device fits the query.
#include "fet_guide/characteristic_query.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "guide_common/search_screen.hpp"

namespace fet_guide {

void no_match(FetGuide& guide, std::optional<datafile::DataFileReader>& file) {
    file.reset();
    guide.reply = guide_common::no_match_screen(guide.console, guide.palette, no_match_help_advice).text();
}

}  // namespace fet_guide
