// Look-up by part number over a guide's data files and its cross reference,
// apart from any drawing: the guides' screens and the catalogue tool call the
// same functions. Files are read sequentially through DataFileReader, one at
// a time, every record in full; fatal errors are those of the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_session.hpp"
#include "datafile/data_file_reader.hpp"

namespace guide_common {

/// A device data file: a record count, then records of one part number
/// followed by `numbers_per_record` numbers.
struct DataFileLayout {
    std::string_view name;
    int numbers_per_record = 0;
};

/// A matching record: the position of its file in the searched list (from
/// 0) and its numbers, positions from 0.
struct FoundRecord {
    std::size_t file_index = 0;
    std::vector<float> numbers;
};

/// Searches the files in their order for a record whose part number equals
/// `part_number` exactly; the first file and the first record win.
[[nodiscard]] std::optional<FoundRecord> find_part_number(console::Console& console,
                                                          std::span<const DataFileLayout> files,
                                                          std::string_view part_number);

/// Which of the two texts of a cross-reference record comes first.
enum class CrossReferenceOrder {
    replacement_first,       ///< replacement, then the cross-referenced part number
    cross_referenced_first,  ///< cross-referenced part number, then the replacement
};

/// Cross-referenced part numbers from `lower` to `upper` (both included, in
/// text order by character codes) have approximate replacements.
struct ApproximateRange {
    std::string_view lower;
    std::string_view upper;
    [[nodiscard]] bool contains(std::string_view part_number) const {
        return !(part_number < lower) && !(upper < part_number);
    }
};

/// A cross-reference file: a record count N, then records of two texts, of
/// which the records 1 to N - 1 are compared (record 1 always).
struct CrossReferenceLayout {
    std::string_view name;
    CrossReferenceOrder order = CrossReferenceOrder::replacement_first;
    std::optional<ApproximateRange> approximate;
};

struct CrossReferenceResult {
    std::optional<std::string> replacement;  ///< nullopt: not in the cross reference
    /// Whether the last record read lies in the approximate range (the
    /// matching record on a hit); false without a range.
    bool approximate = false;
};

[[nodiscard]] CrossReferenceResult check_cross_reference(console::Console& console,
                                                         const CrossReferenceLayout& layout,
                                                         std::string_view part_number);

/// A guide's look-up: its data files in search order and its cross reference.
struct PartNumberLookup {
    std::span<const DataFileLayout> files;
    CrossReferenceLayout cross_reference;
};

/// Called at the steps of a look-up so that a screen can show them; each
/// gets the current part number. Any of them may be empty.
struct LookupSteps {
    std::function<void(std::string_view)> searching;                 ///< before the data files are read
    std::function<void(std::string_view)> not_located;               ///< no data file holds the number
    std::function<void(std::string_view)> checking_cross_reference;  ///< before the cross reference is read
};

struct LookupResult {
    /// The part number found, or the one the cross reference did not hold.
    std::string part_number;
    /// The record found; nullopt when the look-up ended in the cross reference.
    std::optional<FoundRecord> record;
    /// The approximate-replacement flag as the cross reference left it.
    bool approximate = false;
    /// The cross reference led back to a part number already tried in this
    /// look-up; `part_number` is the one whose replacement closed the chain.
    bool chain_closed = false;
    /// The part number the look-up began with.
    std::string asked;
};

/// Searches the data files for `part_number`; on a miss consults the cross
/// reference and searches again with its replacement, until a record is
/// found, the cross reference holds no replacement, or a replacement leads
/// back to a part number already tried (which is reported like a miss of the
/// cross reference, so a cyclic chain cannot run for ever).
[[nodiscard]] LookupResult look_up_part_number(console::Console& console, const PartNumberLookup& lookup,
                                               std::string part_number, const LookupSteps& steps = {});

}  // namespace guide_common
