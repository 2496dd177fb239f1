// The FET look-up by characteristics: the query the dialogue builds and the
// screens of the dialogue, the search and the result tables. The entry
// point is characteristic_lookup() of fet_guide.hpp.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "fet_guide/fet_guide.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/data_file_reader.hpp"

namespace fet_guide {

/// One pass through the dialogue.
struct CharacteristicQuery {
    int application = 1;
    int parameter_count = 0;
    std::span<const std::string_view> current_params;  ///< entries 0 to parameter_count
    std::span<const std::string_view> current_units;   ///< entries 0 to parameter_count
    int first_priority = 0;
    int second_priority = 0;
    float upper1 = 0.0F;
    float lower1 = 0.0F;
    float upper2 = 0.0F;
    float lower2 = 0.0F;
    float wanted_package = 0.0F;  ///< 0: any package

    /// What the search asks of each device record.
    [[nodiscard]] guide_common::SearchCriteria criteria() const;
};

/// A fresh query of `application` (1-6) with its parameter names and units.
[[nodiscard]] CharacteristicQuery new_query(int application);

// --- the screens, in the order of the dialogue -----------------------------------

/// The application list on the general banner; 0 for ESC.
int application_list(FetGuide& guide);
/// The lists of the parameter of highest and of second importance on the
/// application's banner; 0 for ESC. The second never rests on the first.
int highest_priority_list(FetGuide& guide, const CharacteristicQuery& query);
int second_priority_list(FetGuide& guide, const CharacteristicQuery& query);
/// The limit questions of one parameter on a cleared screen.
guide_common::Interval limit_questions(FetGuide& guide, const CharacteristicQuery& query, int parameter);
/// The package list and question below the last answer; 0 for any package.
float package_question(FetGuide& guide);

/// The search screen, then the result table or the no-match screen; the
/// FET MENU follows each (also the abandon key).
Screen characteristic_search(FetGuide& guide, const CharacteristicQuery& query);
/// The result table of the query's application; closes `file` before its prompt.
void result_table(FetGuide& guide, const CharacteristicQuery& query, const guide_common::MatchTable& table,
                  std::optional<guide_common::DataFileReader>& file);
/// The no-match screen with its advice, after `file` is closed.
void no_match(FetGuide& guide, std::optional<guide_common::DataFileReader>& file);
/// The fixed VOLTAGE CONTROLLED RESISTOR table.
void vcr_table(FetGuide& guide);

}  // namespace fet_guide
