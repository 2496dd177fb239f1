/*
 * Finds where a piece of a data file can begin, and runs work on extra threads. The search reads
 * forward through a caller's scratch buffer until a line feed, the end of the file or its limit.
 * Helpers hands each thread a pointer to an entry of its own, which leads back to the shared work
 * function, so the object must outlive its threads; the destructor joins them for that reason.
 */
#include "file_pieces.hpp"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <signal.h>
#endif

namespace datafile::file_pieces {

std::optional<std::uint64_t> line_start_from(const console::InputFile& file, std::uint64_t at,
                                             std::uint64_t size, char* scratch) {
    // Starting one byte early lets `at` itself qualify: with at = 100 and a line feed at 99, the
    // result is 100.
    std::uint64_t p = at - 1;
    const std::uint64_t limit = std::min<std::uint64_t>(size, p + line_search);
    // Lines are short: a little is read first.
    std::size_t step = 256;
    while (p < limit) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(step, limit - p));
        step = read_bytes;
        const std::optional<std::size_t> n = file.read_at(p, std::span<char>(scratch, want));
        // An empty read before the limit counts as a failure, which also keeps the loop from
        // spinning.
        if (!n || *n == 0) return std::nullopt;
        if (const void* lf = std::memchr(scratch, '\n', *n)) {
            return p + static_cast<std::uint64_t>(static_cast<const char*>(lf) - scratch) + 1;
        }
        p += *n;
    }
    if (limit == size) return size;
    return std::nullopt;
}

Helpers::Helpers(unsigned count, std::function<void(unsigned)> work) : work_(std::move(work)) {
#if defined(__EMSCRIPTEN__)
    (void)count;
#else
    // Reserved and filled before the first thread starts: the threads hold pointers to these
    // entries, which must not move.
    starts_.reserve(count);
    threads_.reserve(count);
    for (unsigned t = 1; t <= count; ++t) starts_.push_back({this, t});
    // The helpers need little stack: their buffers are on the heap.
    constexpr std::size_t stack = std::size_t{512} * 1024;
    pthread_attr_t attributes;
    const bool sized = pthread_attr_init(&attributes) == 0;
    if (sized) (void)pthread_attr_setstacksize(&attributes, stack);
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    // A new thread inherits its creator's signal mask, so everything is blocked during creation
    // and the old mask put back afterwards.
    pthread_sigmask(SIG_SETMASK, &all, &old);
    for (Start& start : starts_) {
        pthread_t thread{};
        // Fewer threads when one cannot be started: the ones there take the
        // pieces left.
        if (pthread_create(&thread, sized ? &attributes : nullptr, &Helpers::run, &start) != 0) break;
        threads_.push_back(thread);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (sized) pthread_attr_destroy(&attributes);
#endif
}

Helpers::~Helpers() {
    join();
}

void Helpers::join() {
#if !defined(__EMSCRIPTEN__)
    for (const pthread_t thread : threads_) pthread_join(thread, nullptr);
#endif
    // Emptied so that the destructor, after an explicit join(), does not join a thread twice.
    threads_.clear();
}

void* Helpers::run(void* start) {
    const auto* s = static_cast<const Start*>(start);
    s->helpers->work_(s->t);
    return nullptr;
}

}  // namespace datafile::file_pieces
