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
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/roles.hpp"
#include "datafile/range_filter.hpp"

namespace datafile {

class ItemCursor;

class DataFileReader {
    struct RecordItems;

public:
    /// Bytes read from the file at a time; also the longest text item kept
    /// whole (a longer one is cut to its first `buffer_size` characters).
    static constexpr std::size_t buffer_size = 64 * 1024;

    /// Reads `file`; error places name `program` and the file's name.
    /// `between_records`, when given, is called before the first record of
    /// a scan and between records whenever a record was handed over (and at
    /// begin_record): where a caller presents what it drew.
    DataFileReader(std::unique_ptr<console::InputFile> file, std::string program,
                   std::function<void()> between_records = {});
    ~DataFileReader();
    DataFileReader(DataFileReader&&) noexcept;
    DataFileReader& operator=(DataFileReader&&) noexcept;

    /// The next item as a number.
    float read_number();
    /// The next item as a text, without its quotes; valid until the next read.
    std::string_view read_text();
    /// The next number item as the file holds it (what read_number would
    /// convert); valid until the next read.
    std::string_view read_number_text();

    /// Where an item starts: its line (from 1, counting line feeds) and its
    /// column (from 1, in bytes).
    struct Position {
        std::int64_t line = 1;
        std::int64_t column = 1;
    };
    /// Makes next_item_position answer; called before the first read.
    void track_positions();
    /// Where the next item starts; nullopt at the end of the file or when
    /// positions are not tracked. Consumes no item.
    [[nodiscard]] std::optional<Position> next_item_position();

    /// Reads and discards `count` number items without converting them
    /// (wide scanning: whole blocks of the buffer at a time).
    void skip_items(std::int64_t count);

    /// A record as scan_records hands it over; valid during the call.
    struct RecordView {
        std::int64_t index = 0;         ///< the record's number
        std::string_view text;          ///< its text, without quotes
        std::span<const float> values;  ///< its numbers at the asked positions

        /// Its number at `position` (from 0), converted when asked for; 0
        /// beyond its numbers.
        [[nodiscard]] float number(int position) const;
        /// Its number at `position` (from 0) as the file holds it (what
        /// read_number_text gives); empty beyond its numbers.
        [[nodiscard]] std::string_view number_text(int position) const;

        const RecordItems* items = nullptr;  ///< where number() finds them (the reader's)
    };

    /// Reads the records `first` to `last` (each a text item and
    /// `number_count` number items) and hands those that pass `filter` to
    /// `visit`, with the numbers at `positions` (from 0, ascending, at most
    /// 64; one out of order or range gives 0); the others are read in full
    /// all the same. Stops behind the record for which `visit` returns false
    /// and returns its index, or 0 when all were read. The records are found
    /// block by block and only the numbers asked for or tested are
    /// converted. The error place names the record being read.
    std::int64_t scan_records(int number_count, std::span<const int> positions, const RangeFilter& filter,
                              std::int64_t first, std::int64_t last,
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

    /// Marks the start of record `index` (1-based): names it in error places;
    /// calls `between_records`.
    void begin_record(std::int64_t index);

    [[nodiscard]] const std::string& file_name() const;
    /// Where the reader stands, for error messages: "in fet_guide reading
    /// DATSWT, record 12" (without the record before the first one).
    [[nodiscard]] std::string place() const;

private:
    std::unique_ptr<ItemCursor> cursor_;
};

}  // namespace datafile
