// The order in which the record scan asks a record its intervals. Every
// interval first asks the bytes of its number; the first that rules its
// number out ends the test, so the intervals that rule out most go first.
// All of them are asked on a sample of the first records, each counting
// the records it rules out; then the order is set by those counts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "datafile/range_filter.hpp"
#include "number_range.hpp"

namespace datafile {

class IntervalOrder {
public:
    /// An interval with its item's place: what every record asks, without
    /// a look-up of the interval first.
    struct Asked {
        const number_range::Range* range;
        std::size_t at;    ///< the item's number within the record
        std::size_t test;  ///< the interval's number in the filter
    };

    /// The records in the sample.
    static constexpr std::int64_t sample = 256;

    /// `tests[j]` decides `ranges[j]` from the digits.
    IntervalOrder(std::span<const number_range::Range> tests, std::span<const RangeFilter::Range> ranges)
        : outs_(tests.size()) {
        for (std::size_t j = 0; j < tests.size(); ++j) {
            asked_.push_back({&tests[j], static_cast<std::size_t>(ranges[j].position), j});
        }
    }

    /// The intervals in the order to ask them.
    [[nodiscard]] std::span<const Asked> asked() const { return asked_; }
    /// Whether the order is not set yet: every interval is asked.
    [[nodiscard]] bool sampling() const { return sampled_ < sample; }
    /// While sampling: interval `test` ruled a record out.
    void ruled_out(std::size_t test) { ++outs_[test]; }
    /// While sampling: counts a record asked. True when it completes the
    /// sample: the order is set from then on.
    bool record_asked() {
        if (++sampled_ != sample) return false;
        std::stable_sort(asked_.begin(), asked_.end(),
                         [&](const Asked& a, const Asked& b) { return outs_[a.test] > outs_[b.test]; });
        return true;
    }

private:
    std::vector<Asked> asked_;
    std::vector<std::int64_t> outs_;
    std::int64_t sampled_ = 0;
};

}  // namespace datafile
