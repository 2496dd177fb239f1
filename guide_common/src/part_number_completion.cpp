/*
 * Completes a partly typed part number from the names on the diskette. The typed text is
 * normalised into a prefix, then the names of each data file and one column of the cross reference
 * are offered to a single collector. The collector keeps a bounded, sorted choice while the files
 * are still being read, so its answer is taken only after the last offer.
 */
#include "guide_common/part_number_completion.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "datafile/record_count.hpp"
#include "guide_common/data_file.hpp"
#include "guide_common/part_number.hpp"

namespace guide_common {
namespace {

/// The names that begin with a prefix, the first `limit` of them in text
/// order kept, and what all of them begin with.
class Candidates {
public:
    Candidates(std::string prefix, std::size_t limit) : prefix_(std::move(prefix)), limit_(limit) {}

    // A name that normalising would change is turned away, since a typed number is compared in
    // normalised form.
    void offer(std::string_view name) {
        if (!name.starts_with(prefix_) || normalise_part_number(name) != name) return;
        if (!common_) {
            common_ = std::string(name);
        } else {
            // Cuts the shared text back to where this name departs from it: "AB12" followed by
            // "AB17" leaves "AB1". It runs before the limit is applied, so names that are not kept
            // still shorten the result.
            const auto differs = std::mismatch(common_->begin(), common_->end(), name.begin(), name.end());
            common_->erase(differs.first, common_->end());
        }
        if (kept_.contains(std::string(name))) return;
        // With a limit of 2 and A and C kept, B goes in, C is erased and more_ becomes 1; a later
        // D only raises more_. With a limit of 0 the set stays empty, and the emptiness test keeps
        // rbegin() from being dereferenced.
        if (kept_.size() < limit_ || (!kept_.empty() && name < *kept_.rbegin())) {
            kept_.emplace(name);
            if (kept_.size() > limit_) {
                kept_.erase(std::prev(kept_.end()));
                ++more_;
            }
        } else {
            ++more_;
        }
    }

    [[nodiscard]] console::Completion completion() const {
        console::Completion result;
        result.candidates.assign(kept_.begin(), kept_.end());
        result.more = more_;
        // A lone candidate is filled in whole, even when it equals the prefix. Several candidates
        // fill only when their shared text is longer than what was typed; otherwise fill keeps its
        // initial value.
        if (kept_.size() == 1 && more_ == 0) {
            result.fill = *kept_.begin();
        } else if (common_ && common_->size() > prefix_.size()) {
            result.fill = *common_;
        }
        return result;
    }

private:
    std::string prefix_;
    std::size_t limit_;
    std::set<std::string, std::less<>> kept_;
    std::size_t more_ = 0;
    std::optional<std::string> common_;
};

void offer_data_file(console::Console& console, const DataFileLayout& file, Candidates& candidates) {
    datafile::DataFileReader reader = open_data_file(console, file.name);
    const std::int64_t count = datafile::records_to_read(reader.read_number());
    if (count < 1) return;
    reader.scan_records(file.numbers_per_record, {}, datafile::RangeFilter(), 1, count,
                        [&candidates](const datafile::DataFileReader::RecordView& record) {
                            candidates.offer(record.text);
                            return true;
                        });
}

void offer_cross_reference(console::Console& console, const CrossReferenceLayout& layout,
                           Candidates& candidates) {
    datafile::DataFileReader reader = open_data_file(console, layout.name);
    const std::int64_t count = datafile::records_to_compare(reader.read_number());
    std::string first;
    for (std::int64_t record = 1; record <= count; ++record) {
        reader.begin_record(record);
        // The copy keeps the first name usable whatever the second read_text does to the reader's
        // buffer.
        first.assign(reader.read_text());
        const std::string_view second = reader.read_text();
        // Offers the number that is being replaced, not its replacement; the layout tells which of
        // the two texts that is.
        candidates.offer(layout.order == CrossReferenceOrder::replacement_first ? second
                                                                                : std::string_view(first));
    }
}

}  // namespace

console::Completion complete_part_number(console::Console& console, const PartNumberLookup& lookup,
                                         std::string_view typed, std::size_t kept) {
    Candidates candidates(normalise_part_number(typed), kept);
    for (const DataFileLayout& file : lookup.files) offer_data_file(console, file, candidates);
    offer_cross_reference(console, lookup.cross_reference, candidates);
    return candidates.completion();
}

}  // namespace guide_common
