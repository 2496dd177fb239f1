// Sequential reading of the data files, item by item: numbers and texts
// separated by commas or line ends, blanks before an item skipped, texts
// optionally in double quotes, CR LF or LF line ends, the end-of-file byte
// 0x1A, "Input past end" when an item is asked for after the end.
// It streams through a fixed buffer: memory stays the same whatever the size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/console_session.hpp"

namespace guide_common {

class DataFileReader {
public:
    /// Opens `file_name` through the console ("File not found" when missing).
    DataFileReader(console::Console& console, std::string_view file_name);
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    /// The next item as a number.
    float read_number();
    /// The next item as a text, without its quotes; valid until the next read.
    std::string_view read_text();
    /// Reads and discards `count` items without converting them.
    void skip_items(int count);

    /// Marks the start of record `index` (1-based): names it in error places
    /// and presents the screen when it changed since the last frame.
    void begin_record(std::int64_t index);

    [[nodiscard]] const std::string& file_name() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace guide_common
