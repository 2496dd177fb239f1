#include "catalog/sqlite_exchange.hpp"

#include <charconv>
#include <functional>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/commands.hpp"
#include "catalog/csv_exchange.hpp"
#include "catalog/data_file_format.hpp"
#include "catalog/device_rows.hpp"
#include "catalog/file_comparison.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/file_records.hpp"
#include "catalog/guides.hpp"
#include "catalog/shown_text.hpp"
#include "console/item_syntax.hpp"
#include "file_io/atomic_file.hpp"
#include "file_io/regular_file.hpp"
#include "dos/dos_files.hpp"
#include "dos/program_arguments.hpp"
#include <sqlite3.h>

namespace catalog {

namespace {

constexpr std::string_view format_name = "datalith-catalog diskette 1";

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

void execute(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("SQLite: " + text);
    }
}

/// A prepared statement whose values are always bound, never spliced in.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) fail(db, "SQLite");
        statement_.reset(raw);
    }
    Statement& text(int index, std::string_view value) {
        check(sqlite3_bind_text(statement_.get(), index, value.data(),
                                          static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& integer(int index, std::int64_t value) {
        check(sqlite3_bind_int64(statement_.get(), index, value));
        return *this;
    }
    Statement& real(int index, double value) {
        check(sqlite3_bind_double(statement_.get(), index, value));
        return *this;
    }
    Statement& null(int index) {
        check(sqlite3_bind_null(statement_.get(), index));
        return *this;
    }
    /// Runs a statement that returns no rows, ready to be bound again.
    void run() {
        if (sqlite3_step(statement_.get()) != SQLITE_DONE) fail(db_, "SQLite");
        sqlite3_reset(statement_.get());
        sqlite3_clear_bindings(statement_.get());
    }
    /// The next row; false at the end.
    bool step() {
        const int result = sqlite3_step(statement_.get());
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) fail(db_, "SQLite");
        return false;
    }
    /// Ready to be bound and stepped again.
    void reset() {
        sqlite3_reset(statement_.get());
        sqlite3_clear_bindings(statement_.get());
    }
    [[nodiscard]] int type(int column) const {
        return sqlite3_column_type(statement_.get(), column);
    }
    [[nodiscard]] std::string column_text(int column) const {
        const auto* bytes = sqlite3_column_text(statement_.get(), column);
        const int size = sqlite3_column_bytes(statement_.get(), column);
        return bytes == nullptr
                   ? std::string()
                   : std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    }
    [[nodiscard]] double column_real(int column) const {
        return sqlite3_column_double(statement_.get(), column);
    }
    [[nodiscard]] std::int64_t column_integer(int column) const {
        return sqlite3_column_int64(statement_.get(), column);
    }

private:
    void check(int result) const {
        if (result != SQLITE_OK) fail(db_, "SQLite");
    }
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

/// An identifier of the tool's own tables (file and field names), quoted.
std::string identifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

/// A number text as a double: the decimal forms of the data files (an
/// exponent with E or D); nullopt for anything else.
std::optional<double> decimal_value(std::string_view text) {
    std::string normal(text);
    for (char& c : normal) {
        if (c == 'D' || c == 'd') c = 'E';
    }
    if (!normal.empty() && normal.front() == '+') normal.erase(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec != std::errc() || result.ptr != normal.data() + normal.size() || normal.empty())
        return std::nullopt;
    return value;
}

/// How import prints a REAL that no kept text stands for: whole numbers
/// without a point, others as the shortest text that reads back the same.
std::string real_text(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char digits[40];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return {digits, result.ptr};
}

std::string kind_name(FileKind kind) {
    return kind == FileKind::device ? "device" : "cross_reference";
}

void create_schema(sqlite3* db) {
    execute(db,
            "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
            "CREATE TABLE files(name TEXT PRIMARY KEY, guide TEXT NOT NULL, kind TEXT NOT NULL, "
            "count_text TEXT NOT NULL);"
            "CREATE TABLE packages(guide TEXT NOT NULL, code INTEGER NOT NULL, name TEXT NOT NULL, "
            "PRIMARY KEY(guide, code));"
            "CREATE TABLE number_texts(file TEXT NOT NULL, record INTEGER NOT NULL, field TEXT NOT NULL, "
            "text TEXT NOT NULL, PRIMARY KEY(file, record, field));");
    Statement package(db, "INSERT INTO packages(guide, code, name) VALUES (?, ?, ?)");
    for (const guide_common::GuideDescription* guide : guides()) {
        for (std::size_t code = 0; code < guide->package_names.size(); ++code) {
            if (guide->package_names[code].empty()) continue;
            package.text(1, guide->name)
                .integer(2, static_cast<std::int64_t>(code))
                .text(3, guide->package_names[code])
                .run();
        }
    }
}

void create_table(sqlite3* db, const FileLayout& layout) {
    std::string sql = "CREATE TABLE " + identifier(layout.name) + "(record INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        sql += ", " + identifier(layout.fields[i]) + (is_text_field(layout, i) ? " TEXT" : " REAL");
    }
    execute(db, sql + ")");
}

/// The view of every device with its guide, file and package name.
void create_devices_view(sqlite3* db, const std::vector<const FileLayout*>& device_files) {
    std::string sql = "CREATE VIEW devices AS ";
    bool first = true;
    for (const FileLayout* layout : device_files) {
        const std::string guide(guide_of(*layout).name);
        const std::string file(layout->name);
        // Guide and file names are the tool's own, written as SQL strings.
        sql += first ? "" : " UNION ALL ";
        first = false;
        sql += "SELECT '" + guide + "' AS guide, '" + file + "' AS file, d.record AS record, d." +
               identifier(layout->fields[0]) + " AS part_number, d." + identifier(layout->fields[1]) +
               " AS package, p.name AS package_name FROM " + identifier(layout->name) +
               " AS d LEFT JOIN packages AS p ON p.guide = '" + guide + "' AND p.code = d." +
               identifier(layout->fields[1]);
    }
    if (first)
        sql +=
            "SELECT NULL AS guide, NULL AS file, NULL AS record, NULL AS part_number, NULL AS package, "
            "NULL AS package_name WHERE 0";
    execute(db, sql);
}

/// The database in the file at `path` (an empty file: a new database),
/// written without a journal: the file is a temporary one that no one else
/// reads, and a failure throws it away whole.
Database open_file(const std::string& path) {
    sqlite3* raw = nullptr;
    // A link planted under the temporary file's name is not followed.
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        Database db(raw);
        fail(raw, "cannot open the SQLite database being written");
    }
    Database db(raw);
    execute(db.get(),
            "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE; "
            "PRAGMA temp_store = FILE; PRAGMA cache_size = -4096");
    return db;
}

