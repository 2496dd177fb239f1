#include "parallel_count.hpp"

#include "file_pieces.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// The browser edition runs on one thread: it reads in sequence.
#if !defined(__EMSCRIPTEN__)
#include <string.h>
#endif

namespace datafile {

#if !defined(__EMSCRIPTEN__)
namespace {

using block_kernels::block;

using file_pieces::end_of_file_byte;
using file_pieces::line_start_from;
using file_pieces::read_bytes;
// The longest text looked for in pieces; a longer one is left to the
// sequential scan.
constexpr std::size_t longest_text = 4096;

// Item ends of one stretch of the file, from a line start (or a place with
// no item in progress) to a line start or the file's end.
class StretchCounter {
public:
    StretchCounter() : storage_(new char[capacity + 2 * block + 1 + block_kernels::padding]) {}

    // Room for a read of read_bytes between counts.
    [[nodiscard]] char* scratch() const { return storage_.get(); }

    // The item ends from `start` to `end`; nullopt when the stretch cannot be
    // passed over by its count (a block that is not simple, the text, the
    // end-of-file byte, a failed or short read), or when `needed` falls to
    // `piece` or below meanwhile (the piece is not needed any more). The
    // blocks are counted while they hold no candidate of the text's probe
    // pair, as in the sequential scan; only around a candidate are the bytes
    // compared.
    std::optional<std::uint64_t> count(const console::InputFile& file, std::uint64_t start, std::uint64_t end,
                                       const LookedFor& looked_for, const block_kernels::Kernels& kernels,
                                       const std::atomic<std::uint64_t>& needed, std::uint64_t piece) {
        const std::string_view text = looked_for.text;
        const std::size_t n = text.size();
        const std::size_t first_at = looked_for.first_at;
        const char second =
            looked_for.to_end ? block_kernels::item_end_most : text[first_at + looked_for.distance];
        const block_kernels::TextProbe probe{text[first_at], second, looked_for.distance, looked_for.to_end};
        char* const b = storage_.get();
        std::size_t have = 0;  // bytes of the stretch in b, the first at `base`
        std::uint64_t base = start;
        std::size_t w = 0;  // the next block to count
        block_kernels::SimpleState state;
        std::uint64_t ends = 0;
        for (;;) {
            if (piece >= needed.load(std::memory_order_relaxed)) return std::nullopt;
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(capacity - have, end - (base + have)));
            if (want > 0) {
                const std::optional<std::size_t> got =
                    file.read_at(base + have, std::span<char>(b + have, want));
                if (!got || *got == 0) return std::nullopt;
                if (std::memchr(b + have, end_of_file_byte, *got) != nullptr) return std::nullopt;
                have += *got;
            }
            const bool last = base + have == end;
            std::size_t stop_at = w;
            if (last) {
                // Line feeds behind the stretch: behind its last line end
                // they end nothing, and behind an item at the file's end
                // they end it, as the end of the file does. The text holds
                // none, so they make no candidate. The blocks counted reach
                // over the first of them, which ends such an item also
                // where the stretch ends on a block.
                std::memset(b + have, '\n', 2 * block + 1);
                stop_at = w + ((have - w) / block + 1) * block;
            } else if (have > w + n + 1) {
                // Each block needs the byte behind it, and a text that may
                // start in it all its bytes.
                stop_at = w + (have - w - n - 1) / block * block;
            }
            while (w < stop_at) {
                w = kernels.count_ends(b, w, stop_at, &probe, state, ends);
                if (w == stop_at) break;
                // A candidate, or a block that is not simple.
                const std::size_t next = kernels.count_ends(b, w, w + block, nullptr, state, ends);
                if (next == w) return std::nullopt;
                // Where the text would stand for a candidate in this block.
                const std::size_t from = w - std::min(w, first_at);
                const std::size_t to = std::min(have, w + block - 1 - first_at + n);
                if (to > from && ::memmem(b + from, to - from, text.data(), n) != nullptr)
                    return std::nullopt;
                w = next;
            }
            if (last) break;
            // The bytes of a text that may start in front of the next block
            // stay.
            const std::size_t keep_from = w - std::min(w, first_at);
            std::memmove(b, b + keep_from, have - keep_from);
            have -= keep_from;
            w -= keep_from;
            base += keep_from;
        }
        // A quote still open at a line end makes a block not simple, so a
        // stretch counted to its end leaves none open.
        if (state.quoted) return std::nullopt;
        return ends;
    }

private:
    // What stays from one read to the next (at most a text and a block in
    // front of the next block, and a text and a block behind it) and a read.
    static constexpr std::size_t capacity = 2 * (longest_text + block) + read_bytes;
    std::unique_ptr<char[]> storage_;
};

struct Piece {
    bool clean = false;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t item_ends = 0;
};

}  // namespace
#endif

