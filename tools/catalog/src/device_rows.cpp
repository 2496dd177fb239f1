/*
 * Turns the records of the guides' files into rows and writes them as TSV, CSV or JSON. A listing
 * first picks its files, then gives RowWriter those that hold records, because the columns must be
 * settled before the first row. Records are then streamed one by one through a visitor into the
 * writer, and finish closes the output. write_rows sends rows already gathered through the same
 * writer.
 */
#include "catalog/device_rows.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalog/commands.hpp"
#include "catalog/csv.hpp"
#include "catalog/data_file_reading.hpp"
#include "catalog/guides.hpp"
#include "catalog/shown_text.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "datafile/record_count.hpp"
#include "dos/dos_files.hpp"

namespace catalog {

namespace {

/// A number field as a JSON number: the file's text when it is one, else
/// the value the guides read.
std::string json_number(std::string_view text) {
    bool plain = !text.empty();
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // JSON allows no leading zero and needs a digit before the point: 0.5 passes, while 007 and .5
    // go through the float below.
    plain = plain && i > digits && !(text[digits] == '0' && i - digits > 1);
    if (plain && i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        plain = i > fraction;
    }
    // Text left over, such as an exponent, also sends the value through the float.
    if (plain && i == text.size()) return std::string(text);
    const float value = console::number_item_value(text);
    // JSON has no infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char out[32];
    // Writes the shortest digits that read back as the same float, which fit well within 32
    // characters.
    const auto result = std::to_chars(out, out + sizeof out, value);
    return {out, result.ptr};
}

}  // namespace

RowFormat row_format(std::string_view name) {
    if (name == "tsv") return RowFormat::tsv;
    if (name == "csv") return RowFormat::csv;
    if (name == "json") return RowFormat::json;
    throw UsageError("--format takes tsv, csv or json");
}

// Gives an empty name for a code that is no whole number within the guide's table. The range is
// tested before the cast, since converting a negative or too large float to an index is undefined.
std::string package_name(const guide_common::GuideDescription& guide, std::string_view code) {
    auto value = console::parse_number(code);
    if (!value || code.empty() || *value != std::floor(*value) || *value < 0 ||
        *value >= static_cast<float>(guide.package_names.size()))
        return "";
    return std::string(guide.package_names[static_cast<std::size_t>(*value)]);
}

// The names are collected during the search, so that a failed one can list every choice.
const guide_common::GuideDescription& guide_named(std::string_view name) {
    std::string names;
    for (const guide_common::GuideDescription* guide : guides()) {
        if (guide->name == name) return *guide;
        names += names.empty() ? "" : " or ";
        names += guide->name;
    }
    throw UsageError("--guide takes " + names);
}

// Matches by file name, not by address, and falls back to the first guide when no guide lists the
// file.
const guide_common::GuideDescription& guide_of(const FileLayout& layout) {
    for (const guide_common::GuideDescription* guide : guides()) {
        for (const auto& file : guide->files) {
            if (file.name == layout.name) return *guide;
        }
    }
    return *guides().front();
}

std::vector<const FileLayout*> diskette_row_files(const std::filesystem::path& directory,
                                                  const guide_common::GuideDescription* guide,
                                                  const FileLayout* file) {
    std::vector<const FileLayout*> files;
    for (const guide_common::GuideDescription* g : guides()) {
        // Guides are compared by address, so the pointer must be one that guides() gives.
        if (guide != nullptr && g != guide) continue;
        for (const FileLayout& layout : g->files) {
            // A cross reference only when it is the file asked for.
            if (file != nullptr ? layout.name != file->name : layout.kind != FileKind::device) continue;
            // Device files not on the diskette are passed over quietly, but a file asked for by
            // name stays in the list, so that reading it is still tried.
            if (file == nullptr && !dos::resolve_dos_name(directory, layout.name)) continue;
            files.push_back(&layout);
        }
    }
    return files;
}

// One DeviceRow serves all records of a file, so visit must copy whatever it wants to keep after
// it returns.
void for_each_diskette_row(const std::filesystem::path& directory, std::span<const FileLayout* const> files,
                           const std::function<void(const DeviceRow& row)>& visit) {
    for (const FileLayout* layout : files) {
        DeviceRow row{&guide_of(*layout), layout, {}, ""};
        stream_file_records(
            directory, *layout, [](std::string_view, std::int64_t) {},
            [&](Record& record) {
                row.record = std::move(record);
                visit(row);
                // Hands the record back to the streaming code after the visit, together with its
                // storage.
                record = std::move(row.record);
                return true;
            });
    }
}

namespace {

/// The records the guides read of each file: a file of none adds no
/// columns to the rows.
std::vector<const FileLayout*> files_with_records(const std::filesystem::path& directory,
                                                  std::span<const FileLayout* const> files) {
    // Reads just the count at the head of each file, not its records.
    std::vector<const FileLayout*> held;
    for (const FileLayout* layout : files) {
        bool any = false;
        try {
            datafile::DataFileReader reader = open_data_file(directory, layout->name);
            any = datafile::records_to_read(console::number_item_value(reader.read_number_text())) > 0;
        } catch (const console::FatalError&) {
            any = true;  // the reading of its records says what is wrong
        }
        if (any) held.push_back(layout);
    }
    return held;
}

}  // namespace

void list_diskette_rows(const std::filesystem::path& directory, const guide_common::GuideDescription* guide,
                        const FileLayout* file, RowFormat format, std::ostream& out) {
    const std::vector<const FileLayout*> files = diskette_row_files(directory, guide, file);
    // Constructing the writer already puts out the header or the opening bracket. The list of
    // files is needed only during that call, so a temporary will do.
    RowWriter writer(format, false, files_with_records(directory, files), out);
    for_each_diskette_row(directory, files, [&](const DeviceRow& row) { writer.write(row); });
    writer.finish();
}

RowWriter::RowWriter(RowFormat format, bool with_asked, std::span<const FileLayout* const> files, std::ostream& out)
    : format_(format), with_asked_(with_asked), out_(out) {
    // The rows of a cross reference (list --file) are its two part numbers,
    // by their field names, without a package.
    cross_ = !files.empty() && files.front()->kind == FileKind::cross_reference;
    // Field 0 of a device file is the part number, which has a column of its own; the package code
    // stays among the fields beside its name.
    const std::size_t first_field = cross_ ? 0 : 1;
    // The columns of the fields: every field name, in order of first appearance.
    for (const FileLayout* layout : files) {
        for (std::size_t i = first_field; i < layout->fields.size(); ++i) {
            if (std::ranges::find(fields_, layout->fields[i]) == fields_.end()) fields_.push_back(layout->fields[i]);
        }
    }
    // JSON needs no header, as each object names its own fields.
    if (format_ == RowFormat::json) {
        out_ << '[';
        return;
    }
    std::vector<std::string> header;
    if (with_asked_) {
        for (const char* name : {"asked", "cross_referenced", "approximate"}) header.emplace_back(name);
    }
    header.emplace_back("guide");
    header.emplace_back("file");
    if (!cross_) {
        header.emplace_back("part_number");
        header.emplace_back("package_name");
    }
    for (auto name : fields_) header.emplace_back(name);
    write_cells(header);
}

// Control bytes are made visible before CSV quoting, so the quotes enclose the text as finally
// shown. TSV cells get no quotes.
void RowWriter::write_cells(const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) out_ << (format_ == RowFormat::tsv ? '\t' : ',');
        const std::string shown = shown_text(cells[i]);
        out_ << (format_ == RowFormat::tsv ? shown : csv_field(shown));
    }
    out_ << (format_ == RowFormat::tsv ? "\n" : "\r\n");
}