/// Every data file of the diskette in `directory` into `db`, one record at
/// a time.
void write_database(sqlite3* db, const std::filesystem::path& directory, std::ostream& err) {
    create_schema(db);
    execute(db, "BEGIN");
    {
        Statement meta(db, "INSERT INTO meta(key, value) VALUES (?, ?)");
        const std::filesystem::path absolute =
            std::filesystem::weakly_canonical(std::filesystem::absolute(directory));
        meta.text(1, "format").text(2, format_name).run();
        meta.text(1, "diskette").text(2, absolute.filename().string()).run();
        meta.text(1, "diskette_path").text(2, directory.string()).run();
        meta.text(1, "tool").text(2, tool_name).run();
        meta.text(1, "tool_version").text(2, dos::datalith_version()).run();
    }
    Statement file_row(db, "INSERT INTO files(name, guide, kind, count_text) VALUES (?, ?, ?, ?)");
    Statement number_text(db, "INSERT INTO number_texts(file, record, field, text) VALUES (?, ?, ?, ?)");
    std::vector<const FileLayout*> device_files;
    for (const FileLayout& layout : file_layouts()) {
        const auto path = dos::resolve_dos_name(directory, layout.name);
        if (!path) continue;
        create_table(db, layout);
        if (layout.kind == FileKind::device) device_files.push_back(&layout);
        std::string sql = "INSERT INTO " + identifier(layout.name) + "(record";
        std::string values = "?";
        for (auto field : layout.fields) {
            sql += ", " + identifier(field);
            values += ", ?";
        }
        Statement insert(db, sql + ") VALUES (" + values + ")");
        // What import writes back, compared with the file as it is read: a
        // file in another form comes back in the system's.
        FileComparison own_form(*path);
        std::int64_t index = 0;
        stream_file_records(
            directory, layout,
            [&](std::string_view count_text, std::int64_t records) {
                file_row.text(1, layout.name)
                    .text(2, guide_of(layout).name)
                    .text(3, kind_name(layout.kind))
                    .text(4, count_text)
                    .run();
                own_form.expect(count_line(records));
            },
            [&](const Record& record) {
                insert.integer(1, ++index);
                for (std::size_t i = 0; i < record.size(); ++i) {
                    const int column = static_cast<int>(i) + 2;
                    if (is_text_field(layout, i)) {
                        insert.text(column, record[i]);
                        continue;
                    }
                    const std::optional<double> value = decimal_value(record[i]);
                    if (value) {
                        insert.real(column, *value);
                    } else {
                        insert.real(column, static_cast<double>(console::number_item_value(record[i])));
                    }
                    if (!value || real_text(*value) != record[i]) {
                        number_text.text(1, layout.name)
                            .integer(2, index)
                            .text(3, layout.fields[i])
                            .text(4, record[i])
                            .run();
                    }
                }
                insert.run();
                own_form.expect(record_line(record, text_field_count(layout)));
                return true;
            });
        own_form.expect(std::string_view(&end_of_file_byte, 1));
        if (!own_form.same()) {
            err << "datalith-catalog: " << shown_path(directory, layout.name)
                << ": warning: not in the system's own form (one record a line, CR LF, 0x1A); import "
                   "--sqlite writes it in that form\n";
        }
    }
    create_devices_view(db, device_files);
    execute(db, "COMMIT");
}

}  // namespace

