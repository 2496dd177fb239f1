// The DYNAVOLT look-up by characteristics: the query the dialogue builds and
// the screens of the dialogue, the search and the result tables. The entry
// point is characteristic_lookup() of dynavolt_guide.hpp, the category list.
#pragma once

#include "datafile/data_file_reader.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "guide_common/characteristic_query.hpp"
#include "guide_common/characteristic_search.hpp"

namespace dynavolt_guide {

/// One pass through the dialogue: the category and the priority answers.
struct CharacteristicQuery : guide_common::PriorityAnswers {
    int category = 1;
};

/// The priority dialogue of the query's category: its banner, its
/// parameter set and the category's rules for answers of 0.
[[nodiscard]] guide_common::PriorityDialogue priority_dialogue(const DynavoltGuide& guide,
                                                               const CharacteristicQuery& query);

/// Opens the category's data file and searches it; then the result table or
/// the no-match screen, both followed by the category list, or the
/// DYNAVOLT MENU after the abandon key.
ScreenId characteristic_search(DynavoltGuide& guide, const CharacteristicQuery& query);
/// Draws the device or quad table: banner, rows, legend.
void result_table(DynavoltGuide& guide, const CharacteristicQuery& query,
                  const guide_common::MatchTable& table);

}  // namespace dynavolt_guide
