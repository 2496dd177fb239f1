// The dialogue of the look-up by characteristics that both guides share:
// the list screens ("Choose the ... BEST fits your needs."), the limit
// questions with their rules for answers of 0, and the priority dialogue
// that chains them. A guide supplies its banners, parameters and rules.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "console/console_session.hpp"
#include "console/line_input.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/palette.hpp"

namespace guide_common {

inline constexpr std::string_view choose_application_lead = "Choose the application which ";
inline constexpr std::string_view choose_technology_lead = "Choose the technology which ";
inline constexpr std::string_view importance_to_application = "importance to your application.";
inline constexpr std::string_view importance_only = "importance.";

/// `lead` in `bright_white`, `stressed` in `light_blue`, `rest` in
/// `bright_white`, on `white`, ended by a line end.
void stressed_line(console::Console& console, const Palette& palette, std::string_view lead,
                   std::string_view stressed, std::string_view rest);

/// The heading of a list and its three help lines (SPACE, ENTER "key to
/// select application.", ESCAPE "key to return to the previous menu.").
void list_heading(console::Console& console, const Palette& palette, std::string_view lead,
                  std::string_view stressed, std::string_view rest);

/// A list screen: the banner, the heading with its help lines, then the
/// selector from `first`, never resting on `skip`; the chosen item, 0 for ESC.
int list_screen(console::Console& console, const Palette& palette, const BannerBox& banner,
                std::string_view lead, std::string_view stressed, std::string_view rest,
                const ListInstance& list, int first, int skip = 0);

/// The first list of the dialogue: the guide's applications or categories,
/// headed "<lead>BEST fits your needs.".
struct ChoiceList {
    std::string_view lead;
    std::span<const std::string_view> names;  ///< 1 to count; entry 0 unused
    int count = 0;
    ListGeometry geometry;
};

/// The choice list under `banner` from item 1; the item chosen, 0 for ESC.
int run_choice_list(console::Console& console, const Palette& palette, const BannerBox& banner,
                    const ChoiceList& choices);

/// The first item of the second-priority list: the lowest other than `skip`.
[[nodiscard]] int first_item_other_than(int skip);

/// How the limits of one parameter are asked and what an answer of 0 (an
/// empty line included) stands for.
struct LimitRule {
    /// Only a MAXIMUM is asked; the lower limit is then `lower_if_zero`.
    bool maximum_only = false;
    float upper_if_zero = 99999.0F;
    float lower_if_zero = 0.0F;
};

/// Clears the screen, writes four empty lines and asks the limits of the
/// parameter `name` in `unit` (questions from row 5): "What is the "
/// `bright_white`, the stressed word `light_blue`, "limit for " (or "value
/// for "), the name and " in " `bright_white`, the unit `yellow`, the answer
/// after "? " in `bright_white`. Answers of 0 follow `rule`; the two limits
/// are exchanged when the upper one is below the lower one. nullopt when ESC
/// left a question (only in the modern key style).
[[nodiscard]] std::optional<Interval> ask_limits(console::Console& console, const Palette& palette,
                                                 std::string_view name, std::string_view unit,
                                                 const LimitRule& rule);

/// The keys of the dialogue's number prompts: in the modern key style ESC
/// leaves the prompt (back to the application or category list).
[[nodiscard]] console::LineKeys number_prompt_keys(const console::Console& console);

/// The interval two answers give under `rule` (for a MAXIMUM-only rule the
/// lower answer is not used).
[[nodiscard]] Interval limits_from_answers(float upper_answer, float lower_answer, const LimitRule& rule);

/// The answers of one pass through the priority dialogue.
struct PriorityAnswers {
    int first_priority = 0;
    int second_priority = 0;
    float upper1 = 0.0F;
    float lower1 = 0.0F;
    float upper2 = 0.0F;
    float lower2 = 0.0F;

    /// What the search asks of each device record.
    [[nodiscard]] SearchCriteria criteria(float wanted_package = 0.0F) const;
};

/// What a guide's priority dialogue offers: the banner over its parameter
/// lists, the end of their headings, the parameters (names and units,
/// entries 1 to `count`), where the lists stand, and each parameter's rule.
struct PriorityDialogue {
    BannerBox banner;
    std::string_view importance;
    std::span<const std::string_view> names;
    std::span<const std::string_view> units;
    int count = 0;
    ListGeometry geometry;
    std::function<LimitRule(int parameter)> limit_rule;
};

/// The parameter list headed by `stressed` (highest_word or second_word);
/// the marker starts on the lowest item other than `skip` and never rests
/// on it. The chosen parameter, 0 for ESC.
int parameter_list(console::Console& console, const Palette& palette, const PriorityDialogue& dialogue,
                   std::string_view stressed, int skip);

/// The highest-priority list and that parameter's limit questions, then
/// the second-priority list (never on the first) and its limit questions.
/// ESC on the second list goes back to the first; ESC on the first, or at a
/// limit question in the modern key style, ends the dialogue and returns false.
bool ask_priorities(console::Console& console, const Palette& palette, const PriorityDialogue& dialogue,
                    PriorityAnswers& answers);

}  // namespace guide_common
