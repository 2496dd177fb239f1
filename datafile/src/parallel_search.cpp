#include "parallel_search.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string_view>

#include "console/item_syntax.hpp"
#include "file_pieces.hpp"

// The browser edition runs on one thread: it searches in sequence.
#if !defined(__EMSCRIPTEN__)
#include <condition_variable>
#include <mutex>
#include <vector>
#endif

namespace datafile {

#if defined(__EMSCRIPTEN__)

struct PieceSearch::State {};

bool PieceSearch::worth(std::uint64_t, ParallelScan) {
    return false;
}

std::uint64_t PieceSearch::piece_bytes(ParallelScan) {
    return 0;
}

PieceSearch::PieceSearch(const console::InputFile&, std::uint64_t, std::uint64_t, const SearchTests&,
                         const block_kernels::Kernels&, ParallelScan) {}

PieceSearch::~PieceSearch() = default;

std::optional<SearchPiece> PieceSearch::next() {
    return std::nullopt;
}

#else

namespace {

using block_kernels::block;

// Decides the records of pieces, reading each through a buffer of its own.
class Decider {
public:
    Decider()
        : storage_(new char[capacity + 4 * block + 1 + block_kernels::padding]),
          scan_(std::make_unique<block_kernels::RecordScan>()) {}

    // Room for line_start_from between pieces.
    [[nodiscard]] char* scratch() const { return storage_.get(); }

    // The piece from `start` to `end`; unusable when it cannot be decided
    // here (a block that is not simple, the end-of-file byte, a record longer
    // than the buffer, a failed read) or `stop` is set meanwhile.
    SearchPiece decide(const console::InputFile& file, std::uint64_t start, std::uint64_t end,
                       const SearchTests& tests, const block_kernels::Kernels& kernels,
                       const std::atomic<bool>& stop) {
        const SearchPiece unusable{false, start, end, 0, false};
        SearchPiece piece{true, start, end, 0, false};
        block_kernels::RecordScan& s = *scan_;
        block_kernels::set_items(s, static_cast<std::uint32_t>(tests.items));
        s.range = tests.first;
        s.at = static_cast<std::uint32_t>(tests.first_at);
        s.rule_out_all = tests.none_passes;
        constexpr std::int64_t plenty = std::numeric_limits<std::int64_t>::max() / 4;
        s.records_left = plenty;
        block_kernels::restart(s, 0);
        char* const b = storage_.get();
        std::size_t have = 0;  // bytes of the piece in b, the first at `base`
        std::uint64_t base = start;
        for (;;) {
            if (stop.load(std::memory_order_relaxed)) return unusable;
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(capacity - have, end - (base + have)));
            if (want > 0) {
                const std::optional<std::size_t> got = file.read_at(base + have, std::span<char>(b + have, want));
                if (!got || *got == 0) return unusable;
                if (std::memchr(b + have, file_pieces::end_of_file_byte, *got) != nullptr) return unusable;
                have += *got;
            }
            const bool last = base + have == end;
            s.buf = b;
            s.end = have;
            if (last) {
                // Line feeds behind the piece: behind its last line end they
                // end nothing, and behind an item at the file's end they end
                // it, as the end of the file does. The blocks read reach
                // over the first of them.
                std::memset(b + have, '\n', 2 * block + 1);
                s.end = have + 2 * block;
            }
            for (bool more = true; more;) {
                switch (kernels.find_records(s)) {
                    case block_kernels::Stop::matched:
                        piece.may_pass = piece.may_pass || may_pass(b, s.ends.data(), tests);
                        break;
                    case block_kernels::Stop::bytes:
                        more = false;
                        break;
                    case block_kernels::Stop::done:
                    case block_kernels::Stop::not_simple:
                        return unusable;
                }
            }
            if (last) break;
            // The record in progress to the front.
            const std::size_t keep = s.start;
            if (keep == 0 && have == capacity) return unusable;
            std::memmove(b, b + keep, have - keep);
            have -= keep;
            base += keep;
            block_kernels::restart(s, 0);
        }
        // A quote still open at a line end makes a block not simple.
        if (s.state.quoted) return unusable;
        piece.item_ends = static_cast<std::uint64_t>(plenty - s.records_left) *
                              static_cast<std::uint64_t>(tests.items) +
                          s.in_record;
        return piece;
    }

private:
    // Whether no test rules out the record whose item ends are `ends`, as
    // the record scan asks them.
    static bool may_pass(const char* b, const std::uint32_t* ends, const SearchTests& tests) {
        if (tests.none_passes) return false;
        for (std::size_t j = 0; j < tests.tests.size(); ++j) {
            const auto k = static_cast<std::size_t>(tests.ranges[j].position);
            std::size_t begin = ends[k] + 1;
            const std::size_t stop = ends[k + 1];
            const number_range::Decision decision = tests.tests[j].decide({b + begin, stop - begin});
            if (decision == number_range::out) return false;
            if (decision == number_range::convert) {
                while (begin < stop && (b[begin] == '\r' || b[begin] == '\n')) ++begin;
                if (!tests.tests[j].contains(console::number_item_value_padded({b + begin, stop - begin})))
                    return false;
            }
        }
        return true;
    }

    // A read, and the record in progress in front of it.
    static constexpr std::size_t longest_record = std::size_t{16} * 1024;
    static constexpr std::size_t capacity = file_pieces::read_bytes + longest_record;
    std::unique_ptr<char[]> storage_;
    std::unique_ptr<block_kernels::RecordScan> scan_;
};

}  // namespace

