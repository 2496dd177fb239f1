// The intervals of a record scan, split into those tested on each record and
// those decided once on 0.
#include "datafile/range_filter.hpp"

#include <algorithm>

namespace datafile {

void RangeFilter::require(int position, float lower, float upper) {
    const Range range{position, lower, upper};
    if (position >= 0 && position < fields_) {
        ranges_.push_back(range);
    } else if (!range.contains(0.0F)) {
        none_passes_ = true;
    }
}

RangeFilter RangeFilter::for_records(int count) const {
    RangeFilter narrowed(std::min(fields_, std::max(count, 0)));
    narrowed.none_passes_ = none_passes_;
    for (const Range& range : ranges_) narrowed.require(range.position, range.lower, range.upper);
    return narrowed;
}

}  // namespace datafile
