// A whole diskette as one SQLite database and back: a table per data file
// with typed columns named as in the CSV header, the package names and a
// view joining them, and the texts that would not come back from REAL
// numbers, so that an unchanged database gives back every file byte for
// byte. The database is built in memory and written through the atomic
// writer; SQLite never opens the target itself.
#pragma once

#include <chrono>
#include <filesystem>
#include <ostream>

namespace catalog {

/// Writes the data files of the diskette in `directory` into `database`.
/// Notes on `err` the files that import would not write back the same (a
/// file not in the system's own form). Throws std::runtime_error.
void export_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   std::ostream& err);

/// What import grants a database's queries, which a hostile database could
/// make run for ever.
struct ImportLimits {
    std::chrono::milliseconds time{std::chrono::seconds{60}};
};

/// Writes every data file that `database` holds into `directory`: all of
/// them to temporary files first, renamed into place only when all are
/// written, each file locked as the editing commands lock it. Reads only
/// tables (a view or a virtual table under a name the tool reads is
/// refused) and their columns by name. Throws ImportRefused (nothing
/// written) for values the guides would not read back the same, a missing
/// table or column; std::runtime_error for a database that is not one of
/// the tool's or whose queries go beyond the limits.
void import_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   const ImportLimits& limits = {});

}  // namespace catalog
