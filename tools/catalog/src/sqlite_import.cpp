// import --sqlite: a database that export --sqlite wrote, and that may have
// been changed since (or made by someone else altogether), back into data
// files. Nothing in it is trusted: only tables are read, by the column
// names the table itself lists, under a time and a memory limit, and every
// name or value from it is shown escaped. The database is read in place,
// read-only, a row at a time: memory stays SQLite's page cache whatever its
// size.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/csv_exchange.hpp"
#include "catalog/data_file_format.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/file_records.hpp"
#include "catalog/shown_text.hpp"
#include "catalog/sqlite_exchange.hpp"
#include "console/item_syntax.hpp"
#include "file_io/atomic_file.hpp"
#include "file_io/file_lock.hpp"
#include "dos/dos_files.hpp"
#include "sqlite_statement.hpp"

namespace catalog {

namespace {

using sqlite::decimal_value;
using sqlite::identifier;
using sqlite::Statement;

// The heap the database's queries may use: its page cache and the room a
// query of a changed database may take for sorting.
constexpr sqlite3_int64 heap_limit = sqlite3_int64{256} << 20;
// The most problems an import reports; it says how many more there were.
constexpr std::size_t problems_kept = 100;
// The longest text or blob a query may make: far beyond any item the
// guides read.
constexpr int value_limit = 1 << 20;

/// Ends a query once the time granted is over.
struct Deadline {
    std::chrono::steady_clock::time_point end;
    bool passed = false;
};

int check_deadline(void* context) {
    auto* deadline = static_cast<Deadline*>(context);
    if (std::chrono::steady_clock::now() < deadline->end) return 0;
    deadline->passed = true;
    return 1;  // interrupts the statement
}

/// The heap limit for the database's queries, the one before put back
/// (the limit is the library's, for the whole process).
class HeapLimit {
public:
    explicit HeapLimit(sqlite3_int64 bytes) : before_(sqlite3_hard_heap_limit64(bytes)) {}
    ~HeapLimit() { sqlite3_hard_heap_limit64(before_); }
    HeapLimit(const HeapLimit&) = delete;
    HeapLimit& operator=(const HeapLimit&) = delete;

private:
    sqlite3_int64 before_;
};

/// The database at `path`, read in place, read-only, as a file that
/// nothing changes meanwhile (SQLite neither locks it nor looks for a
/// journal beside it), with the defences on.
sqlite::Database open_in_place(const std::filesystem::path& path, const std::string& shown, Deadline& deadline) {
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
    sqlite::Database db(raw);
    if (opened != SQLITE_OK) sqlite::fail(raw, shown);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, value_limit);
    sqlite3_progress_handler(db.get(), 1000, check_deadline, &deadline);
    sqlite::execute(db.get(), "PRAGMA trusted_schema = OFF; PRAGMA temp_store = MEMORY; PRAGMA query_only = ON");
    return db;
}

/// What stands under `name` in the schema: "table", "view", "virtual" (a
/// table made by a module) or "" for nothing.
std::string schema_kind(sqlite3* db, std::string_view name) {
    Statement kind(db, "SELECT type, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE");
    kind.text(1, name);
    if (!kind.step()) return "";
    const std::string type = kind.column_text(0);
    std::string sql = kind.column_text(1);
    std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::toupper(c); });
    if (type == "table" && sql.starts_with("CREATE VIRTUAL")) return "virtual";
    return type;
}

/// The columns the table lists, by name.
std::set<std::string> column_names(sqlite3* db, std::string_view table) {
    Statement columns(db, "SELECT name FROM pragma_table_info(?)");
    columns.text(1, table);
    std::set<std::string> names;
    while (columns.step()) names.insert(columns.column_text(0));
    return names;
}

/// Why the table `name` cannot be read with `columns`; nullopt when it can.
std::optional<std::string> unreadable(sqlite3* db, std::string_view name,
                                      const std::vector<std::string_view>& columns) {
    const std::string kind = schema_kind(db, name);
    const std::string shown = quoted_excerpt(name);
    if (kind.empty()) return "no table " + shown;
    if (kind == "view") return shown + " is a view; import reads only tables";
    if (kind != "table") return shown + " is not a plain table (" + shown_excerpt(kind) + "); import reads only tables";
    const std::set<std::string> held = column_names(db, name);
    std::string missing;
    for (std::string_view column : columns) {
        if (!held.contains(std::string(column))) missing += (missing.empty() ? "" : ", ") + std::string(column);
    }
    if (!missing.empty()) return "table " + shown + " has no column " + missing;
    return std::nullopt;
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
    std::string sql = "SELECT d." + identifier("record");
    int column = 1;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        FieldColumns field{column++, -1};
        sql += ", d." + identifier(layout.fields[i]);
        if (!is_text_field(layout, i)) {
            // Field names are the tool's own (letters and underscores).
            sql += ", (SELECT t.text FROM number_texts AS t WHERE t.file = ?1 AND t.record = d." +
                   identifier("record") + " AND t.field = '" + std::string(layout.fields[i]) + "')";
            field.text = column++;
        }
        columns.push_back(field);
    }
    return sql + " FROM " + identifier(layout.name) + " AS d ORDER BY d." + identifier("record");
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
    return sqlite::real_text(number);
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

