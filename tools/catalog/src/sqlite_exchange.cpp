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

// The largest data file export compares with what import would write.
constexpr std::size_t data_file_limit = std::size_t{1} << 30;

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
    Database db = sqlite::open_memory();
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
        const auto bytes = file_io::read_regular_file(*path, data_file_limit);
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

}  // namespace catalog
