// The data-file reader (data_file_reader.hpp): the item reading of the item
// cursor (item_cursor.hpp) behind the reader's interface. The whole-record
// scans stand in record_scan.cpp (scan_records) and text_scan.cpp
// (find_record).
#include "datafile/data_file_reader.hpp"

#include "item_cursor.hpp"

namespace datafile {

DataFileReader::DataFileReader(std::unique_ptr<console::InputFile> file, std::string program,
                               std::function<void()> between_records)
    : cursor_(std::make_unique<ItemCursor>(std::move(file), std::move(program),
                                           std::move(between_records))) {}

// Defaulted here rather than in a header because destroying or replacing the cursor needs the
// complete ItemCursor type.
DataFileReader::~DataFileReader() = default;
DataFileReader::DataFileReader(DataFileReader&&) noexcept = default;
DataFileReader& DataFileReader::operator=(DataFileReader&&) noexcept = default;

float DataFileReader::read_number() {
    return cursor_->read_number();
}

std::string_view DataFileReader::read_text() {
    return cursor_->read_text();
}

std::string_view DataFileReader::read_number_text() {
    return cursor_->number_item(nullptr);
}

void DataFileReader::skip_items(std::int64_t count) {
    cursor_->skip_numbers(count);
}

void DataFileReader::track_positions() {
    // Tracking starts only while the buffer still begins at the file's first byte. Once bytes have
    // been dropped, this call turns it off and next_item_position() returns nullopt.
    cursor_->tracking = cursor_->dropped == 0;
}

std::optional<DataFileReader::Position> DataFileReader::next_item_position() {
    ItemCursor& c = *cursor_;
    // begin_item() has to come before pos is read, as the position wanted is that of the item it
    // finds.
    if (!c.tracking || !c.begin_item()) return std::nullopt;
    // Lines are counted up to the item first; the line number and column below rest on that.
    c.count_lines(c.pos);
    const std::int64_t offset = c.dropped + static_cast<std::int64_t>(c.pos);
    // Both numbers count from 1: an item at offset 25 of a line starting at offset 20 is in column
    // 6.
    return Position{c.lines + 1, offset - c.line_start + 1};
}

bool DataFileReader::at_end() {
    return cursor_->at_end();
}

void DataFileReader::begin_record(std::int64_t index) {
    cursor_->record = index;
    cursor_->present();
}

const std::string& DataFileReader::file_name() const {
    return cursor_->name;
}

std::string DataFileReader::place() const {
    return cursor_->place();
}

}  // namespace datafile
