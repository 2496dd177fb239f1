#include "catalog/device_rows.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "catalog/commands.hpp"
#include "catalog/csv.hpp"
#include "catalog/guides.hpp"
#include "catalog/shown_text.hpp"
#include "console/item_syntax.hpp"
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
    plain = plain && i > digits && !(text[digits] == '0' && i - digits > 1);
    if (plain && i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        plain = i > fraction;
    }
    if (plain && i == text.size()) return std::string(text);
    const float value = console::number_item_value(text);
    if (!std::isfinite(value)) return "null";
    char out[32];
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

std::string package_name(const guide_common::GuideDescription& guide, std::string_view code) {
    auto value = console::parse_number(code);
    if (!value || code.empty() || *value != std::floor(*value) || *value < 0 ||
        *value >= static_cast<float>(guide.package_names.size()))
        return "";
    return std::string(guide.package_names[static_cast<std::size_t>(*value)]);
}

const guide_common::GuideDescription& guide_named(std::string_view name) {
    std::string names;
    for (const guide_common::GuideDescription* guide : guides()) {
        if (guide->name == name) return *guide;
        names += names.empty() ? "" : " or ";
        names += guide->name;
    }
    throw UsageError("--guide takes " + names);
}

const guide_common::GuideDescription& guide_of(const FileLayout& layout) {
    for (const guide_common::GuideDescription* guide : guides()) {
        for (const auto& file : guide->files) {
            if (file.name == layout.name) return *guide;
        }
    }
    return *guides().front();
}

std::vector<DeviceRow> diskette_rows(const std::filesystem::path& directory,
                                     const guide_common::GuideDescription* guide, const FileLayout* file) {
    std::vector<DeviceRow> rows;
    for (const guide_common::GuideDescription* g : guides()) {
        if (guide != nullptr && g != guide) continue;
        for (const FileLayout& layout : g->files) {
            // A cross reference only when it is the file asked for.
            if (file != nullptr ? layout.name != file->name : layout.kind != FileKind::device) continue;
            if (file == nullptr && !dos::resolve_dos_name(directory, layout.name)) continue;
            for (Record& record : read_file_records(directory, layout).records) {
                rows.push_back({g, &layout, std::move(record), ""});
            }
        }
    }
    return rows;
}

void write_rows(const std::vector<DeviceRow>& rows, RowFormat format, bool with_asked, std::ostream& out) {
    // The rows of a cross reference (list --file) are its two part numbers,
    // by their field names, without a package.
    const bool cross = !rows.empty() && rows.front().layout->kind == FileKind::cross_reference;
    const std::size_t first_field = cross ? 0 : 1;
    // The columns of the fields: every field name, in order of first appearance.
    std::vector<std::string_view> fields;
    for (const DeviceRow& row : rows) {
        for (std::size_t i = first_field; i < row.layout->fields.size(); ++i) {
            if (std::ranges::find(fields, row.layout->fields[i]) == fields.end())
                fields.push_back(row.layout->fields[i]);
        }
    }
    if (format == RowFormat::json) {
        out << '[';
        bool first = true;
        for (const DeviceRow& row : rows) {
            out << (first ? "\n" : ",\n") << "  {";
            first = false;
            if (with_asked) out << "\"asked\": " << json_string(row.asked) << ", ";
            out << "\"guide\": " << json_string(row.guide->name)
                << ", \"file\": " << json_string(row.layout->name);
            if (cross) {
                for (std::size_t i = 0; i < row.record.size(); ++i) {
                    out << ", " << json_string(row.layout->fields[i]) << ": " << json_string(row.record[i]);
                }
            } else {
                out << ", \"part_number\": " << json_string(row.record[0])
                    << ", \"package_name\": " << json_string(package_name(*row.guide, row.record[1]));
                for (std::size_t i = 1; i < row.record.size(); ++i) {
                    out << ", " << json_string(row.layout->fields[i]) << ": " << json_number(row.record[i]);
                }
            }
            out << '}';
        }
        out << (rows.empty() ? "]\n" : "\n]\n");
        return;
    }
    const auto write = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != 0) out << (format == RowFormat::tsv ? '\t' : ',');
            const std::string shown = shown_text(cells[i]);
            out << (format == RowFormat::tsv ? shown : csv_field(shown));
        }
        out << (format == RowFormat::tsv ? "\n" : "\r\n");
    };
    std::vector<std::string> header;
    if (with_asked) header.emplace_back("asked");
    header.emplace_back("guide");
    header.emplace_back("file");
    if (!cross) {
        header.emplace_back("part_number");
        header.emplace_back("package_name");
    }
    for (auto name : fields) header.emplace_back(name);
    write(header);
    for (const DeviceRow& row : rows) {
        std::vector<std::string> cells;
        if (with_asked) cells.push_back(row.asked);
        cells.emplace_back(row.guide->name);
        cells.emplace_back(row.layout->name);
        if (!cross) {
            cells.push_back(row.record[0]);
            cells.push_back(package_name(*row.guide, row.record[1]));
        }
        for (auto name : fields) {
            const auto at = std::ranges::find(row.layout->fields, name);
            cells.push_back(at == row.layout->fields.end()
                                ? std::string()
                                : row.record[static_cast<std::size_t>(at - row.layout->fields.begin())]);
        }
        write(cells);
    }
}

}  // namespace catalog