CountedPrefix count_clean_prefix(const console::InputFile& file, std::uint64_t from, std::uint64_t size,
                                 const LookedFor& looked_for, std::uint64_t need,
                                 const block_kernels::Kernels& kernels, ParallelScan scan) {
    const CountedPrefix none{from, 0};
#if defined(__EMSCRIPTEN__)
    (void)file, (void)size, (void)looked_for, (void)need, (void)kernels, (void)scan;
    return none;
#else
    const std::size_t n = looked_for.text.size();
    if (scan.threads < 2 || n == 0 || n > longest_text || looked_for.first_at + looked_for.distance > n ||
        (!looked_for.to_end && looked_for.first_at + looked_for.distance == n) ||
        looked_for.distance >= block || size <= from || need == 0) {
        return none;
    }
    const std::uint64_t piece = std::max<std::uint64_t>(scan.piece_bytes, 1);
    const std::uint64_t pieces = (size - from + piece - 1) / piece;
    if (pieces < 2) return none;
    const unsigned threads = threads_for_pieces(pieces, scan);
    if (threads < 2) return none;

    // The pieces counted, and the run of them from the first that can be
    // passed over so far. Pieces behind the first that cannot (or that holds
    // the last record asked for) are not needed: none is started then.
    std::vector<Piece> results(pieces);
    std::vector<bool> counted(pieces, false);
    std::mutex joining;
    std::uint64_t joined = 0;
    bool settled = false;
    CountedPrefix prefix = none;
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> needed{pieces};
    auto join = [&](std::uint64_t k, const Piece& piece) {
        const std::lock_guard<std::mutex> lock(joining);
        results[k] = piece;
        counted[k] = true;
        // The run passed over ends at this piece at the latest: the pieces
        // behind it are not started, and those being counted stop.
        if (!piece.clean && k + 1 < needed.load(std::memory_order_relaxed)) {
            needed.store(k + 1, std::memory_order_relaxed);
        }
        while (!settled && joined < pieces && counted[joined]) {
            const Piece& p = results[joined];
            if (!p.clean || p.start != prefix.end || prefix.item_ends + p.item_ends >= need) {
                settled = true;
                needed.store(joined + 1, std::memory_order_relaxed);
                break;
            }
            prefix.end = p.end;
            prefix.item_ends += p.item_ends;
            ++joined;
        }
    };
    auto work = [&](StretchCounter& counter) {
        char* const scratch = counter.scratch();
        for (;;) {
            const std::uint64_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= needed.load(std::memory_order_relaxed)) return;
            const std::uint64_t nominal = from + k * piece;
            const std::optional<std::uint64_t> start =
                k == 0 ? std::optional<std::uint64_t>(from) : line_start_from(file, nominal, size, scratch);
            const std::optional<std::uint64_t> end =
                k + 1 == pieces ? std::optional<std::uint64_t>(size)
                                : line_start_from(file, nominal + piece, size, scratch);
            std::optional<std::uint64_t> ends;
            if (start && end && *start <= *end) {
                ends = counter.count(file, *start, *end, looked_for, kernels, needed, k);
            }
            join(k, ends ? Piece{true, *start, *end, *ends} : Piece{});
        }
    };

    // Everything the helpers use is made here: they only read the file.
    std::vector<StretchCounter> counters(threads);
    file_pieces::Helpers helpers(threads - 1, [&](unsigned t) { work(counters[t]); });
    work(counters[0]);
    helpers.join();

    return prefix;
#endif
}

}  // namespace datafile
