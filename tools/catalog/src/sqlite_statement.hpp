// The SQLite pieces that export and import share: the database handle, a
// prepared statement with bound values, identifiers of the tool's own
// names, and the number texts of REAL values.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace catalog::sqlite {

/// The text shown for a database's format in its meta table.
inline constexpr std::string_view format_name = "datalith-catalog diskette 1";

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, Closer>;

/// Throws std::runtime_error: `what`, then SQLite's message (shown escaped:
/// it may quote the database's own names).
[[noreturn]] void fail(sqlite3* db, const std::string& what);

/// A new empty database in memory.
[[nodiscard]] Database open_memory();

/// Runs SQL of the tool's own. Throws std::runtime_error.
void execute(sqlite3* db, const std::string& sql);

/// A prepared statement whose values are always bound, never spliced in.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    Statement& text(int index, std::string_view value);
    Statement& integer(int index, std::int64_t value);
    Statement& real(int index, double value);
    Statement& null(int index);
    /// Runs a statement that returns no rows, ready to be bound again.
    void run();
    /// The next row; false at the end.
    bool step();
    /// Ready to be bound and stepped again.
    void reset();
    [[nodiscard]] int type(int column) const;
    [[nodiscard]] std::string column_text(int column) const;
    [[nodiscard]] double column_real(int column) const;
    [[nodiscard]] std::int64_t column_integer(int column) const;

private:
    void check(int result) const;
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

/// An identifier of the tool's own tables and columns (file and field
/// names: letters, digits and underscores only), double-quoted.
[[nodiscard]] std::string identifier(std::string_view name);

/// A number text as a double: the decimal forms of the data files (an
/// exponent with E or D); nullopt for anything else.
[[nodiscard]] std::optional<double> decimal_value(std::string_view text);

/// How import prints a REAL that no kept text stands for: whole numbers
/// without a point, others as the shortest text that reads back the same.
[[nodiscard]] std::string real_text(double value);

}  // namespace catalog::sqlite
