#include "catalog/sqlite_exchange.hpp"

#include <charconv>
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
// The largest database import reads: far beyond any diskette.
constexpr std::size_t database_limit = std::size_t{1} << 30;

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

Database open_memory() {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Database db(raw);
        fail(raw, "cannot open an SQLite database in memory");
    }
    return Database(raw);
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

}  // namespace

void export_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   std::ostream& err) {
    Database db = open_memory();
    create_schema(db.get());
    execute(db.get(), "BEGIN");
    {
        Statement meta(db.get(), "INSERT INTO meta(key, value) VALUES (?, ?)");
        const std::filesystem::path absolute =
            std::filesystem::weakly_canonical(std::filesystem::absolute(directory));
        meta.text(1, "format").text(2, format_name).run();
        meta.text(1, "diskette").text(2, absolute.filename().string()).run();
        meta.text(1, "diskette_path").text(2, directory.string()).run();
        meta.text(1, "tool").text(2, tool_name).run();
        meta.text(1, "tool_version").text(2, dos::datalith_version()).run();
    }
    Statement file_row(db.get(), "INSERT INTO files(name, guide, kind, count_text) VALUES (?, ?, ?, ?)");
    Statement number_text(db.get(),
                          "INSERT INTO number_texts(file, record, field, text) VALUES (?, ?, ?, ?)");
    std::vector<const FileLayout*> device_files;
    for (const FileLayout& layout : file_layouts()) {
        if (!dos::resolve_dos_name(directory, layout.name)) continue;
        const FileRecords file = read_file_records(directory, layout);
        create_table(db.get(), layout);
        if (layout.kind == FileKind::device) device_files.push_back(&layout);
        file_row.text(1, layout.name)
            .text(2, guide_of(layout).name)
            .text(3, kind_name(layout.kind))
            .text(4, file.count_text)
            .run();
        std::string sql = "INSERT INTO " + identifier(layout.name) + "(record";
        std::string values = "?";
        for (auto field : layout.fields) {
            sql += ", " + identifier(field);
            values += ", ?";
        }
        Statement insert(db.get(), sql + ") VALUES (" + values + ")");
        std::int64_t index = 0;
        for (const Record& record : file.records) {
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
        }
        // What import writes back; a file in another form comes back in the system's.
        const auto path = dos::resolve_dos_name(directory, layout.name);
        const auto bytes = file_io::read_regular_file(*path, database_limit);
        if (!bytes || *bytes != data_file_bytes(layout, file.records)) {
            err << "datalith-catalog: " << shown_path(directory, layout.name)
                << ": warning: not in the system's own form (one record a line, CR LF, 0x1A); import "
                   "--sqlite "
                   "writes it in that form\n";
        }
    }
    create_devices_view(db.get(), device_files);
    execute(db.get(), "COMMIT");

    sqlite3_int64 size = 0;
    unsigned char* image = sqlite3_serialize(db.get(), "main", &size, 0);
    if (image == nullptr) throw std::runtime_error("SQLite: the database could not be serialised");
    const std::string bytes(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
    sqlite3_free(image);
    file_io::write_file_atomically(database, bytes);
}

void import_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database) {
    const std::string shown = shown_text(database.string());
    std::optional<std::string> bytes = file_io::read_regular_file(database, database_limit);
    if (!bytes) throw std::runtime_error(shown + ": not a readable regular file");
    Database db = open_memory();
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes->size()));
    if (image == nullptr) throw std::runtime_error("out of memory");
    std::copy(bytes->begin(), bytes->end(), image);
    if (sqlite3_deserialize(db.get(), "main", image, static_cast<sqlite3_int64>(bytes->size()),
                                      static_cast<sqlite3_int64>(bytes->size()),
                                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
        SQLITE_OK) {
        fail(db.get(), shown);
    }
    try {
        Statement format(db.get(), "SELECT value FROM meta WHERE key = 'format'");
        if (!format.step() || format.column_text(0) != format_name) throw std::runtime_error("");
    } catch (const std::runtime_error&) {
        throw std::runtime_error(shown + ": not a database that 'export --sqlite' wrote");
    }

    std::vector<Problem> problems;
    std::vector<std::pair<const FileLayout*, std::string>> files;
    Statement listed(db.get(), "SELECT name FROM files ORDER BY rowid");
    Statement texts(db.get(), "SELECT record, field, text FROM number_texts WHERE file = ?");
    while (listed.step()) {
        const std::string name = listed.column_text(0);
        const FileLayout* layout = find_layout(name);
        if (layout == nullptr || layout->name != name) {
            problems.push_back(
                {shown, 0, 0, true, "table " + quoted_text(name) + " is no data file of the guides"});
            continue;
        }
        std::map<std::pair<std::int64_t, std::string>, std::string> kept;
        texts.text(1, layout->name);
        while (texts.step()) kept[{texts.column_integer(0), texts.column_text(1)}] = texts.column_text(2);
        texts.reset();
        std::string sql = "SELECT record";
        for (auto field : layout->fields) sql += ", " + identifier(field);
        Statement rows(db.get(), sql + " FROM " + identifier(layout->name) + " ORDER BY record");
        std::vector<Record> records;
        while (rows.step()) {
            const std::int64_t index = rows.column_integer(0);
            Record record;
            for (std::size_t i = 0; i < layout->fields.size(); ++i) {
                const int column = static_cast<int>(i) + 1;
                const std::string field(layout->fields[i]);
                std::string value;
                if (rows.type(column) == SQLITE_NULL) {
                    value.clear();
                } else if (is_text_field(*layout, i) || rows.type(column) == SQLITE_TEXT ||
                           rows.type(column) == SQLITE_BLOB) {
                    value = rows.column_text(column);
                } else {
                    const double number = rows.column_real(column);
                    const auto text = kept.find({index, field});
                    // A kept text stands for the number only while the number is unchanged.
                    const bool same =
                        text != kept.end() &&
                        (decimal_value(text->second)
                             ? *decimal_value(text->second) == number
                             : static_cast<double>(console::number_item_value(text->second)) == number);
                    value = same ? text->second : real_text(number);
                }
                if (auto refusal = value_refusal(*layout, i, value)) {
                    problems.push_back({shown, 0, 0, true,
                                        "table " + std::string(layout->name) + ", record " +
                                            std::to_string(index) + ": " + *refusal + ": " +
                                            quoted_text(value)});
                }
                record.push_back(std::move(value));
            }
            records.push_back(std::move(record));
        }
        files.emplace_back(layout, data_file_bytes(*layout, records));
    }
    if (!problems.empty()) throw ImportRefused(std::move(problems));
    for (const auto& [layout, file_bytes] : files) {
        const auto existing = dos::resolve_dos_name(directory, layout->name);
        file_io::write_file_atomically(existing ? *existing : directory / std::string(layout->name),
                                       file_bytes);
    }
}

}  // namespace catalog
