// Opening a file for reading only when it is a regular file. A FIFO, a
// terminal or a device named like a data file is refused without blocking
// in open() (O_NONBLOCK) and without reading from it: a FIFO would wait for
// a writer for ever, /dev/zero never ends and a terminal would hand over
// keystrokes as data. Links are followed; what they lead to counts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace file_io {

struct OpenedFile {
    int fd = -1;          ///< open for reading, blocking, close-on-exec; -1 on failure
    int error = 0;        ///< errno of the failed open
    bool regular = true;  ///< false: the path exists but is not a regular file
};

/// Opens the path for reading (see above). The caller closes fd.
[[nodiscard]] OpenedFile open_regular_file(const std::filesystem::path& path);

/// The whole content of a regular file of at most `limit` bytes; nothing for
/// a missing, unreadable, irregular or larger file.
[[nodiscard]] std::optional<std::string> read_regular_file(const std::filesystem::path& path,
                                                           std::size_t limit);

}  // namespace file_io
