/*
 * Reads data files record by record through their layout and turns records back into file bytes.
 * The streaming reader does the work, and the function that loads a whole file is a thin wrapper
 * that collects what it visits. Reading and writing share one rule for which fields are text, so
 * both sides agree on the format.
 */
#include "catalog/file_records.hpp"

#include <stdexcept>

#include "catalog/data_file_format.hpp"
#include "catalog/data_file_reading.hpp"
#include "catalog/shown_text.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/record_count.hpp"
#include "dos/dos_files.hpp"

namespace catalog {

// Text fields come first in a record: all fields of a cross reference, otherwise just field 0. In
// a five-field record of another kind, fields 1 to 4 are numbers.
std::size_t text_field_count(const FileLayout& layout) {
    return layout.kind == FileKind::cross_reference ? layout.fields.size() : 1;
}

bool is_text_field(const FileLayout& layout, std::size_t field) {
    return field < text_field_count(layout);
}

// Shows the name as found on disk, or as given when it does not resolve, and leaves out an empty
// or "." directory.
std::string shown_path(const std::filesystem::path& directory, std::string_view name) {
    const auto resolved = dos::resolve_dos_name(directory, name);
    const std::filesystem::path file = resolved ? resolved->filename() : std::filesystem::path(name);
    if (directory.empty() || directory == ".") return shown_text(file.string());
    return shown_text((directory / file).string());
}

// With directory "disk", message "Input past end" and place "in GUIDE reading PARTS, record 7",
// the result is "disk/PARTS: Input past end in record 7". A place without " reading " is simply
// appended to the message.
std::string read_failure_text(const std::filesystem::path& directory, std::string_view message,
                              std::string_view place) {
    // The place is "in PROGRAM reading NAME[, record N]".
    const std::string reading = " reading ";
    const std::size_t at = place.find(reading);
    if (at == std::string_view::npos) return std::string(message) + " " + std::string(place);
    std::string_view name = place.substr(at + reading.size());
    std::string_view rest;
    if (const std::size_t comma = name.find(", "); comma != std::string_view::npos) {
        rest = name.substr(comma + 2);
        name = name.substr(0, comma);
    }
    std::string text = shown_path(directory, name) + ": " + std::string(message);
    if (!rest.empty()) text += " in " + std::string(rest);
    return text;
}

FileRecords read_file_records(const std::filesystem::path& directory, const FileLayout& layout) {
    FileRecords file;
    file.items_beyond_count = stream_file_records(
        directory, layout, [&](std::string_view count_text, std::int64_t) { file.count_text = count_text; },
        [&](Record& record) {
            file.records.push_back(std::move(record));
            return true;
        });
    return file;
}

// Calls `counted` once before the first record, then `visit` for each record. Returns true when
// items remain beyond the counted records; a visitor that returns false ends the reading at once,
// and the result is then false without that check.
bool stream_file_records(const std::filesystem::path& directory, const FileLayout& layout,
                         const std::function<void(std::string_view count_text, std::int64_t records)>& counted,
                         const std::function<bool(Record& record)>& visit) {
    const std::string path = shown_path(directory, layout.name);
    if (!dos::resolve_dos_name(directory, layout.name))
        throw std::runtime_error(path + ": no such data file");
    // Both counters live outside the try block so that the handler can say how far reading got.
    std::int64_t records = 0;
    std::int64_t record = 0;
    try {
        datafile::DataFileReader reader = open_data_file(directory, layout.name);
        const std::string count_text(reader.read_number_text());
        records = datafile::records_to_read(console::number_item_value(count_text));
        counted(count_text, records);
        Record fields(layout.fields.size());
        for (record = 1; record <= records; ++record) {
            reader.begin_record(record);
            // The visitor may have moved the record away, as read_file_records does, so its size
            // is restored before each use.
            fields.resize(layout.fields.size());
            for (std::size_t i = 0; i < fields.size(); ++i) {
                fields[i] = is_text_field(layout, i) ? reader.read_text() : reader.read_number_text();
            }
            if (!visit(fields)) return false;
        }
        return !reader.at_end();
    } catch (const console::FatalError& failure) {
        // While `record` is still 0 the failure concerns the count itself and gets the plain
        // message below.
        if (failure.message() == console::message::input_past_end && record > 0) {
            throw std::runtime_error(path + ": the file ends in record " + std::to_string(record) + " of " +
                                     std::to_string(records) + " (the guides stop with \"Input past end\")");
        }
        throw std::runtime_error(path + ": " + failure.message());
    }
}

// The count written is the number of records passed in, so it cannot disagree with them.
std::string data_file_bytes(const FileLayout& layout, const std::vector<Record>& records) {
    DataFileWriter writer(static_cast<long long>(records.size()));
    for (const Record& record : records) writer.add_record(record, text_field_count(layout));
    return writer.finish();
}

}  // namespace catalog
