/*
 * Exports a diskette's data files into a new SQLite database, reading the records once as a
 * stream. export_sqlite opens the atomic writer's temporary file, and write_database creates the
 * fixed tables, then one table for each data file it finds, and last a view over the device
 * tables. Numbers are stored as REAL, with their original text kept beside them where the number
 * alone would not give it back. While records go in, the file is also compared with what import
 * would write, and a difference gives a warning, not a failure.
 */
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
#include "catalog/file_comparison.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/file_records.hpp"
#include "catalog/guides.hpp"
#include "catalog/shown_text.hpp"
#include "console/item_syntax.hpp"
#include "file_io/atomic_file.hpp"
#include "dos/dos_files.hpp"
#include "dos/program_arguments.hpp"
#include "sqlite_statement.hpp"

namespace catalog {

namespace {

using sqlite::Database;
using sqlite::decimal_value;
using sqlite::execute;
using sqlite::format_name;
using sqlite::identifier;
using sqlite::real_text;
using sqlite::Statement;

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
            // The code is the name's position in the list, so an empty name is a gap: it gets no
            // row, yet the names after it keep their codes.
            if (guide->package_names[code].empty()) continue;
            package.text(1, guide->name)
                .integer(2, static_cast<std::int64_t>(code))
                .text(3, guide->package_names[code])
                .run();
        }
    }
}

// The record number is the table's INTEGER PRIMARY KEY, which SQLite uses as the rowid, so reading
// in record order needs no separate index.
void create_table(sqlite3* db, const FileLayout& layout) {
    std::string sql = "CREATE TABLE " + identifier(layout.name) + "(record INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        sql += ", " + identifier(layout.fields[i]) + (is_text_field(layout, i) ? " TEXT" : " REAL");
    }
    execute(db, sql + ")");
}

/// The view of every device with its guide, file and package name.
void create_devices_view(sqlite3* db, const std::vector<const FileLayout*>& device_files) {
    // One SELECT for each device table, joined by UNION ALL. The first two fields of a device
    // layout are taken as part number and package code, so such a layout needs at least two
    // fields. The LEFT JOIN keeps a device whose code has no row in packages; its package_name is
    // then NULL.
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
    // With no device file there is no SELECT to build on, and a view needs one. This one has the
    // same six columns and no rows, so queries on devices still work.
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
    // The flags below lack SQLITE_OPEN_CREATE, so the file must already exist.
    sqlite3* raw = nullptr;
    // A link planted under the temporary file's name is not followed.
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it gets an owner before the
        // throw; the handle must still be open when its error message is read.
        Database db(raw);
        sqlite::fail(raw, "cannot open the SQLite database being written");
    }
    Database db(raw);
    // These run before write_database begins its transaction, since SQLite does not change the
    // journal mode inside one. A negative cache_size counts KiB: -4096 is 4 MiB.
    execute(db.get(),
            "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE; "
            "PRAGMA temp_store = FILE; PRAGMA cache_size = -4096");
    return db;
}

/// Every data file of the diskette in `directory` into `db`, one record at
/// a time.
void write_database(sqlite3* db, const std::filesystem::path& directory, std::ostream& err) {
    create_schema(db);
    // One transaction spans all the inserts; without it each row would be a transaction of its
    // own.
    execute(db, "BEGIN");
    {
        Statement meta(db, "INSERT INTO meta(key, value) VALUES (?, ?)");
        // The path is resolved first so that its last part is a real name: for "." the file name
        // would be just ".". The diskette_path row keeps the path as it was given.
        const std::filesystem::path absolute =
            std::filesystem::weakly_canonical(std::filesystem::absolute(directory));
        // Import reads this row first and refuses a database whose format value is not
        // format_name.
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
        // A file the diskette lacks gets neither a table nor a row in files, and import goes by
        // the rows in files, so it leaves that file alone.
        if (!path) continue;
        create_table(db, layout);
        if (layout.kind == FileKind::device) device_files.push_back(&layout);
        // Builds one INSERT for the layout, record number first: a layout with two fields gets
        // three placeholders.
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
                // The count is kept as the file spells it, while the comparison below expects the
                // line import would write for that number of records.
                file_row.text(1, layout.name)
                    .text(2, guide_of(layout).name)
                    .text(3, kind_name(layout.kind))
                    .text(4, count_text)
                    .run();
                own_form.expect(count_line(records));
            },
            [&](const Record& record) {
                // Records count from 1 in file order, and import writes them back in the order of
                // this number.
                insert.integer(1, ++index);
                for (std::size_t i = 0; i < record.size(); ++i) {
                    // SQLite numbers parameters from 1 and the first is the record, so field 0
                    // goes to parameter 2.
                    const int column = static_cast<int>(i) + 2;
                    if (is_text_field(layout, i)) {
                        insert.text(column, record[i]);
                        continue;
                    }
                    const std::optional<double> value = decimal_value(record[i]);
                    if (value) {
                        insert.real(column, *value);
                    } else {
                        // Text that decimal_value does not accept still gets a number here, and
                        // the missing value makes the test below keep its text.
                        insert.real(column, static_cast<double>(console::number_item_value(record[i])));
                    }
                    // Import turns a number without a kept text back into text with real_text, so
                    // any other spelling must be stored here. If a field reads 012 and real_text
                    // gives 12, the row keeps 012; a field that reads 12 needs no row.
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
        // The comparison takes its pieces in file order: count line, records, then this byte. The
        // result is asked for only after the last piece, so that a missing or different ending
        // counts too.
        own_form.expect(std::string_view(&end_of_file_byte, 1));
        if (!own_form.same()) {
            err << "datalith-catalog: " << shown_path(directory, layout.name)
                << ": warning: not in the system's own form (one record a line, CR LF, 0x1A); import "
                   "--sqlite writes it in that form\n";
        }
    }
    // Comes after the loop because the view may name only tables that were created, and
    // device_files is complete only now.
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
        // If the export throws, commit is not reached and the target is not replaced. The database
        // is declared after the atomic file, so it is also closed first on that path.
        Database db = open_file(target.temporary_path());
        write_database(db.get(), directory, err);
    }
    target.commit();
}

}  // namespace catalog
