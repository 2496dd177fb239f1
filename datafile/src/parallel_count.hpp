// Counting the item ends of a large stretch of a data file on several
// threads, for the part-number scan.
//
// A line start is a fresh start of the item syntax: every item ends at a
// line end (a quote left open runs to it), and blanks or a comma behind an
// item belong to it only on its own line. So the item ends of the lines
// from any line start on follow from their bytes alone, and pieces of the
// file that begin at line starts are counted apart, by the same block
// kernels as the sequential scan, and added up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "block_kernels.hpp"
#include "console/roles.hpp"
#include "datafile/parallel_scan.hpp"

namespace datafile {

/// The text a part-number scan looks for, and its probe pair: the
/// characters at `first_at` and `distance` (less than a block) behind it,
/// or with `to_end` the item end behind the text.
struct LookedFor {
    std::string_view text;
    std::size_t first_at = 0;
    std::size_t distance = 0;
    bool to_end = false;
};

/// What count_clean_prefix found: the bytes from `from` to `end` hold
/// `item_ends` item ends (end is `from` when nothing could be passed over).
struct CountedPrefix {
    std::uint64_t end = 0;
    std::uint64_t item_ends = 0;
};

/// The longest stretch of `file` from `from` (where no item is in progress)
/// up to a line start that is made of simple blocks only, holds neither
/// `text` (not empty) nor the end-of-file byte, and holds fewer than `need`
/// item ends. Its records can be passed over by their count: none of them
/// has the text, and the file does not end in them. Nothing is passed over
/// where the file cannot be read at an offset or a read fails.
[[nodiscard]] CountedPrefix count_clean_prefix(const console::InputFile& file, std::uint64_t from,
                                               std::uint64_t size, const LookedFor& looked_for,
                                               std::uint64_t need, const block_kernels::Kernels& kernels,
                                               ParallelScan scan);

}  // namespace datafile