struct PieceSearch::State {
    State(const console::InputFile& file_in, std::uint64_t from_in, std::uint64_t size_in, std::uint64_t piece_in,
          std::uint64_t pieces_in, unsigned threads, const SearchTests& tests_in,
          const block_kernels::Kernels& kernels_in)
        : file(file_in), from(from_in), size(size_in), piece(piece_in), pieces(pieces_in),
          ahead(2 * std::uint64_t{threads}), tests(tests_in), kernels(kernels_in), results(pieces_in),
          deciders(threads) {}

    const console::InputFile& file;
    std::uint64_t from;
    std::uint64_t size;
    std::uint64_t piece;
    std::uint64_t pieces;
    std::uint64_t ahead;  // pieces decided at most in front of the reader
    SearchTests tests;
    const block_kernels::Kernels& kernels;

    std::mutex lock;
    // Each waits for one thing only, so that a piece decided wakes the
    // reader only when it is the one the reader waits for, and a piece
    // handed over wakes one thread at most.
    std::condition_variable decided;  // the reader waits for results[handed]
    std::condition_variable room;     // the threads wait for a piece to take
    std::vector<std::optional<SearchPiece>> results;
    std::uint64_t next_piece = 0;  // the next piece to take
    std::uint64_t handed = 0;      // pieces handed to the reader
    std::atomic<bool> stopping{false};
    std::vector<Decider> deciders;  // the reader's first
    std::optional<file_pieces::Helpers> helpers;

    // Takes a piece to decide, the lock held; false when none is to be
    // taken now.
    bool take(std::uint64_t& k) {
        if (stopping.load(std::memory_order_relaxed) || next_piece >= pieces || next_piece >= handed + ahead)
            return false;
        k = next_piece++;
        return true;
    }

    void decide(Decider& decider, std::uint64_t k) {
        const std::uint64_t nominal = from + k * piece;
        const std::optional<std::uint64_t> start =
            k == 0 ? std::optional<std::uint64_t>(from)
                   : file_pieces::line_start_from(file, nominal, size, decider.scratch());
        const std::optional<std::uint64_t> end =
            k + 1 == pieces ? std::optional<std::uint64_t>(size)
                            : file_pieces::line_start_from(file, nominal + piece, size, decider.scratch());
        SearchPiece found;
        if (start && end && *start <= *end) found = decider.decide(file, *start, *end, tests, kernels, stopping);
        bool awaited = false;
        {
            const std::lock_guard<std::mutex> held(lock);
            results[k] = found;
            awaited = k == handed;
        }
        if (awaited) decided.notify_one();
    }

    void work(Decider& decider) {
        for (;;) {
            std::uint64_t k = 0;
            {
                std::unique_lock<std::mutex> held(lock);
                room.wait(held, [&] {
                    return stopping.load(std::memory_order_relaxed) || next_piece >= pieces ||
                           next_piece < handed + ahead;
                });
                if (!take(k)) return;
            }
            decide(decider, k);
        }
    }
};

namespace {

// The search's pieces are a quarter of the count's: deciding a piece costs
// more than counting one, and smaller pieces share the last ones out better.
std::uint64_t search_piece(ParallelScan scan) {
    return std::max<std::size_t>(scan.piece_bytes / 4, 1);
}

}  // namespace

bool PieceSearch::worth(std::uint64_t bytes, ParallelScan scan) {
    const std::uint64_t piece = search_piece(scan);
    return threads_for_pieces((bytes + piece - 1) / piece, scan) >= 2;
}

std::uint64_t PieceSearch::piece_bytes(ParallelScan scan) {
    return search_piece(scan);
}

PieceSearch::PieceSearch(const console::InputFile& file, std::uint64_t from, std::uint64_t size,
                         const SearchTests& tests, const block_kernels::Kernels& kernels, ParallelScan scan) {
    const std::uint64_t piece = search_piece(scan);
    const std::uint64_t pieces = size > from ? (size - from + piece - 1) / piece : 0;
    const unsigned threads = threads_for_pieces(pieces, scan);
    state_ = std::make_unique<State>(file, from, size, piece, pieces, threads, tests, kernels);
    State& s = *state_;
    s.helpers.emplace(threads - 1, [&s](unsigned t) { s.work(s.deciders[t]); });
}

PieceSearch::~PieceSearch() {
    State& s = *state_;
    {
        const std::lock_guard<std::mutex> held(s.lock);
        s.stopping.store(true, std::memory_order_relaxed);
    }
    s.room.notify_all();
    if (s.helpers) s.helpers->join();
}

std::optional<SearchPiece> PieceSearch::next() {
    State& s = *state_;
    std::unique_lock<std::mutex> held(s.lock);
    if (s.handed >= s.pieces) return std::nullopt;
    for (;;) {
        if (s.results[s.handed]) {
            const SearchPiece piece = *s.results[s.handed];
            ++s.handed;
            held.unlock();
            s.room.notify_one();
            return piece;
        }
        // The reader decides a piece itself rather than wait.
        std::uint64_t k = 0;
        if (s.take(k)) {
            held.unlock();
            s.decide(s.deciders[0], k);
            held.lock();
            continue;
        }
        s.decided.wait(held);
    }
}

#endif

}  // namespace datafile
