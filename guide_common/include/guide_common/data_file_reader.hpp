// Sequential reading of the data files, item by item: numbers and texts
// separated by commas or line ends, blanks before an item skipped, texts
// optionally in double quotes, CR LF or LF line ends, the end-of-file byte
// 0x1A, "Input past end" when an item is asked for after the end.
// It streams through a fixed buffer: memory stays the same whatever the size.
//
// Item rules in detail:
// - Before an item, blanks and line ends are skipped. A comma met there is an
//   empty item (a text "" or the number 0).
// - A number item runs to a blank, a comma or a line end; blanks behind it
//   and then one comma belong to it. Its value is that of the number it
//   starts with (console::number_item_value), 0 when it starts with none.
// - A text item in double quotes runs to the closing quote (a quote left
//   open runs to the line end); blanks behind it and then one comma belong
//   to it. Any other text item runs to the next comma or line end, blanks
//   inside and at its end included; the comma belongs to it.
// - The file ends at its last byte or at the first byte 0x1A.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "console/console_session.hpp"

namespace guide_common {

class DataFileReader {
    struct RecordItems;

public:
    /// Bytes read from the file at a time; also the longest text item kept
    /// whole (a longer one is cut to its first `buffer_size` characters).
    static constexpr std::size_t buffer_size = 64 * 1024;

    /// Opens `file_name` through the console ("File not found" when missing).
    DataFileReader(console::Console& console, std::string_view file_name);
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    /// The next item as a number.
    float read_number();
    /// The next item as a text, without its quotes; valid until the next read.
    std::string_view read_text();
    /// Reads and discards `count` number items without converting them
    /// (wide scanning: whole blocks of the buffer at a time).
    void skip_items(std::int64_t count);

    /// One record of a text item followed by `number_count` number items,
    /// converting only the numbers at `positions` (counted from 0, ascending,
    /// each below `number_count`) into `values` (one per position); the
    /// others are skipped. The text is copied into `text`, whose storage is
    /// reused from record to record. A position out of order or range gives 0.
    void read_record(std::string& text, int number_count, std::span<const int> positions,
                     std::span<float> values);

    /// A record as scan_records hands it over; valid during the call.
    struct RecordView {
        std::int64_t index = 0;         ///< the record's number
        std::string_view text;          ///< its text, without quotes
        std::span<const float> values;  ///< its numbers at the asked positions

        /// Its number at `position` (from 0), converted when asked for; 0
        /// beyond its numbers.
        [[nodiscard]] float number(int position) const;

        const RecordItems* items = nullptr;  ///< where number() finds them (the reader's)
    };

    /// Reads the records `first` to `last`, each as read_record reads one,
    /// and hands each to `visit`; stops behind the record for which `visit`
    /// returns false and returns its index, or 0 when all were read. This is
    /// the characteristic search's scan: the records are found block by
    /// block and only the asked numbers are converted. At most 64 positions.
    /// The error place names the record being read. Before each record
    /// after the first, the screen is presented when `visit` changed it.
    std::int64_t scan_records(int number_count, std::span<const int> positions, std::int64_t first,
                              std::int64_t last, const std::function<bool(const RecordView&)>& visit);

    /// A closed interval that a record's number at `position` (from 0) must
    /// lie in; a position the record does not have stands for 0.
    struct NumberRange {
        int position = 0;
        float lower = 0.0F;
        float upper = 0.0F;
    };

    /// scan_records that hands over only the records whose numbers lie in
    /// all of `ranges` (at most 64); the others are read in full all the
    /// same. A number whose digits alone put it outside its range is not
    /// converted. `index` of a visited record and the value returned are as
    /// in scan_records.
    std::int64_t scan_records(int number_count, std::span<const int> positions,
                              std::span<const NumberRange> ranges, std::int64_t first, std::int64_t last,
                              const std::function<bool(const RecordView&)>& visit);

    /// The part-number scan: reads the records `first` to `last` (each a
    /// text item and `number_count` number items, every one read in full)
    /// until one whose text equals `text`. Returns its index, the reader
    /// standing behind its text (its numbers come next), or 0 when none of
    /// them matches. "Input past end" when the file ends before `last`; the
    /// error place names the record being read.
    std::int64_t find_record(std::string_view text, int number_count, std::int64_t first, std::int64_t last);

    /// Whether the file holds no further item (only blanks and line ends, or
    /// nothing, up to its end). Reads ahead, but consumes no item.
    [[nodiscard]] bool at_end();

    /// Marks the start of record `index` (1-based): names it in error places
    /// and presents the screen when it changed since the last frame.
    void begin_record(std::int64_t index);

    [[nodiscard]] const std::string& file_name() const;
    /// Where the reader stands, for error messages: "in fet_guide reading
    /// DATSWT, record 12" (without the record before the first one).
    [[nodiscard]] std::string place() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace guide_common
