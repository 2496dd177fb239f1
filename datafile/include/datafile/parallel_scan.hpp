// How many threads the part-number scan and the record scan read a large
// data file with. A file of at least two pieces is read in pieces at once,
// each from a line start (where the item syntax starts afresh); the results
// are the same as those of one thread, so tests and measurements may
// choose.
#pragma once

#include <cstddef>
#include <cstdint>

namespace datafile {

struct ParallelScan {
    unsigned threads = 1;         ///< 1: the file is read in sequence only
    std::size_t piece_bytes = 0;  ///< the bytes one thread counts at a time
};

/// The default: the processor's threads, at most 8, in pieces of 1 MiB.
[[nodiscard]] ParallelScan default_parallel_scan();

/// The threads that count or search `pieces` pieces with `scan`: fewer for
/// fewer pieces, as a thread's start costs more than a short share saves.
[[nodiscard]] unsigned threads_for_pieces(std::uint64_t pieces, ParallelScan scan);

/// The one in use: the default unless use_parallel_scan chose another.
[[nodiscard]] ParallelScan parallel_scan_in_use();

/// Uses `scan` for the scans started from now on (threads at least 1,
/// pieces at least 1 byte).
void use_parallel_scan(ParallelScan scan);

}  // namespace datafile
