// import --sqlite: a database that export --sqlite wrote, and that may have
// been changed since (or made by someone else altogether), back into data
// files. Nothing in it is trusted: only tables are read, by the column
// names the table itself lists, under a time and a memory limit, and every
// name or value from it is shown escaped.
#include <algorithm>
#include <chrono>
#include <map>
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
#include "file_io/regular_file.hpp"
#include "dos/dos_files.hpp"
#include "sqlite_statement.hpp"

namespace catalog {

namespace {

using sqlite::decimal_value;
using sqlite::identifier;
using sqlite::Statement;

// The largest database import reads: far beyond any diskette.
constexpr std::size_t database_limit = std::size_t{1} << 30;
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

/// The database, opened read-only in memory with the defences on.
sqlite::Database open_image(const std::string& bytes, const std::string& shown, Deadline& deadline) {
    sqlite::Database db = sqlite::open_memory();
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (image == nullptr) throw std::runtime_error("out of memory");
    std::copy(bytes.begin(), bytes.end(), image);
    if (sqlite3_deserialize(db.get(), "main", image, static_cast<sqlite3_int64>(bytes.size()),
                                      static_cast<sqlite3_int64>(bytes.size()),
                                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        sqlite::fail(db.get(), shown);
    }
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

/// The records of the data table of `layout`, the problems of its values
/// added to `problems`.
std::vector<Record> table_records(sqlite3* db, const FileLayout& layout, const std::string& shown,
                                  std::vector<Problem>& problems) {
    std::map<std::pair<std::int64_t, std::string>, std::string> kept;
    Statement texts(db, "SELECT record, field, text FROM number_texts WHERE file = ?");
    texts.text(1, layout.name);
    while (texts.step()) kept[{texts.column_integer(0), texts.column_text(1)}] = texts.column_text(2);

    std::string sql = "SELECT " + identifier("record");
    for (auto field : layout.fields) sql += ", " + identifier(field);
    Statement rows(db, sql + " FROM " + identifier(layout.name) + " ORDER BY " + identifier("record"));
    std::vector<Record> records;
    while (rows.step()) {
        const std::int64_t index = rows.column_integer(0);
        Record record;
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            const std::string field(layout.fields[i]);
            std::string value;
            if (rows.type(column) == SQLITE_NULL) {
                value.clear();
            } else if (is_text_field(layout, i) || rows.type(column) == SQLITE_TEXT ||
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
                value = same ? text->second : sqlite::real_text(number);
            }
            if (auto refusal = value_refusal(layout, i, value)) {
                problems.push_back({shown, 0, 0, true,
                                    "table " + std::string(layout.name) + ", record " + std::to_string(index) +
                                        ": " + *refusal + ": " + quoted_excerpt(value)});
            }
            record.push_back(std::move(value));
        }
        records.push_back(std::move(record));
    }
    return records;
}

struct DataFile {
    const FileLayout* layout;
    std::string bytes;
};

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
        files.push_back({layout, data_file_bytes(*layout, table_records(db, *layout, shown, problems))});
    }
    if (!problems.empty()) throw ImportRefused(std::move(problems));
    return files;
}

}  // namespace

void import_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   const ImportLimits& limits) {
    const std::string shown = shown_excerpt(database.string(), 200);
    std::optional<std::string> bytes = file_io::read_regular_file(database, database_limit);
    if (!bytes) throw std::runtime_error(shown + ": not a readable regular file");
    std::vector<DataFile> files;
    {
        // The image itself, and room for the queries beside it.
        HeapLimit heap(static_cast<sqlite3_int64>(3 * bytes->size() + (std::size_t{256} << 20)));
        Deadline deadline{std::chrono::steady_clock::now() + limits.time};
        sqlite::Database db = open_image(*bytes, shown, deadline);
        bytes.reset();
        try {
            files = read_database(db.get(), shown);
        } catch (const ImportRefused&) {
            throw;
        } catch (const std::runtime_error& error) {
            if (!deadline.passed) throw;
            throw std::runtime_error(shown + ": its queries ran longer than import grants (" +
                                     std::to_string(limits.time.count()) + " ms); nothing written");
        }
    }

    // Every file written over is locked as an edit locks it, all of them
    // before the first is written.
    std::vector<file_io::FileContent> contents;
    std::vector<file_io::FileLock> locks;
    for (const DataFile& file : files) {
        const auto existing = dos::resolve_dos_name(directory, file.layout->name);
        const std::filesystem::path target = existing ? *existing : directory / std::string(file.layout->name);
        if (existing) {
            std::optional<file_io::FileLock> lock = file_io::FileLock::take(*existing, file_io::change_patience);
            if (!lock) {
                throw std::runtime_error(shown_path(directory, file.layout->name) +
                                         ": another command is changing the file (it stayed locked); nothing "
                                         "written, try again");
            }
            locks.push_back(std::move(*lock));
        }
        contents.push_back({target, file.bytes});
    }
    file_io::write_files_atomically(contents);
}

}  // namespace catalog