/// A data file the database holds, and its records.
struct DataFile {
    const FileLayout* layout;
    long long records = 0;
};

/// The database's data files, every value checked (a first pass through
/// each table, one row at a time).
std::vector<DataFile> read_database(sqlite3* db, const std::string& shown) {
    const std::vector<std::string_view> meta_columns = {"key", "value"};
    if (unreadable(db, "meta", meta_columns)) {
        throw std::runtime_error(shown + ": not a database that 'export --sqlite' wrote");
    }
    try {
        Statement format(db, "SELECT value FROM meta WHERE key = 'format'");
        if (!format.step() || format.column_text(0) != sqlite::format_name) throw std::runtime_error("");
    } catch (const std::runtime_error&) {
        throw std::runtime_error(shown + ": not a database that 'export --sqlite' wrote");
    }
    std::vector<Problem> problems;
    for (const auto& [table, columns] :
         {std::pair<std::string_view, std::vector<std::string_view>>{"files", {"name"}},
          {"number_texts", {"file", "record", "field", "text"}}}) {
        if (auto why = unreadable(db, table, columns)) problems.push_back({shown, 0, 0, true, *why});
    }
    if (!problems.empty()) throw ImportRefused(std::move(problems));

    std::vector<DataFile> files;
    std::int64_t unreported = 0;
    Statement listed(db, "SELECT name FROM files ORDER BY rowid");
    while (listed.step()) {
        const std::string name = listed.column_text(0);
        const FileLayout* layout = find_layout(name);
        if (layout == nullptr || layout->name != name) {
            problems.push_back(
                {shown, 0, 0, true, "table " + quoted_excerpt(name) + " is no data file of the guides"});
            continue;
        }
        std::vector<std::string_view> columns = {"record"};
        columns.insert(columns.end(), layout->fields.begin(), layout->fields.end());
        if (auto why = unreadable(db, layout->name, columns)) {
            problems.push_back({shown, 0, 0, true, *why});
            continue;
        }
        DataFile& file = files.emplace_back(DataFile{layout, 0});
        for_each_table_record(db, *layout, [&](std::int64_t index, const Record& record) {
            ++file.records;
            for (std::size_t i = 0; i < record.size(); ++i) {
                auto refusal = value_refusal(*layout, i, record[i]);
                if (!refusal) continue;
                if (problems.size() >= problems_kept) {
                    ++unreported;
                    continue;
                }
                problems.push_back({shown, 0, 0, true,
                                    "table " + std::string(layout->name) + ", record " + std::to_string(index) +
                                        ": " + *refusal + ": " + quoted_excerpt(record[i])});
            }
        });
    }
    if (unreported > 0) problems.push_back({shown, 0, 0, true, "and " + std::to_string(unreported) + " more problems"});
    if (!problems.empty()) throw ImportRefused(std::move(problems));
    return files;
}

}  // namespace

void import_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   const ImportLimits& limits) {
    const std::string shown = shown_excerpt(database.string(), 200);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(database, error);
    // The time granted for each 100 MB of the database, and at least once.
    const auto granted = limits.time * static_cast<long>(error ? 1 : size / 100'000'000 + 1);
    HeapLimit heap(heap_limit);
    Deadline deadline{std::chrono::steady_clock::now() + granted};
    sqlite::Database db = open_in_place(database, shown, deadline);
    // A query cut off at the deadline: said so, nothing written.
    const auto within_time = [&](const auto& step) {
        try {
            step();
        } catch (const ImportRefused&) {
            throw;
        } catch (const std::runtime_error&) {
            if (!deadline.passed) throw;
            throw std::runtime_error(shown + ": its queries ran longer than import grants (" +
                                     std::to_string(granted.count()) + " ms); nothing written");
        }
    };
    std::vector<DataFile> files;
    within_time([&] { files = read_database(db.get(), shown); });

    // Every file written over is locked as an edit locks it, all of them
    // before the first is written; every file is written to its temporary
    // file (a second pass through its table) and synced before the first
    // is renamed into place.
    std::vector<file_io::FileLock> locks;
    for (const DataFile& file : files) {
        const auto existing = dos::resolve_dos_name(directory, file.layout->name);
        if (!existing) continue;
        std::optional<file_io::FileLock> lock = file_io::FileLock::take(*existing, file_io::change_patience);
        if (!lock) {
            throw std::runtime_error(shown_path(directory, file.layout->name) +
                                     ": another command is changing the file (it stayed locked); nothing "
                                     "written, try again");
        }
        locks.push_back(std::move(*lock));
    }
    std::vector<std::unique_ptr<file_io::AtomicFile>> written;
    within_time([&] {
        for (const DataFile& file : files) {
            const auto existing = dos::resolve_dos_name(directory, file.layout->name);
            auto& target = written.emplace_back(std::make_unique<file_io::AtomicFile>(
                existing ? *existing : directory / std::string(file.layout->name)));
            target->write(count_line(file.records));
            const std::size_t texts = text_field_count(*file.layout);
            for_each_table_record(db.get(), *file.layout, [&](std::int64_t, const Record& record) {
                target->write(record_line(record, texts));
            });
            target->write(std::string_view(&end_of_file_byte, 1));
            target->prepare();
        }
    });
    for (auto& target : written) target->commit();
}

}  // namespace catalog
