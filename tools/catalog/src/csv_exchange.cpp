#include "catalog/csv_exchange.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "catalog/csv.hpp"
#include "catalog/data_file_format.hpp"
#include "catalog/data_file_reading.hpp"
#include "console/item_syntax.hpp"
#include "datafile/data_file_reader.hpp"

namespace catalog {

namespace {

std::size_t text_fields(const FileLayout& layout) {
    return layout.kind == FileKind::cross_reference ? 2 : 1;
}

}  // namespace

long long export_csv(const std::filesystem::path& directory, const FileLayout& layout, std::ostream& out) {
    datafile::DataFileReader reader = open_data_file(directory, layout.name);
    float count = reader.read_number();
    std::vector<std::string> header(layout.fields.begin(), layout.fields.end());
    out << csv_row(header) << "\r\n";
    long long records = count < 1 ? 0 : static_cast<long long>(std::llround(count));
    std::vector<std::string> fields(layout.fields.size());
    for (long long record = 1; record <= records; ++record) {
        reader.begin_record(record);
        for (auto& field : fields) field = reader.read_text();
        out << csv_row(fields) << "\r\n";
    }
    return records;
}

std::string import_csv(const FileLayout& layout, std::istream& in) {
    auto header = read_csv_row(in);
    std::vector<std::string> expected(layout.fields.begin(), layout.fields.end());
    if (!header || *header != expected) {
        throw std::runtime_error("line 1: the header row must be " + csv_row(expected));
    }
    std::vector<std::vector<std::string>> rows;
    long long line = 1;
    while (auto row = read_csv_row(in)) {
        ++line;
        if (row->size() == 1 && row->front().empty()) continue;  // blank line
        if (row->size() != expected.size()) {
            throw std::runtime_error("line " + std::to_string(line) + ": " + std::to_string(row->size()) +
                                     " fields, expected " + std::to_string(expected.size()));
        }
        for (std::size_t i = text_fields(layout); i < row->size(); ++i) {
            if (!console::parse_number((*row)[i]) || (*row)[i].empty()) {
                throw std::runtime_error("line " + std::to_string(line) + ": " + expected[i] + " \"" +
                                         (*row)[i] + "\" is not a number");
            }
        }
        rows.push_back(std::move(*row));
    }
    DataFileWriter writer(static_cast<long long>(rows.size()));
    for (const auto& row : rows) writer.add_record(row, text_fields(layout));
    return writer.finish();
}

}  // namespace catalog
