// The probe pair of the part-number scan: the two characters of the text
// looked for by which the block kernels find its candidates (a byte equal
// to the first with the second that far behind it), chosen as the pair that
// stands least often in the first bytes of the file. The second may be the
// byte behind the text, which ends the item in an exact match: a comma, a
// line end or the closing quote.
#pragma once

#include <cstddef>
#include <string_view>

namespace datafile {

/// The characters of a text at `first_at` and `distance` (less than a
/// block) behind it; with `to_end`, the byte behind the text (`distance`
/// is the text's size less `first_at`) that ends its item.
struct ProbePair {
    std::size_t first_at = 0;
    std::size_t distance = 0;
    bool to_end = false;
};

/// The bytes in front of a scan in which the pairs are counted.
inline constexpr std::size_t probe_sample = 8192;

/// The pair of `text` that stands least often in `sample` (a catalogue's
/// first records): part numbers share their first characters, so a pair
/// fixed in advance may stand in most records, and a text that starts every
/// record stands in all of them but is followed by an item end in none.
/// Among pairs as rare, the one of the rarest characters. The pairs are
/// taken among the text's first twelve and last twelve characters and the
/// item end behind it. An empty text has none.
[[nodiscard]] ProbePair rarest_pair(std::string_view text, std::string_view sample);

}  // namespace datafile
