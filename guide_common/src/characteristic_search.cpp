#include "guide_common/characteristic_search.hpp"

#include <algorithm>
#include <cstdint>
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
    MatchRow row;
    for (std::int64_t record = 1; record <= count; ++record) {
        file.begin_record(record);
        row.part_number.assign(file.read_text());
        row.fields.fill(0.0F);
        for (int i = 0; i < kept; ++i) row.fields[static_cast<std::size_t>(i)] = file.read_number();
        if (numbers_per_record > kept) file.skip_items(numbers_per_record - kept);
        if (!passes(criteria, row.fields)) continue;
        if (result.table.match_count() >= row_limit) {
            result.more_than_limit = true;
            break;
        }
        result.table.rows.push_back(row);
        if (located) located(result.table.match_count());
    }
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
