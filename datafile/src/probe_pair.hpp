// The probe pair of the part-number scan: the two characters of the text
// looked for by which the block kernels find its candidates (a byte equal
// to the first with the second that far behind it), chosen as the pair that
// stands least often in the first bytes of the file.
#pragma once

#include <cstddef>
#include <string_view>

namespace datafile {

/// The characters of a text at `first_at` and `distance` (less than a
/// block) behind it.
struct ProbePair {
    std::size_t first_at = 0;
    std::size_t distance = 0;
};

/// The bytes in front of a scan in which the pairs are counted.
inline constexpr std::size_t probe_sample = 8192;

/// The pair of `text` that stands least often in `sample` (a catalogue's
/// first records): part numbers share their first characters, so a pair
/// fixed in advance may stand in most records. Among pairs as rare, the one
/// of the rarest characters. The pairs are taken among the text's first
/// twelve and last twelve characters.
[[nodiscard]] ProbePair rarest_pair(std::string_view text, std::string_view sample);

}  // namespace datafile
