// The screen shown when no device fits the query.
#include "dynavolt_guide/characteristic_query.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"
#include "guide_common/search_screen.hpp"

namespace dynavolt_guide {

void no_match(DynavoltGuide& guide, std::optional<datafile::DataFileReader>& file) {
    file.reset();
    guide.reply = guide_common::no_match_screen(guide.console, guide.palette, no_match_help_advice).text();
}

}  // namespace dynavolt_guide
