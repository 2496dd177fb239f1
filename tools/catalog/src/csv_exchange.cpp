#include "catalog/csv_exchange.hpp"

#include <cstdio>
#include <vector>

#include "catalog/csv.hpp"
#include "catalog/data_file_format.hpp"
#include "catalog/file_records.hpp"
#include "catalog/shown_text.hpp"

namespace catalog {

long long export_csv(const std::filesystem::path& directory, const FileLayout& layout, std::ostream& out,
                     bool shown) {
    out << csv_row(std::vector<std::string>(layout.fields.begin(), layout.fields.end())) << "\r\n";
    long long written = 0;
    stream_file_records(
        directory, layout, [](std::string_view, std::int64_t) {},
        [&](const Record& record) {
            out << (shown ? shown_text(csv_row(record)) : csv_row(record)) << "\r\n";
            ++written;
            return true;
        });
    return written;
}

// The base class is initialised before the member, so the first message is read while `found` is
// still whole and only then is the list moved.
ImportRefused::ImportRefused(std::vector<Problem> found)
    : std::runtime_error(found.empty() ? "refused" : found.front().message), problems(std::move(found)) {}

namespace {

/// The most problems kept for the report: a file of a million bad rows
/// says how many more there were instead.
constexpr std::size_t problems_kept = 100;

/// The UTF-8 byte-order mark that spreadsheets write at the start of CSV.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

/// Where the data file's records wait while the CSV is read: its count
/// comes first, and is known only at the end. A file of the system's
/// temporary directory that has no name (it goes with the process).
class RecordScratch {
public:
    RecordScratch() : file_(std::tmpfile()) {
        if (file_ == nullptr) throw std::runtime_error("cannot make a temporary file for the records");
    }
    ~RecordScratch() { std::fclose(file_); }
    RecordScratch(const RecordScratch&) = delete;
    RecordScratch& operator=(const RecordScratch&) = delete;

    void write(std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            throw std::runtime_error("cannot write the temporary file of the records");
    }
    /// Everything written, to `out`.
    void copy_to(std::ostream& out) {
        std::rewind(file_);
        char chunk[1 << 16];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) out.write(chunk, static_cast<std::streamsize>(n));
        if (std::ferror(file_) != 0) throw std::runtime_error("cannot read the temporary file of the records");
    }

private:
    std::FILE* file_;
};

}  // namespace

void import_csv(const FileLayout& layout, std::istream& in, std::ostream& out, std::string_view csv_name) {
    const std::string path = shown_text(csv_name);
    std::vector<Problem> problems;
    std::int64_t unreported = 0;
    const auto refuse = [&](std::int64_t line, std::int64_t column, std::string message) {
        if (problems.size() < problems_kept) {
            problems.push_back({path, line, column, true, std::move(message)});
        } else {
            ++unreported;
        }
    };
    const std::vector<std::string> expected(layout.fields.begin(), layout.fields.end());
    // A byte-order mark is no part of the first field. (Its first bytes
    // without the rest start no header the import takes either.)
    for (const char mark : byte_order_mark) {
        if (in.peek() != static_cast<unsigned char>(mark)) break;
        in.get();
    }
    RecordScratch scratch;
    long long count = 0;
    CsvReader reader(in);
    try {
        auto header = reader.next_row();
        std::vector<std::string> names;
        if (header) {
            for (const CsvField& field : *header) names.push_back(field.text);
        }
        if (names != expected) {
            std::string held;
            for (const std::string& name : names) held += (held.empty() ? "" : ",") + shown_text(name);
            refuse(1, 1, "the header row must be " + csv_row(expected) + ", not " + (header ? held : "nothing"));
            throw ImportRefused(std::move(problems));
        }
        Record record;
        while (auto row = reader.next_row()) {
            const std::int64_t line = row->front().line;
            if (row->size() == 1 && row->front().text.empty()) continue;  // a blank line
            if (row->size() != expected.size()) {
                refuse(line, 1,
                       "the row holds " + std::to_string(row->size()) + " fields, " +
                           std::to_string(expected.size()) + " expected");
                continue;
            }
            record.clear();
            bool refused = false;
            for (std::size_t i = 0; i < row->size(); ++i) {
                CsvField& field = (*row)[i];
                if (auto refusal = value_refusal(layout, i, field.text)) {
                    refuse(field.line, field.column, *refusal + ": " + quoted_excerpt(field.text));
                    refused = true;
                }
                record.push_back(std::move(field.text));
            }
            if (refused || !problems.empty()) continue;
            scratch.write(record_line(record, text_field_count(layout)));
            ++count;
        }
    } catch (const CsvQuoteError& error) {
        refuse(error.line, error.column, error.what());
    }
    if (unreported > 0) {
        problems.push_back({path, 0, 0, true, "and " + std::to_string(unreported) + " more problems"});
    }
    if (!problems.empty()) throw ImportRefused(std::move(problems));
    out << count_line(count);
    scratch.copy_to(out);
    out << end_of_file_byte;
}

}  // namespace catalog
