// How many records a data file's count announces.
#pragma once

#include <cstdint>

namespace datafile {

/// The number of records a file announcing `count` holds: the records 1 to
/// `count` (none when it is below 1, fractions cut off).
[[nodiscard]] std::int64_t records_to_read(float count);

/// The number of records of a cross reference announcing `count` that are
/// compared: N - 1, at least 1.
[[nodiscard]] std::int64_t records_to_compare(float count);

}  // namespace datafile
