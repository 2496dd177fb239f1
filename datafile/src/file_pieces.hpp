// What the scans on several threads share: pieces of a data file that begin
// at line starts (where the item syntax starts afresh), and helper threads
// that keep the signals off. The browser edition has no threads: there the
// scans read in sequence and nothing here runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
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

/// Starts `count` threads running `work(t)` for t = 1 to count with every
/// signal blocked (signals stay with the program's own thread); fewer when
/// the system has no more to give. The caller joins them.
[[nodiscard]] std::vector<std::thread> start_helpers(unsigned count, const std::function<void(unsigned)>& work);

}  // namespace datafile::file_pieces
