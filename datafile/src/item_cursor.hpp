// The item cursor of the data-file reader: the file streamed through one
// fixed buffer, the position in it, the line and column of an item, and the
// item syntax (data_file_reader.hpp tells its rules). An item is looked at
// where it lies in the buffer; only an item that runs over the end of the
// buffer moves to its front before more is read. Skipping takes the block
// kernels' masks (comma, line end, blank) of 64 bytes at a time and counts
// item ends with a few bit operations per block.
//
// The whole-record scans (record_scan.cpp, text_scan.cpp) read the buffer
// and move the position themselves; the cursor's fields are theirs too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "block_kernels.hpp"
#include "console/roles.hpp"
#include "datafile/data_file_reader.hpp"

namespace datafile {

inline bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}

class ItemCursor {
public:
    static constexpr std::size_t buffer_size = DataFileReader::buffer_size;

    ItemCursor(std::unique_ptr<console::InputFile> input, std::string program_name,
               std::function<void()> between);

    /// Calls the reader's between_records, if any.
    void present() const {
        if (between_records) between_records();
    }
    /// "Input past end" at the place where the cursor stands.
    [[noreturn]] void past_end() const;
    [[nodiscard]] std::string place() const;

    /// Moves the bytes from `pos` on to the front and reads more behind
    /// them. Returns false when nothing could be added: the end of the file,
    /// or a buffer full of one item.
    bool fill();
    /// Moves the record in progress (from `pos`) to the front of the buffer
    /// and reads more; returns by how much its bytes moved and sets `added`.
    std::size_t refill(bool& added) {
        const std::size_t before = pos;
        added = end - pos < buffer_size && fill();
        return before - pos;
    }
    /// Reads on from `offset` of the file with an empty buffer (no item in
    /// progress there); false when the file cannot be moved to it.
    bool move_to(std::uint64_t offset);

    /// Counts the line feeds of the buffer up to `to`.
    void count_lines(std::size_t to);

    /// Skips what stands between the last item and the next one. Returns
    /// false at the end of the file.
    bool begin_item();
    std::string_view read_text();
    float read_number();
    /// The next number item as it stands in the file (cut to the buffer's
    /// size), and its value when `value` is given.
    std::string_view number_item(float* value);
    /// Reads and discards `count` number items, a block at a time.
    void skip_numbers(std::int64_t count);
    /// Whether only blanks and line ends stand up to the end of the file.
    bool at_end();

    /// The item ending at `stop` whose byte in front of it is at `begin`
    /// (line ends in front skipped).
    [[nodiscard]] std::string_view item_between(std::size_t begin, std::size_t stop) const {
        while (begin < stop && is_line_end(buf[begin])) ++begin;
        return {buf + begin, stop - begin};
    }

    std::unique_ptr<console::InputFile> file;
    std::string program;
    std::string name;
    std::function<void()> between_records;
    const block_kernels::Kernels& kernels = block_kernels::current();
    // The buffer, with padding so that a block can always be loaded from
    // any position inside it.
    std::unique_ptr<char[]> storage;
    char* buf = nullptr;
    std::size_t pos = 0;  // next unread byte
    std::size_t end = 0;  // end of the bytes read
    bool eof = false;     // nothing more to read (end of file or 0x1A seen)
    // The last item ended at a blank or a closing quote: blanks and then one
    // comma still belong to it.
    bool pending_tail = false;
    std::int64_t record = 0;
    std::string spill;  // a text item longer than the buffer, cut
    // Item positions (track_positions): bytes moved out of the buffer's
    // front so far, and the line ends counted up to `counted` (a file offset).
    bool tracking = false;
    std::int64_t dropped = 0;
    std::int64_t counted = 0;
    std::int64_t lines = 0;       // line feeds before `counted`
    std::int64_t line_start = 0;  // offset of the byte behind the last of them

private:
    template <std::uint8_t stop>
    std::size_t scan_to(std::size_t from, bool& found);
    bool drop_to(std::uint8_t stop);
};

}  // namespace datafile
