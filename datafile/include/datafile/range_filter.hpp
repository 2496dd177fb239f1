// Which records a scan hands over: closed intervals that numbers of a record
// must lie in. A position a record does not have stands for 0; an interval on
// such a position is decided once, and when it misses 0 no record can pass.
#pragma once

#include <limits>
#include <span>
#include <vector>

namespace datafile {

class RangeFilter {
public:
    /// The closed interval [lower, upper] for the number at `position` (from 0).
    struct Range {
        int position = 0;
        float lower = 0.0F;
        float upper = 0.0F;

        [[nodiscard]] bool contains(float value) const { return lower <= value && value <= upper; }
    };

    /// A filter that every record passes until intervals are required.
    RangeFilter() = default;
    /// A filter on records with `fields` numbers that count: positions at
    /// or beyond it stand for 0, whatever a record holds there.
    explicit RangeFilter(int fields) : fields_(fields) {}

    /// Requires the number at `position` to lie in [lower, upper].
    void require(int position, float lower, float upper);

    /// The filter as it applies to records of `count` numbers.
    [[nodiscard]] RangeFilter for_records(int count) const;

    /// Whether no record can pass: an interval on a position the records
    /// lack does not hold 0.
    [[nodiscard]] bool none_passes() const { return none_passes_; }

    /// The intervals on positions the records have, in the order required.
    [[nodiscard]] std::span<const Range> ranges() const { return ranges_; }

    /// Whether a record passes: `in_range(j, range)` tells whether the
    /// record's number at range.position lies in ranges()[j].
    template <class InRange>
    [[nodiscard]] bool passes(InRange&& in_range) const {
        if (none_passes_) return false;
        for (std::size_t j = 0; j < ranges_.size(); ++j) {
            if (!in_range(j, ranges_[j])) return false;
        }
        return true;
    }

private:
    int fields_ = std::numeric_limits<int>::max();
    std::vector<Range> ranges_;
    bool none_passes_ = false;
};

}  // namespace datafile
