#include "catalog/csv_exchange.hpp"

#include <vector>

#include "catalog/csv.hpp"
#include "catalog/data_file_format.hpp"
#include "catalog/file_records.hpp"
#include "catalog/shown_text.hpp"

namespace catalog {

long long export_csv(const std::filesystem::path& directory, const FileLayout& layout, std::ostream& out,
                     bool shown) {
    const FileRecords file = read_file_records(directory, layout);
    out << csv_row(std::vector<std::string>(layout.fields.begin(), layout.fields.end())) << "\r\n";
    for (const Record& record : file.records) out << (shown ? shown_text(csv_row(record)) : csv_row(record)) << "\r\n";
    return static_cast<long long>(file.records.size());
}

ImportRefused::ImportRefused(std::vector<Problem> found)
    : std::runtime_error(found.empty() ? "refused" : found.front().message), problems(std::move(found)) {}

std::string import_csv(const FileLayout& layout, std::istream& in, std::string_view csv_name) {
    const std::string path = shown_text(csv_name);
    std::vector<Problem> problems;
    const auto refuse = [&](std::int64_t line, std::int64_t column, std::string message) {
        problems.push_back({path, line, column, true, std::move(message)});
    };
    const std::vector<std::string> expected(layout.fields.begin(), layout.fields.end());
    std::vector<Record> records;
    CsvReader reader(in);
    try {
        auto header = reader.next_row();
        std::vector<std::string> names;
        if (header) {
            for (const CsvField& field : *header) names.push_back(field.text);
        }
        if (names != expected) {
            refuse(1, 1, "the header row must be " + csv_row(expected));
            throw ImportRefused(std::move(problems));
        }
        while (auto row = reader.next_row()) {
            const std::int64_t line = row->front().line;
            if (row->size() == 1 && row->front().text.empty()) continue;  // a blank line
            if (row->size() != expected.size()) {
                refuse(line, 1,
                       "the row holds " + std::to_string(row->size()) + " fields, " +
                           std::to_string(expected.size()) + " expected");
                continue;
            }
            Record record;
            for (std::size_t i = 0; i < row->size(); ++i) {
                const CsvField& field = (*row)[i];
                if (auto refusal = value_refusal(layout, i, field.text)) {
                    refuse(field.line, field.column, *refusal + ": " + quoted_excerpt(field.text));
                }
                record.push_back(field.text);
            }
            records.push_back(std::move(record));
        }
    } catch (const CsvQuoteError& error) {
        refuse(error.line, error.column, error.what());
    }
    if (!problems.empty()) throw ImportRefused(std::move(problems));
    return data_file_bytes(layout, records);
}

}  // namespace catalog