// A row of a device file needs at least two fields, the part number and the package code, since
// both are read without a check.
void RowWriter::write(const DeviceRow& row) {
    if (format_ == RowFormat::json) {
        // The separator goes before each object, so none is left behind the last one.
        out_ << (rows_ == 0 ? "\n" : ",\n") << "  {";
        if (with_asked_) {
            out_ << "\"asked\": " << json_string(row.asked)
                 << ", \"cross_referenced\": " << (row.cross_referenced ? "true" : "false")
                 << ", \"approximate\": " << (row.approximate ? "true" : "false") << ", ";
        }
        out_ << "\"guide\": " << json_string(row.guide->name) << ", \"file\": " << json_string(row.layout->name);
        if (cross_) {
            for (std::size_t i = 0; i < row.record.size(); ++i) {
                // Both fields are part numbers, so they stay strings even when they are all
                // digits.
                out_ << ", " << json_string(row.layout->fields[i]) << ": " << json_string(row.record[i]);
            }
        } else {
            out_ << ", \"part_number\": " << json_string(row.record[0])
                 << ", \"package_name\": " << json_string(package_name(*row.guide, row.record[1]));
            for (std::size_t i = 1; i < row.record.size(); ++i) {
                out_ << ", " << json_string(row.layout->fields[i]) << ": " << json_number(row.record[i]);
            }
        }
        out_ << '}';
        ++rows_;
        return;
    }
    std::vector<std::string> cells;
    if (with_asked_) {
        cells.push_back(row.asked);
        cells.emplace_back(row.cross_referenced ? "yes" : "no");
        cells.emplace_back(row.approximate ? "yes" : "no");
    }
    cells.emplace_back(row.guide->name);
    cells.emplace_back(row.layout->name);
    if (!cross_) {
        cells.push_back(row.record[0]);
        cells.push_back(package_name(*row.guide, row.record[1]));
    }
    // Follows the header's columns, not the record's own order. A field that this row's file lacks
    // gives an empty cell, which keeps later cells under their names.
    for (auto name : fields_) {
        const auto at = std::ranges::find(row.layout->fields, name);
        cells.push_back(at == row.layout->fields.end()
                            ? std::string()
                            : row.record[static_cast<std::size_t>(at - row.layout->fields.begin())]);
    }
    write_cells(cells);
    ++rows_;
}

// Must come once, after the last row. Without rows, JSON ends up as []; TSV and CSV need no
// ending.
void RowWriter::finish() {
    if (format_ == RowFormat::json) out_ << (rows_ == 0 ? "]\n" : "\n]\n");
}

// Takes the columns from the files that the rows came from, each once, in order of first
// appearance. With no rows, TSV and CSV still get a header, of the fixed device columns.
void write_rows(const std::vector<DeviceRow>& rows, RowFormat format, bool with_asked, std::ostream& out) {
    std::vector<const FileLayout*> files;
    for (const DeviceRow& row : rows) {
        if (std::ranges::find(files, row.layout) == files.end()) files.push_back(row.layout);
    }
    RowWriter writer(format, with_asked, files, out);
    for (const DeviceRow& row : rows) writer.write(row);
    writer.finish();
}

}  // namespace catalog