void export_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   std::ostream& err) {
    // SQLite writes its pages into the atomic writer's temporary file, as
    // the records are read: memory stays that of its page cache, whatever
    // the size of the files. The file takes the target's place only once
    // the database is whole and closed.
    file_io::AtomicFile target(database);
    {
        Database db = open_file(target.temporary_path());
        write_database(db.get(), directory, err);
    }
    target.commit();
}

namespace {

/// The database at `path` read-only, as a file that nothing changes
/// meanwhile: SQLite neither locks it nor looks for a journal beside it,
/// and reads its pages as the queries need them.
Database open_read_only(const std::filesystem::path& path, const std::string& shown) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw std::runtime_error(shown + ": not a readable regular file");
    std::string uri = "file:";
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        if (c <= ' ' || c >= 0x7F || c == '?' || c == '#' || c == '%') {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) fail(raw, shown);
    return db;
}

/// How a record's fields stand in the rows of a table's query: the value's
/// column and, for a number, the column of its kept text.
struct FieldColumns {
    int value = 0;
    int text = -1;
};

/// The rows of the data table of `layout` in record order, each number
/// field with the text export kept for it (looked up by the key of
/// number_texts, one row at a time).
std::string table_query(const FileLayout& layout, std::vector<FieldColumns>& columns) {
    std::string sql = "SELECT d.record";
    int column = 1;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        FieldColumns field{column++, -1};
        sql += ", d." + identifier(layout.fields[i]);
        if (!is_text_field(layout, i)) {
            // Field names are the tool's own (letters and underscores).
            sql += ", (SELECT t.text FROM number_texts AS t WHERE t.file = ?1 AND t.record = d.record AND t.field = '" +
                   std::string(layout.fields[i]) + "')";
            field.text = column++;
        }
        columns.push_back(field);
    }
    return sql + " FROM " + identifier(layout.name) + " AS d ORDER BY d.record";
}

