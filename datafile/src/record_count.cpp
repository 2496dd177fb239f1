// The record counts of the data files.
#include "datafile/record_count.hpp"

#include <cmath>
#include <limits>

namespace datafile {

namespace {

// Beyond this a file would end long before its count is reached.
constexpr double max_records = 9.0e18;

}  // namespace

std::int64_t records_to_read(float count) {
    if (!(count >= 1.0F)) return 0;
    if (static_cast<double>(count) >= max_records) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::floor(static_cast<double>(count)));
}

std::int64_t records_to_compare(float count) {
    // Record 1 is always compared; the next one while N - 1 is greater than
    // the number of the record just compared.
    const double last = static_cast<double>(count - 1.0F);
    if (!(last > 1.0)) return 1;
    if (last >= max_records) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::ceil(last));
}

}  // namespace datafile
