#include "parallel_count.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The browser edition runs on one thread: it reads in sequence.
#if !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <signal.h>
#include <string.h>

#include <thread>
#endif

namespace datafile {

#if !defined(__EMSCRIPTEN__)
namespace {

using block_kernels::block;

constexpr char end_of_file_byte = 0x1A;
// Bytes read at a time.
constexpr std::size_t read_bytes = std::size_t{64} * 1024;
// The longest text looked for in pieces; a longer one is left to the
// sequential scan.
constexpr std::size_t longest_text = 4096;
// How far behind a piece's nominal start its first line start is looked
// for; a piece of a longer line is not passed over.
constexpr std::size_t line_search = std::size_t{64} * 1024;

// Item ends of one stretch of the file, from a line start (or a place with
// no item in progress) to a line start or the file's end.
class StretchCounter {
public:
    StretchCounter() : storage_(new char[capacity + block + 1 + block_kernels::padding]) {}

    // The item ends from `start` to `end`; nullopt when the stretch cannot be
    // passed over by its count (a block that is not simple, the text, the
    // end-of-file byte, a failed or short read).
    std::optional<std::uint64_t> count(const console::InputFile& file, std::uint64_t start, std::uint64_t end,
                                       std::string_view text, const block_kernels::Kernels& kernels) {
        char* const b = storage_.get();
        std::size_t have = 0;  // bytes of the stretch in b, the first at `base`
        std::uint64_t base = start;
        std::size_t w = 0;            // the next block to count
        std::size_t search_from = 0;  // where the text may start that was not looked for yet
        block_kernels::SimpleState state;
        std::uint64_t ends = 0;
        for (;;) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(capacity - have, end - (base + have)));
            if (want > 0) {
                const std::optional<std::size_t> n =
                    file.read_at(base + have, std::span<char>(b + have, want));
                if (!n || *n == 0) return std::nullopt;
                if (std::memchr(b + have, end_of_file_byte, *n) != nullptr) return std::nullopt;
                have += *n;
            }
            const bool last = base + have == end;
            std::size_t blocks = 0;
            if (last) {
                // Line feeds behind the stretch: behind its last line end
                // they end nothing, and behind an item at the file's end
                // they end it, as the end of the file does.
                std::memset(b + have, '\n', block + 1);
                blocks = (have - w + block - 1) / block;
            } else if (have > w) {
                // Each block needs the byte behind it.
                blocks = (have - w - 1) / block;
            }
            const std::size_t stop_at = w + blocks * block;
            w = kernels.count_ends(b, w, stop_at, state, ends);
            if (w != stop_at) return std::nullopt;
            // The text, where it may start with all its bytes read.
            if (have >= search_from + text.size()) {
                if (::memmem(b + search_from, have - search_from, text.data(), text.size()) != nullptr) {
                    return std::nullopt;
                }
                search_from = have - text.size() + 1;
            }
            if (last) break;
            const std::size_t keep_from = std::min(w, search_from);
            std::memmove(b, b + keep_from, have - keep_from);
            have -= keep_from;
            w -= keep_from;
            search_from -= keep_from;
            base += keep_from;
        }
        // A quote still open at a line end makes a block not simple, so a
        // stretch counted to its end leaves none open.
        if (state.quoted) return std::nullopt;
        return ends;
    }

private:
    static constexpr std::size_t capacity = longest_text + read_bytes;
    std::unique_ptr<char[]> storage_;
};

// The first line start at or behind `at` (0 < at < size): the byte behind
// the first line feed from at - 1 on, or `size` when the file ends first;
// nullopt when there is none within line_search bytes or a read fails.
std::optional<std::uint64_t> line_start_from(const console::InputFile& file, std::uint64_t at,
                                             std::uint64_t size, char* scratch) {
    std::uint64_t p = at - 1;
    const std::uint64_t limit = std::min<std::uint64_t>(size, p + line_search);
    // Lines are short: a little is read first.
    std::size_t step = 256;
    while (p < limit) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(step, limit - p));
        step = read_bytes;
        const std::optional<std::size_t> n = file.read_at(p, std::span<char>(scratch, want));
        if (!n || *n == 0) return std::nullopt;
        if (const void* lf = std::memchr(scratch, '\n', *n)) {
            return p + static_cast<std::uint64_t>(static_cast<const char*>(lf) - scratch) + 1;
        }
        p += *n;
    }
    if (limit == size) return size;
    return std::nullopt;
}

struct Piece {
    bool clean = false;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t item_ends = 0;
};

}  // namespace
#endif

CountedPrefix count_clean_prefix(const console::InputFile& file, std::uint64_t from, std::uint64_t size,
                                 std::string_view text, std::uint64_t need,
                                 const block_kernels::Kernels& kernels, ParallelScan scan) {
    const CountedPrefix none{from, 0};
#if defined(__EMSCRIPTEN__)
    (void)file, (void)size, (void)text, (void)need, (void)kernels, (void)scan;
    return none;
#else
    if (scan.threads < 2 || text.empty() || text.size() > longest_text || size <= from || need == 0)
        return none;
    const std::uint64_t piece = std::max<std::uint64_t>(scan.piece_bytes, 1);
    const std::uint64_t pieces = (size - from + piece - 1) / piece;
    if (pieces < 2) return none;
    const auto threads = static_cast<unsigned>(std::min<std::uint64_t>(scan.threads, pieces));

    std::vector<Piece> results(pieces);
    std::atomic<std::uint64_t> next{0};
    // Pieces behind one that cannot be passed over are not needed.
    std::atomic<std::uint64_t> first_unclean{pieces};
    auto work = [&](StretchCounter& counter, char* scratch) {
        for (;;) {
            const std::uint64_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= first_unclean.load(std::memory_order_relaxed)) return;
            const std::uint64_t nominal = from + k * piece;
            const std::optional<std::uint64_t> start =
                k == 0 ? std::optional<std::uint64_t>(from) : line_start_from(file, nominal, size, scratch);
            const std::optional<std::uint64_t> end =
                k + 1 == pieces ? std::optional<std::uint64_t>(size)
                                : line_start_from(file, nominal + piece, size, scratch);
            std::optional<std::uint64_t> ends;
            if (start && end && *start <= *end) ends = counter.count(file, *start, *end, text, kernels);
            if (ends) {
                results[k] = {true, *start, *end, *ends};
                continue;
            }
            std::uint64_t seen = first_unclean.load(std::memory_order_relaxed);
            while (k < seen && !first_unclean.compare_exchange_weak(seen, k, std::memory_order_relaxed)) {
            }
        }
    };

    // Everything the helpers use is made here: they only read the file.
    std::vector<StretchCounter> counters(threads);
    std::vector<std::unique_ptr<char[]> > scratch;
    for (unsigned t = 0; t < threads; ++t) scratch.emplace_back(new char[read_bytes]);
    std::vector<std::thread> helpers;
    {
        // Signals stay with the program's own thread.
        sigset_t all;
        sigset_t old;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old);
        try {
            for (unsigned t = 1; t < threads; ++t)
                helpers.emplace_back(work, std::ref(counters[t]), scratch[t].get());
        } catch (const std::system_error&) {
            // Fewer threads: the ones there take the pieces left.
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    work(counters[0], scratch[0].get());
    for (std::thread& helper : helpers) helper.join();

    CountedPrefix prefix = none;
    for (const Piece& p : results) {
        if (!p.clean || p.start != prefix.end || prefix.item_ends + p.item_ends >= need) break;
        prefix.end = p.end;
        prefix.item_ends += p.item_ends;
    }
    return prefix;
#endif
}

}  // namespace datafile
