#include "guide_common/characteristic_search.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

namespace guide_common {

namespace {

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
    if (criteria.wanted_package != 0.0F && fields[0] != criteria.wanted_package) return false;
    return criteria.first.contains(value(criteria.first_priority)) &&
           criteria.second.contains(value(criteria.second_priority));
}

SearchResult search_data_file(DataFileReader& file, int numbers_per_record, const SearchCriteria& criteria,
                              int row_limit, const std::function<void(int match_count)>& located) {
    SearchResult result;
    const std::int64_t count = records_to_read(file.read_number());
    const int kept = std::min(numbers_per_record, match_field_count);
    // The fields the test looks at are converted for every record, the
    // others only for a device kept; a field the record does not have is 0.
    std::array<int, 3> tested{};
    std::size_t tested_count = 0;
    const auto test = [&](int position) {
        if (position < 0 || position >= kept) return;
        int* const end = tested.data() + tested_count;
        int* const at = std::lower_bound(tested.data(), end, position);
        if (at != end && *at == position) return;
        std::copy_backward(at, end, end + 1);
        *at = position;
        ++tested_count;
    };
    if (criteria.wanted_package != 0.0F) test(0);
    test(criteria.first_priority);
    test(criteria.second_priority);
    (void)file.scan_records(numbers_per_record, std::span<const int>(tested.data(), tested_count), 1, count,
                            [&](const DataFileReader::RecordView& view) {
                                std::array<float, match_field_count> fields{};
                                for (std::size_t i = 0; i < tested_count; ++i) {
                                    fields[static_cast<std::size_t>(tested[i])] = view.values[i];
                                }
                                if (!passes(criteria, fields)) return true;
                                if (result.table.match_count() >= row_limit) {
                                    result.more_than_limit = true;
                                    return false;
                                }
                                MatchRow& row = result.table.rows.emplace_back();
                                row.part_number.assign(view.text);
                                for (int i = 0; i < kept; ++i)
                                    row.fields[static_cast<std::size_t>(i)] = view.number(i);
                                if (located) located(result.table.match_count());
                                return true;
                            });
    return result;
}

OrderOutcome order_matches(MatchTable& table, int first_priority, int second_priority,
                           const std::function<bool()>& abandon_requested) {
    std::vector<MatchRow>& rows = table.rows;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 1; i < rows.size(); ++i) {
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
            if (abandon_requested && abandon_requested()) return OrderOutcome::abandoned;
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
