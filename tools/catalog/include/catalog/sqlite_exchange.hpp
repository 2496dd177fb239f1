// A whole diskette as one SQLite database and back: a table per data file
// with typed columns named as in the CSV header, the package names and a
// view joining them, and the texts that would not come back from REAL
// numbers, so that an unchanged database gives back every file byte for
// byte. The database is written page by page into the atomic writer's
// temporary file as the records are read, and read in place on import:
// memory stays SQLite's page cache whatever the size. SQLite never opens
// the target itself.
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
    /// For each 100 MB of the database (and at least once): a database of
    /// 10,000,000 records takes about a minute and a half.
    std::chrono::milliseconds time{std::chrono::seconds{60}};
};

/// Writes every data file that `database` holds into `directory`, the
/// database read in place a row at a time: all of them to temporary files
/// first (the values checked in a pass before), renamed into place only
/// when all are written, each file locked as the editing commands lock it. Reads only
/// tables (a view or a virtual table under a name the tool reads is
/// refused) and their columns by name. Throws ImportRefused (nothing
/// written) for values the guides would not read back the same, a missing
/// table or column; std::runtime_error for a database that is not one of
/// the tool's or whose queries go beyond the limits.
void import_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   const ImportLimits& limits = {});

}  // namespace catalog
