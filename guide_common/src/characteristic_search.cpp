/*
 * Tests devices against a wanted package and two ranges, collects the matching ones from a data
 * file, and orders them by two priority fields. The search turns the criteria into a filter for
 * the reader, copies each record handed over into a table row and reports it through the
 * callbacks. Ordering is a separate step on the finished table, so a caller can leave the rows in
 * file order.
 */
#include "guide_common/characteristic_search.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "datafile/record_count.hpp"

namespace guide_common {

namespace {

// A position outside the record reads as 0 for every row, so rows tie on it and it causes no
// exchange.
float field(const MatchRow& row, int position) {
    if (position < 0 || position >= match_field_count) return 0.0F;
    return row.fields[static_cast<std::size_t>(position)];
}

}  // namespace

bool passes(const SearchCriteria& criteria, const std::array<float, match_field_count>& fields) {
    const auto value = [&](int position) {
        return position >= 0 && position < match_field_count ? fields[static_cast<std::size_t>(position)]
                                                             : 0.0F;
    };
    // Package 0 accepts every package; any other code must equal field 0 exactly.
    if (criteria.wanted_package != 0.0F && fields[0] != criteria.wanted_package) return false;
    return criteria.first.contains(value(criteria.first_priority)) &&
           criteria.second.contains(value(criteria.second_priority));
}

SearchResult search_data_file(datafile::DataFileReader& file, int numbers_per_record,
                              const SearchCriteria& criteria, int row_limit,
                              const std::function<void(int match_count)>& located,
                              const std::function<void(const datafile::DataFileReader::RecordView&)>& kept_record) {
    SearchResult result;
    // The record count is read as the next number, so the reader must still stand in front of it.
    const std::int64_t count = datafile::records_to_read(file.read_number());
    const int kept = std::min(numbers_per_record, match_field_count);
    // The test of passes() as intervals on record fields: the reader hands
    // over only the devices in all of them. A field beyond the kept ones
    // is 0 for the test, whatever the record holds.
    datafile::RangeFilter filter(kept);
    if (criteria.wanted_package != 0.0F) filter.require(0, criteria.wanted_package, criteria.wanted_package);
    filter.require(criteria.first_priority, criteria.first.lower, criteria.first.upper);
    filter.require(criteria.second_priority, criteria.second.lower, criteria.second.upper);
    (void)file.scan_records(numbers_per_record, {}, filter, 1, count,
                            [&](const datafile::DataFileReader::RecordView& view) {
                                // Checked before a row is added: with a limit of 2, two matches
                                // leave the flag false, and a third sets it and ends the scan
                                // unstored.
                                if (result.table.match_count() >= row_limit) {
                                    result.more_than_limit = true;
                                    return false;
                                }
                                MatchRow& row = result.table.rows.emplace_back();
                                row.part_number.assign(view.text);
                                for (int i = 0; i < kept; ++i) {
                                    row.fields[static_cast<std::size_t>(i)] = view.number(i);
                                }
                                // Both callbacks are optional and run once the row is filled, so
                                // the reported count includes it.
                                if (kept_record) kept_record(view);
                                if (located) located(result.table.match_count());
                                return true;
                            });
    return result;
}

// Sorts descending by neighbour exchanges in two phases. Rows (5,1), (7,2), (5,3) become (7,2),
// (5,1), (5,3), then (7,2), (5,3), (5,1).
OrderOutcome order_matches(MatchTable& table, int first_priority, int second_priority,
                           const std::function<bool()>& abandon_requested) {
    std::vector<MatchRow>& rows = table.rows;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // The strict comparison leaves ties alone; exchanging equal rows would keep the loop
            // running forever.
            if (field(rows[i], first_priority) > field(rows[i - 1], first_priority)) {
                std::swap(rows[i], rows[i - 1]);
                exchanged = true;
            }
        }
    }
    exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // Asked before each comparison of this phase only. Abandoning keeps all rows, ordered
            // by first priority but perhaps not yet by second.
            if (abandon_requested && abandon_requested()) return OrderOutcome::abandoned;
            // Exchanging only within equal first values preserves the order of the first phase.
            if (field(rows[i], first_priority) == field(rows[i - 1], first_priority) &&
                field(rows[i], second_priority) > field(rows[i - 1], second_priority)) {
                std::swap(rows[i], rows[i - 1]);
                exchanged = true;
            }
        }
    }
    return OrderOutcome::ordered;
}

}  // namespace guide_common
