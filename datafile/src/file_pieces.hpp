// What the scans on several threads share: pieces of a data file that begin
// at line starts (where the item syntax starts afresh), and helper threads
// that keep the signals off. The browser edition has no threads: there the
// scans read in sequence and nothing here runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <pthread.h>
#include <vector>

#include "console/roles.hpp"

namespace datafile::file_pieces {

inline constexpr char end_of_file_byte = 0x1A;
/// Bytes a helper thread reads at a time (half the reader's buffer: the
/// threads' buffers are what a scan's memory grows by).
inline constexpr std::size_t read_bytes = std::size_t{32} * 1024;
/// How far behind a piece's nominal start its first line start is looked
/// for; a piece of a longer line cannot be used.
inline constexpr std::size_t line_search = std::size_t{64} * 1024;

/// The first line start at or behind `at` (0 < at < size): the byte behind
/// the first line feed from at - 1 on, or `size` when the file ends first;
/// nullopt when there is none within line_search bytes or a read fails.
/// `scratch` holds read_bytes.
[[nodiscard]] std::optional<std::uint64_t> line_start_from(const console::InputFile& file, std::uint64_t at,
                                                           std::uint64_t size, char* scratch);

/// Helper threads running `work(t)` for t = 1 to count with every signal
/// blocked (signals stay with the program's own thread); fewer when the
/// system has no more to give. Joined by join() or the destructor. The
/// threads are started with a small stack and nothing of theirs is
/// allocated or freed in them, so that none makes the memory allocator set
/// up an area of its own: on a short scan that cost more than a piece.
class Helpers {
public:
    Helpers(unsigned count, std::function<void(unsigned)> work);
    ~Helpers();
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    void join();

private:
    struct Start {
        const Helpers* helpers;
        unsigned t;
    };
    static void* run(void* start);

    std::function<void(unsigned)> work_;
    std::vector<Start> starts_;
    std::vector<pthread_t> threads_;
};

}  // namespace datafile::file_pieces
