// The DYNAVOLT look-up by characteristics: the query the dialogue builds and
// the screens of the dialogue, the search and the result tables. The entry
// point is characteristic_lookup() of dynavolt_guide.hpp, the category list.
#pragma once

#include <optional>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/data_file_reader.hpp"

namespace dynavolt_guide {

/// One pass through the dialogue.
struct DynavoltQuery {
    int category = 1;
    int first_priority = 0;
    int second_priority = 0;
    float upper1 = 0.0F;
    float lower1 = 0.0F;
    float upper2 = 0.0F;
    float lower2 = 0.0F;

    [[nodiscard]] guide_common::SearchCriteria criteria() const;
};

/// The category list on the general banner; 0 for ESC.
int category_list(DynavoltGuide& guide);
/// The lists of the parameter of highest and of second importance on the
/// category's banner; 0 for ESC. The second never rests on the first.
int highest_priority_list(DynavoltGuide& guide, const DynavoltQuery& query);
int second_priority_list(DynavoltGuide& guide, const DynavoltQuery& query);
/// The limit questions of one parameter on a cleared screen.
guide_common::Interval limit_questions(DynavoltGuide& guide, const DynavoltQuery& query, int parameter);

/// Opens the category's data file and searches it; then the result table or
/// the no-match screen, both followed by the category list, or the
/// DYNAVOLT MENU after the abandon key.
Screen characteristic_search(DynavoltGuide& guide, const DynavoltQuery& query);
/// The device or quad table; closes `file` before its prompt.
void result_table(DynavoltGuide& guide, const DynavoltQuery& query, const guide_common::MatchTable& table,
                  std::optional<guide_common::DataFileReader>& file);
void no_match(DynavoltGuide& guide, std::optional<guide_common::DataFileReader>& file);

}  // namespace dynavolt_guide
