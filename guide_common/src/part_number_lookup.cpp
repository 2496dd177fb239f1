/*
 * Searches a list of data files in order for a part number's record and, when none holds it, turns
 * to a cross reference file for a replacement number and searches again. Control loops between the
 * two searches until a record is found, no replacement is listed or a replacement was already
 * tried. Each search opens its files afresh and reads the record count before the records, so no
 * reading position carries over from one round to the next.
 */
#include "guide_common/part_number_lookup.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "datafile/record_count.hpp"
#include "guide_common/data_file.hpp"

namespace guide_common {

namespace {

// Steps are optional: calling an empty std::function would throw std::bad_function_call.
void call(const std::function<void(std::string_view)>& step, std::string_view part_number) {
    if (step) step(part_number);
}

}  // namespace

// The first file in the order of `files` that holds the number wins, and the index returned is its
// position there. nullopt means no file has it.
std::optional<FoundRecord> find_part_number(console::Console& console, std::span<const DataFileLayout> files,
                                            std::string_view part_number) {
    for (std::size_t index = 0; index < files.size(); ++index) {
        const DataFileLayout& file = files[index];
        datafile::DataFileReader reader = open_data_file(console, file.name);
        const std::int64_t count = datafile::records_to_read(reader.read_number());
        if (count < 1) continue;
        // Every record is read in full: the next one begins only after the
        // numbers of this one.
        if (reader.find_record(part_number, file.numbers_per_record, 1, count) != 0) {
            // The numbers follow on from where find_record stopped, so nothing else may be read
            // from the reader in between.
            FoundRecord found{index, {}};
            found.numbers.reserve(static_cast<std::size_t>(file.numbers_per_record));
            for (int i = 0; i < file.numbers_per_record; ++i) found.numbers.push_back(reader.read_number());
            return found;
        }
    }
    return std::nullopt;
}

CrossReferenceResult check_cross_reference(console::Console& console, const CrossReferenceLayout& layout,
                                           std::string_view part_number) {
    datafile::DataFileReader reader = open_data_file(console, layout.name);
    const std::int64_t count = datafile::records_to_compare(reader.read_number());
    CrossReferenceResult result;
    std::string first;
    for (std::int64_t record = 1; record <= count; ++record) {
        reader.begin_record(record);
        // Copied before the second read, so that the comparison below does not depend on text the
        // reader has moved past.
        first.assign(reader.read_text());
        const std::string_view second = reader.read_text();
        const bool replacement_first = layout.order == CrossReferenceOrder::replacement_first;
        const std::string_view cross_referenced = replacement_first ? second : std::string_view(first);
        const std::string_view replacement = replacement_first ? std::string_view(first) : second;
        result.approximate = layout.approximate && layout.approximate->contains(cross_referenced);
        if (cross_referenced == part_number) {
            // An owned copy, since the view may point into `first`, which ends with this function.
            result.replacement = std::string(replacement);
            return result;
        }
    }
    return result;
}

LookupResult look_up_part_number(console::Console& console, const PartNumberLookup& lookup,
                                 std::string part_number, const LookupSteps& steps) {
    LookupResult result;
    result.asked = part_number;
    std::vector<std::string> tried;
    for (;;) {
        tried.push_back(part_number);
        call(steps.searching, part_number);
        if (auto found = find_part_number(console, lookup.files, part_number)) {
            result.part_number = std::move(part_number);
            result.record = std::move(found);
            return result;
        }
        call(steps.not_located, part_number);
        call(steps.checking_cross_reference, part_number);
        CrossReferenceResult cross = check_cross_reference(console, lookup.cross_reference, part_number);
        result.approximate = cross.approximate;
        if (!cross.replacement) {
            result.part_number = std::move(part_number);
            return result;
        }
        // Ends circular references: with A replaced by B and B by A, the second round finds A in
        // `tried` and returns B with chain_closed set. A number listed as its own replacement
        // stops in the first round.
        if (std::find(tried.begin(), tried.end(), *cross.replacement) != tried.end()) {
            result.part_number = std::move(part_number);
            result.chain_closed = true;
            return result;
        }
        part_number = std::move(*cross.replacement);
    }
}

}  // namespace guide_common
