// A whole diskette as one SQLite database and back: a table per data file
// with typed columns named as in the CSV header, the package names and a
// view joining them, and the texts that would not come back from REAL
// numbers, so that an unchanged database gives back every file byte for
// byte. The database is written page by page into the atomic writer's
// temporary file as the records are read, and read in place on import:
// memory stays SQLite's page cache whatever the size. SQLite never opens
// the target itself.
#pragma once

#include <filesystem>
#include <ostream>

namespace catalog {

/// Writes the data files of the diskette in `directory` into `database`.
/// Notes on `err` the files that import would not write back the same (a
/// file not in the system's own form). Throws std::runtime_error.
void export_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database,
                   std::ostream& err);

/// Writes every data file that `database` holds into `directory`, each
/// atomically. Throws ImportRefused (nothing written) for values the guides
/// would not read back the same, std::runtime_error for a database that is
/// not one of the tool's.
void import_sqlite(const std::filesystem::path& directory, const std::filesystem::path& database);

}  // namespace catalog