/// A field of the current row as the data file holds it.
std::string field_value(const Statement& rows, const FileLayout& layout, std::size_t field, const FieldColumns& at) {
    const int type = rows.type(at.value);
    if (type == SQLITE_NULL) return "";
    if (is_text_field(layout, field) || type == SQLITE_TEXT || type == SQLITE_BLOB) return rows.column_text(at.value);
    const double number = rows.column_real(at.value);
    if (rows.type(at.text) != SQLITE_NULL) {
        std::string text = rows.column_text(at.text);
        // A kept text stands for the number only while the number is unchanged.
        const bool same = decimal_value(text) ? *decimal_value(text) == number
                                              : static_cast<double>(console::number_item_value(text)) == number;
        if (same) return text;
    }
    return real_text(number);
}

/// Runs `visit` on every record of the table of `layout`, in order.
void for_each_table_record(sqlite3* db, const FileLayout& layout,
                           const std::function<void(std::int64_t index, Record& record)>& visit) {
    std::vector<FieldColumns> columns;
    Statement rows(db, table_query(layout, columns));
    if (text_field_count(layout) < layout.fields.size()) rows.text(1, layout.name);  // numbers' texts asked
    Record record;
    while (rows.step()) {
        record.clear();
        for (std::size_t i = 0; i < layout.fields.size(); ++i) record.push_back(field_value(rows, layout, i, columns[i]));
        visit(rows.column_integer(0), record);
    }
}

/// The most problems an import reports; it says how many more there were.
constexpr std::size_t problems_kept = 100;

}  // namespace

void import_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database) {
    const std::string shown = shown_text(database.string());
    Database db = open_read_only(database, shown);
    try {
        Statement format(db.get(), "SELECT value FROM meta WHERE key = 'format'");
        if (!format.step() || format.column_text(0) != format_name) throw std::runtime_error("");
    } catch (const std::runtime_error&) {
        throw std::runtime_error(shown + ": not a database that 'export --sqlite' wrote");
    }

    // The values are checked first, table by table, and the files written
    // only when every one passes: twice through the records, one at a time.
    std::vector<Problem> problems;
    std::int64_t unreported = 0;
    std::vector<std::pair<const FileLayout*, long long>> files;
    {
        Statement listed(db.get(), "SELECT name FROM files ORDER BY rowid");
        while (listed.step()) {
            const std::string name = listed.column_text(0);
            const FileLayout* layout = find_layout(name);
            if (layout == nullptr || layout->name != name) {
                problems.push_back(
                    {shown, 0, 0, true, "table " + quoted_text(name) + " is no data file of the guides"});
                continue;
            }
            long long count = 0;
            for_each_table_record(db.get(), *layout, [&](std::int64_t index, const Record& record) {
                ++count;
                for (std::size_t i = 0; i < record.size(); ++i) {
                    auto refusal = value_refusal(*layout, i, record[i]);
                    if (!refusal) continue;
                    if (problems.size() >= problems_kept) {
                        ++unreported;
                        continue;
                    }
                    problems.push_back({shown, 0, 0, true,
                                        "table " + std::string(layout->name) + ", record " + std::to_string(index) +
                                            ": " + *refusal + ": " + quoted_text(record[i])});
                }
            });
            files.emplace_back(layout, count);
        }
    }
    if (unreported > 0) problems.push_back({shown, 0, 0, true, "and " + std::to_string(unreported) + " more problems"});
    if (!problems.empty()) throw ImportRefused(std::move(problems));

    // Every file into its temporary file first; renamed into place when all are written.
    std::vector<std::unique_ptr<file_io::AtomicFile>> written;
    for (const auto& [layout, count] : files) {
        const auto existing = dos::resolve_dos_name(directory, layout->name);
        auto& file = written.emplace_back(std::make_unique<file_io::AtomicFile>(
            existing ? *existing : directory / std::string(layout->name)));
        file->write(count_line(count));
        const std::size_t texts = text_field_count(*layout);
        for_each_table_record(db.get(), *layout,
                              [&](std::int64_t, const Record& record) { file->write(record_line(record, texts)); });
        file->write(std::string_view(&end_of_file_byte, 1));
    }
    for (auto& file : written) file->commit();
}

}  // namespace catalog
