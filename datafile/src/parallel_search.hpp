// Searching a large stretch of a data file on several threads, for the
// record scan (record_scan.cpp). The stretch is cut into pieces that begin
// at line starts (file_pieces.hpp); each piece is read at an offset into a
// small buffer of its own and its records decided by the same block kernels
// and intervals as in sequence, taking its first line start for a record
// start. The results come back in file order: the reader passes over a
// piece in which no record can pass, where the piece starts where the
// records before it end and holds whole records, and reads every other piece
// in sequence, so that the records handed over, their order and every error
// are those of one thread. The threads work a few pieces ahead of the reader
// and stop when it is done with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "block_kernels.hpp"
#include "console/roles.hpp"
#include "datafile/parallel_scan.hpp"
#include "datafile/range_filter.hpp"
#include "number_range.hpp"

namespace datafile {

/// The tests of a search, as the record scan asks them.
struct SearchTests {
    int items = 0;                                  ///< of a record: its text and numbers (1 to 64)
    std::span<const number_range::Range> tests;     ///< tests[j] decides ranges[j] from the digits
    std::span<const RangeFilter::Range> ranges;
    const number_range::Range* first = nullptr;     ///< the one the kernel asks every record (or none)
    std::size_t first_at = 0;                       ///< the item end in front of its number
    bool none_passes = false;
};

/// One piece as a thread found it.
struct SearchPiece {
    bool usable = false;          ///< simple blocks only, no end-of-file byte, read whole
    std::uint64_t start = 0;      ///< a line start (or where the search began)
    std::uint64_t end = 0;        ///< the next piece's start, or the file's end
    std::uint64_t item_ends = 0;  ///< from `start` on, as if no item were in progress there
    bool may_pass = false;        ///< a record in it (taking `start` for a record start) no test rules out
};

class PieceSearch {
public:
    /// Whether a stretch of `bytes` is searched in pieces with `scan`.
    [[nodiscard]] static bool worth(std::uint64_t bytes, ParallelScan scan);
    /// The bytes of a piece with `scan`.
    [[nodiscard]] static std::uint64_t piece_bytes(ParallelScan scan);

    /// Starts the threads on the pieces of `file` from `from` (where no
    /// item is in progress) to `size`.
    PieceSearch(const console::InputFile& file, std::uint64_t from, std::uint64_t size, const SearchTests& tests,
                const block_kernels::Kernels& kernels, ParallelScan scan);
    /// Stops the threads and waits for them.
    ~PieceSearch();
    PieceSearch(const PieceSearch&) = delete;
    PieceSearch& operator=(const PieceSearch&) = delete;

    /// The next piece in file order (decided here when no thread has done
    /// it yet); nullopt behind the last.
    std::optional<SearchPiece> next();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace datafile
