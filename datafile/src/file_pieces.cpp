#include "file_pieces.hpp"

#include <algorithm>
#include <cstring>
#include <span>
#include <system_error>

#if !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <signal.h>
#endif

namespace datafile::file_pieces {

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

std::vector<std::thread> start_helpers(unsigned count, const std::function<void(unsigned)>& work) {
    std::vector<std::thread> helpers;
#if defined(__EMSCRIPTEN__)
    (void)count, (void)work;
#else
    sigset_t all;
    sigset_t old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    try {
        for (unsigned t = 1; t <= count; ++t) helpers.emplace_back(work, t);
    } catch (const std::system_error&) {
        // Fewer threads: the ones there take the pieces left.
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
#endif
    return helpers;
}

}  // namespace datafile::file_pieces
