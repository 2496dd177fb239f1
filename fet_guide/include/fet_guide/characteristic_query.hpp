// The FET look-up by characteristics: the query the dialogue builds and the
// screens of the dialogue, the search and the result tables. The entry
// point is characteristic_lookup() of fet_guide.hpp.
#pragma once

#include <optional>

#include <span>
#include <string_view>

#include "datafile/data_file_reader.hpp"
#include "fet_guide/fet_guide.hpp"
#include "guide_common/characteristic_query.hpp"
#include "guide_common/characteristic_search.hpp"

namespace fet_guide {

/// One pass through the dialogue: the application, its parameters, the
/// priority answers and the package.
struct CharacteristicQuery : guide_common::PriorityAnswers {
    int application = 1;
    int parameter_count = 0;
    std::span<const std::string_view> current_params;  ///< entries 0 to parameter_count
    std::span<const std::string_view> current_units;   ///< entries 0 to parameter_count
    float wanted_package = 0.0F;                       ///< 0: any package

    /// What the search asks of each device record.
    [[nodiscard]] guide_common::SearchCriteria criteria() const {
        return PriorityAnswers::criteria(wanted_package);
    }
};

/// A fresh query of `application` (1-6) with its parameter names and units.
[[nodiscard]] CharacteristicQuery new_query(int application);

// --- the screens, in the order of the dialogue -----------------------------------

/// The priority dialogue of the query's application: its banner, its
/// parameters and their limit rules.
[[nodiscard]] guide_common::PriorityDialogue priority_dialogue(const FetGuide& guide,
                                                               const CharacteristicQuery& query);
/// The package list and question below the last answer; 0 for any package,
/// nullopt when ESC left it (modern keys).
std::optional<float> package_question(FetGuide& guide);

/// The search screen, then the result table or the no-match screen; the
/// FET MENU follows each (also the abandon key).
ScreenId characteristic_search(FetGuide& guide, const CharacteristicQuery& query);
/// Draws the result table of the query's application: banner, rows, legend.
void result_table(FetGuide& guide, const CharacteristicQuery& query, const guide_common::MatchTable& table);
/// The fixed VOLTAGE CONTROLLED RESISTOR table.
void vcr_table(FetGuide& guide);

}  // namespace fet_guide
