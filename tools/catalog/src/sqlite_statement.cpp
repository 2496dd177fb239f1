/*
 * Turns failed SQLite opens, prepares, binds and steps into exceptions that carry SQLite's own
 * message. A Statement is prepared once, filled through the chainable binders, then either run to
 * completion or stepped, with the column readers used on the current row. Parameter indexes count
 * from 1 and column indexes from 0, as in SQLite.
 */
#include "sqlite_statement.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "catalog/shown_text.hpp"

namespace catalog::sqlite {

void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + shown_excerpt(sqlite3_errmsg(db), 200));
}

Database open_memory() {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. This owner closes it during
        // unwinding, after fail() has read the message from it.
        Database db(raw);
        fail(raw, "cannot open an SQLite database in memory");
    }
    return Database(raw);
}

void execute(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before being freed; the throw would
        // otherwise skip the release.
        std::string text = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("SQLite: " + shown_excerpt(text, 200));
    }
}

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) fail(db, "SQLite");
    statement_.reset(raw);
}

Statement& Statement::text(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's bytes need not outlive this
    // call.
    check(sqlite3_bind_text(statement_.get(), index, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::integer(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement_.get(), index, value));
    return *this;
}

Statement& Statement::real(int index, double value) {
    check(sqlite3_bind_double(statement_.get(), index, value));
    return *this;
}

Statement& Statement::null(int index) {
    check(sqlite3_bind_null(statement_.get(), index));
    return *this;
}

void Statement::run() {
    // A returned row counts as a failure here too, because only SQLITE_DONE passes.
    if (sqlite3_step(statement_.get()) != SQLITE_DONE) fail(db_, "SQLite");
    reset();
}

bool Statement::step() {
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) fail(db_, "SQLite");
    // The end of the rows does not reset the statement; call reset() before binding new values.
    return false;
}

void Statement::reset() {
    sqlite3_reset(statement_.get());
    // sqlite3_reset keeps the old bindings, so without this a parameter left unbound next time
    // would repeat its previous value instead of being NULL.
    sqlite3_clear_bindings(statement_.get());
}

int Statement::type(int column) const {
    return sqlite3_column_type(statement_.get(), column);
}

std::string Statement::column_text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_.get(), column);
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length.
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return bytes == nullptr ? std::string()
                            : std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

double Statement::column_real(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::int64_t Statement::column_integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

void Statement::check(int result) const {
    if (result != SQLITE_OK) fail(db_, "SQLite");
}

std::string identifier(std::string_view name) {
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) throw std::logic_error("not an identifier of the tool's own: " + shown_excerpt(name));
    }
    // No quote can occur in an accepted name, so nothing inside needs doubling.
    return "\"" + std::string(name) + "\"";
}

std::optional<double> decimal_value(std::string_view text) {
    std::string normal(text);
    for (char& c : normal) {
        // from_chars knows only E as the exponent letter: "1.5D3" becomes "1.5E3" and gives 1500.
        if (c == 'D' || c == 'd') c = 'E';
    }
    // from_chars rejects a leading plus sign.
    if (!normal.empty() && normal.front() == '+') normal.erase(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // The whole text must be consumed, so "12 " gives nullopt, as does a number outside the range
    // of double.
    if (result.ec != std::errc() || result.ptr != normal.data() + normal.size() || normal.empty())
        return std::nullopt;
    return value;
}

std::string real_text(double value) {
    // Below 1e15 a whole double is exact and fits a long long: 3.0 gives "3", while 1e15 itself
    // goes to to_chars and gives "1e+15".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char digits[40];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return {digits, result.ptr};
}

}  // namespace catalog::sqlite
