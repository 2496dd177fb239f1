// Look-up by characteristics apart from any drawing: one pass over a data
// file keeping the devices whose two priority parameters lie in their closed
// intervals (and, where asked, whose package matches), and the two-phase
// neighbour-exchange ordering of the kept devices. The guides' search
// screens and the catalogue tool call the same functions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "datafile/data_file_reader.hpp"
#include "guide_common/part_number_lookup.hpp"

namespace guide_common {

/// Record fields kept for each device: positions 0 to 7 of its numbers.
inline constexpr int match_field_count = 8;

/// One kept device: its part number as read and its record fields 0 to 7.
/// A record with fewer numbers leaves the last fields at 0; a record with
/// more loses the rest.
struct MatchRow {
    std::string part_number;
    std::array<float, match_field_count> fields{};
};

/// The devices kept by one search, in order of finding and, once ordered,
/// in the order of the two priority parameters.
struct MatchTable {
    std::vector<MatchRow> rows;
    [[nodiscard]] int match_count() const { return static_cast<int>(rows.size()); }
};

/// A closed interval: both ends belong to it.
struct Interval {
    float lower = 0.0F;
    float upper = 0.0F;
    [[nodiscard]] constexpr bool contains(float value) const { return lower <= value && value <= upper; }
};

/// What a device must satisfy to be kept.
struct SearchCriteria {
    int first_priority = 1;       ///< record field of the parameter of highest importance
    Interval first;               ///< its interval
    int second_priority = 2;      ///< record field of the parameter of second importance
    Interval second;              ///< its interval
    float wanted_package = 0.0F;  ///< 0: any package; otherwise field 0 must equal it
};

/// Whether a device with these record fields passes the package test and both intervals.
[[nodiscard]] bool passes(const SearchCriteria& criteria, const std::array<float, match_field_count>& fields);

struct SearchResult {
    MatchTable table;
    /// A device beyond `row_limit` passed: the scan stopped there.
    bool more_than_limit = false;
};

/// Reads `file` from its record count on (records of a part number and
/// `numbers_per_record` numbers) and keeps the passing devices in file
/// order. The device after the first `row_limit` passing ones ends the scan:
/// the records after it are not read. `located` is called with the new
/// count after each kept device, before the next record is read; `kept`
/// with the record of each kept device as the reader hands it over (its
/// numbers' own texts among it).
[[nodiscard]] SearchResult search_data_file(
    datafile::DataFileReader& file, int numbers_per_record, const SearchCriteria& criteria, int row_limit,
    const std::function<void(int match_count)>& located = {},
    const std::function<void(const datafile::DataFileReader::RecordView& record)>& kept = {});

enum class OrderOutcome { ordered, abandoned };

/// Orders the rows descending by field `first_priority`, rows equal there
/// descending by field `second_priority`, rows equal in both in their
/// present order. Phase 1 exchanges neighbours by the first field until a
/// pass exchanges none; phase 2 does the same by the second field among
/// equal first fields, and asks `abandon_requested` before each of its
/// steps: when it answers true the ordering stops at once (the table is
/// then only partly ordered).
OrderOutcome order_matches(MatchTable& table, int first_priority, int second_priority,
                           const std::function<bool()>& abandon_requested = {});

}  // namespace guide_common
