/*
 * Compares two record lists of one layout and writes a line for each difference. Both lists are
 * first given unique keys, then matched through maps from key to position. Removed and changed
 * records come first in the old order, then added ones in the new order. A change of order alone
 * is reported when nothing else differs.
 */
#include "catalog/record_diff.hpp"

#include <map>
#include <string>
#include <utility>

#include "catalog/shown_text.hpp"

namespace catalog {

namespace {

/// A record's key: its typed part number (for a cross reference, the whole
/// entry) and which occurrence of that key it is.
using Key = std::pair<std::string, int>;

// The result runs parallel to `records`. Repeated keys are numbered from 0, so A, B, A becomes (A,
// 0), (B, 0), (A, 1) and the second A is matched with the second A of the other list.
std::vector<Key> keys_of(const FileLayout& layout, const std::vector<Record>& records) {
    std::map<std::string, int> seen;
    std::vector<Key> keys;
    for (const Record& record : records) {
        std::string key = record[static_cast<std::size_t>(layout.typed_field)];
        if (layout.kind == FileKind::cross_reference) {
            for (std::size_t i = 0; i < record.size(); ++i) {
                // The NUL between fields keeps "AB" + "C" apart from "A" + "BC". As the whole
                // entry is the key, an edited cross reference shows up as removed and added.
                if (static_cast<int>(i) != layout.typed_field) key += '\0' + record[i];
            }
        }
        const int occurrence = seen[key]++;
        keys.emplace_back(std::move(key), occurrence);
    }
    return keys;
}

/// The record as its typed part number, or all its fields by name for a
/// cross reference.
std::string described(const FileLayout& layout, const Record& record) {
    if (layout.kind == FileKind::device) return quoted_text(record[0]);
    std::string text = quoted_text(record[static_cast<std::size_t>(layout.typed_field)]);
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (static_cast<int>(i) == layout.typed_field) continue;
        text += " " + std::string(layout.fields[i]) + "=" + quoted_text(record[i]);
    }
    return text;
}

}  // namespace

bool write_record_diff(const FileLayout& layout, std::string_view label, const std::vector<Record>& old,
                       const std::vector<Record>& now, std::ostream& out) {
    const std::vector<Key> old_keys = keys_of(layout, old);
    const std::vector<Key> new_keys = keys_of(layout, now);
    std::map<Key, std::size_t> old_at;
    std::map<Key, std::size_t> new_at;
    // Keys are unique within a list, so emplace drops none.
    for (std::size_t i = 0; i < old_keys.size(); ++i) old_at.emplace(old_keys[i], i);
    for (std::size_t i = 0; i < new_keys.size(); ++i) new_at.emplace(new_keys[i], i);
    bool differs = false;
    const auto line = [&](const std::string& text) {
        out << label << ": " << text << '\n';
        differs = true;
    };
    for (std::size_t i = 0; i < old.size(); ++i) {
        const auto match = new_at.find(old_keys[i]);
        if (match == new_at.end()) {
            line("removed " + described(layout, old[i]));
            continue;
        }
        const Record& then = old[i];
        const Record& later = now[match->second];
        // Relies on both records having the same number of fields, as records of one layout do.
        for (std::size_t field = 0; field < then.size(); ++field) {
            if (then[field] != later[field]) {
                line("changed " + quoted_text(then[0]) + " " + std::string(layout.fields[field]) + ": " +
                     quoted_text(then[field]) + " -> " + quoted_text(later[field]));
            }
        }
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!old_at.contains(new_keys[i])) line("added " + described(layout, now[i]));
    }
    // The same records; the guides also care in which order.
    if (!differs && old_keys != new_keys) line("the records' order changed");
    return differs;
}

}  // namespace catalog
