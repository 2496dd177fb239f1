// What the tools know of a guide: one constant description per guide, its
// name, its look-up by part number, its data files with their field names,
// and its searches by characteristics with their match limit. The catalogue
// tool loops over these, so that it holds no guide's tables of its own.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "guide_common/characteristic_query.hpp"
#include "guide_common/lookup_screens.hpp"
#include "guide_common/result_table.hpp"

namespace guide_common {

enum class FileKind {
    device,           ///< record count, then records of a part number and numbers
    cross_reference,  ///< record count, then records of two part numbers
};

/// What the values of one field of a device record must be.
enum class ValueRule {
    any,
    positive,  ///< above 0
    /// Not 0; its sign is the device's polarity: positive for N-channel
    /// devices (drain currents, breakdown voltages).
    channel,
    /// Not 0; the sign opposite to the polarity: negative for N-channel
    /// devices (gate currents and voltages).
    gate,
};

/// Which devices of the guide's complete file a category file holds: those
/// whose field `sign_field` has the sign `sign` (+1 or -1) and whose field
/// `split_field` is above `split` (or below it when `above` is false). A
/// value of exactly `split` belongs to no category. `sign` 0: no rule.
struct CategoryRule {
    int sign_field = 0;
    int sign = 0;
    int split_field = 0;
    float split = 0;
    bool above = true;
};

/// The fields of a device made of N- and P-channel parts (a quad array):
/// the current of each part (N positive, P negative) and its on-resistance
/// (not negative); a part the device lacks holds 0 in both, and at least
/// one part is there. The breakdown voltage is negative exactly when only
/// the P-channel part is. `voltage` 0: no such device.
struct ChannelParts {
    int voltage = 0;
    int n_current = 0;
    int n_resistance = 0;
    int p_current = 0;
    int p_resistance = 0;
};

/// One data file of a guide: its DOS name and the names of a record's
/// fields in record order (the CSV column names of the catalogue tool).
struct FileDescription {
    std::string_view name;
    FileKind kind = FileKind::device;
    std::span<const std::string_view> fields;
    /// The field holding the part number a user types (device files: 0).
    int typed_field = 0;
    /// The rule of each field's values, by field (empty: none).
    std::span<const ValueRule> value_rules{};
    /// The devices of the complete file this file holds, if a rule says so.
    CategoryRule category{};
    /// The fields of its devices' channel parts, if they have several.
    ChannelParts channel_parts{};
    [[nodiscard]] constexpr int numbers_per_record() const { return static_cast<int>(fields.size()) - 1; }
};

/// The most parameters a search choice offers.
inline constexpr int max_search_parameters = 7;

/// One choice of the look-up by characteristics: the file it searches, how
/// many of its parameters may be chosen, whether its matches are ordered and
/// whether the package question is asked; the parameters' names and units
/// and what the dialogue makes of answers of 0 (entries 1 to
/// parameter_count; the parameter number is the record's number field). A
/// choice without a file has no search.
struct SearchChoice {
    std::string_view file_name;
    int parameter_count = 0;
    bool ordered = true;
    bool package_question = false;
    std::span<const std::string_view> parameter_names;
    std::span<const std::string_view> parameter_units;
    std::array<LimitRule, max_search_parameters + 1> limit_rules{};
    /// The table the search's matches are shown in.
    ResultLayout result{};
};

struct GuideDescription {
    std::string_view name;  ///< as the tool's --guide option takes it
    GuideLookup lookup;
    std::span<const FileDescription> files;  ///< every data file, in the look-up's order first
    std::string_view choice_option;          ///< the tool's option that selects a search, "--application"
    std::span<const SearchChoice> searches;  ///< by choice number; entry 0 unused
    int match_limit = 0;
    std::string_view more_than_limit_text;
    std::span<const std::string_view> package_names;  ///< by package code
    /// The file every other device file's numbers must also be in for the
    /// look-up by part number to find them; empty: each file is searched.
    std::string_view complete_file;
};

}  // namespace guide_common
