// export --sqlite and import --sqlite: the whole diskette through one
// database and back, byte for byte.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "catalog/file_layouts.hpp"
#include "catalog/sqlite_exchange.hpp"
#include "catalog_run.hpp"
#include "child_process.hpp"
#include "small_diskette.hpp"
#include "temp_dir.hpp"

namespace {

using catalog_test::run_command;

// Takes a diskette of catalogue files into one SQLite database and back, then compares the files
// or the refusal. Each test fills a source directory, exports it to a database in a separate work
// directory and imports from there, so the source stays untouched as the standard to compare with.
// The early tests go through run_command for exit status and messages; the last two call
// catalog::import_sqlite directly, to run it under a file size limit or to pass a time limit.
// Where an import is refused, the tests also look for files left behind.
TEST(CatalogSqlite, EveryShippedFileComesBackByteForByte) {
    test_support::TempDir source;
    source.copy_diskette();
    test_support::TempDir work;
    const std::string database = (work.path() / "diskette.db").string();
    auto exported = run_command("export", {source.path().string(), "--sqlite", database});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    std::filesystem::create_directory(work.path() / "back");
    auto imported = run_command("import", {(work.path() / "back").string(), "--sqlite", database});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Going by the program's own layout table means a file added there is compared here without a
    // change to this test.
    for (const auto& layout : catalog::file_layouts()) {
        const std::string name(layout.name);
        EXPECT_EQ(work.read("back/" + name), source.read(name)) << name;
    }
    // Only the data files, and no temporary file beside the database.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(work.path())) ++entries;
    // The two are diskette.db and the directory back. The iterator does not descend, so the
    // imported files inside back do not count.
    EXPECT_EQ(entries, 2U);
}

TEST(CatalogSqlite, NumberTextsThatRealWouldChangeComeBackAsTheFileHeldThem) {
    test_support::TempDir source;
    catalog_test::write_clean_diskette(source);
    // As numbers 4.0 equals 4 and 0.950 equals 0.95, so a database holding plain REAL values could
    // not tell them apart. The byte comparison at the end passes only if the written form is kept
    // as well.
    source.write("DATCR", "2\r\n\"A\",1,-.5,1D2,4.0,2,0.950\r\n\"B\",+1,1e-30,100,4,2,7x\r\n\x1a");
    test_support::TempDir work;
    const std::string database = (work.path() / "d.db").string();
    ASSERT_EQ(run_command("export", {source.path().string(), "--sqlite", database}).status, 0);
    auto imported = run_command("import", {work.path().string(), "--sqlite", database});
    // "7x" is not a number: the database keeps it, import refuses it.
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find("table DATCR, record 2: spare is not a number: \"7x\""), std::string::npos)
        << imported.err;
    // A single bad field stops the import before the table's good first record reaches a file.
    EXPECT_FALSE(std::filesystem::exists(work.path() / "DATCR"));

    source.write("DATCR", "2\r\n\"A\",1,-.5,1D2,4.0,2,0.950\r\n\"B\",+1,1e-30,100,4,2,7\r\n\x1a");
    // This export goes to the database path already used above, so it must take the place of the
    // earlier content: a leftover 7x would make the import fail again.
    ASSERT_EQ(run_command("export", {source.path().string(), "--sqlite", database}).status, 0);
    ASSERT_EQ(run_command("import", {work.path().string(), "--sqlite", database}).status, 0);
    EXPECT_EQ(work.read("DATCR"), source.read("DATCR"));
}

TEST(CatalogSqlite, WarnsOfAFileNotInTheSystemsFormAndRefusesForeignDatabases) {
    test_support::TempDir source;
    catalog_test::write_clean_diskette(source);
    // The lines end in a bare line feed instead of carriage return and line feed, and the closing
    // \x1a is absent. That earns a warning, but the export still ends with status 0.
    source.write("DATCR", "1\n\"A\",1,5,1,4,2,0.95\n");
    test_support::TempDir work;
    const std::string database = (work.path() / "d.db").string();
    auto exported = run_command("export", {source.path().string(), "--sqlite", database});
    EXPECT_EQ(exported.status, 0);
    EXPECT_NE(exported.err.find("/DATCR: warning: not in the system's own form"), std::string::npos)
        << exported.err;

    // These 15 bytes start like an SQLite header, which is 100 bytes long, so the name and the
    // first bytes look right but no database can be opened.
    work.write("other.db", "SQLite format 3");
    EXPECT_THROW(
        (void)run_command("import", {work.path().string(), "--sqlite", (work.path() / "other.db").string()}),
        std::runtime_error);
    // With --sqlite the import takes the whole diskette, so naming a single file beside it is a
    // usage error, status 2.
    EXPECT_EQ(run_command("import", {work.path().string(), "DATCR", "--sqlite", database}).status, 2);
}

TEST(CatalogSqlite, AnImportThatCannotWriteEveryFileWritesNone) {
    test_support::TempDir source;
    catalog_test::write_clean_diskette(source);
    // DATA8, written late, is larger than the disk has room for.
    std::string large = "400\r\n";
    // A record here is 35 bytes, so 400 of them with the count line and \x1a make 14006, well
    // above the 8192 allowed below. The count line must agree with the loop.
    for (int i = 0; i < 400; ++i) large += "\"DVT" + std::to_string(1000 + i) + "\",20,60,1,0.8,0,0,8,4,2.4\r\n";
    source.write("DATA8", large + "\x1a");
    test_support::TempDir work;
    const std::string database = (work.path() / "d.db").string();
    ASSERT_EQ(run_command("export", {source.path().string(), "--sqlite", database}).status, 0);
    test_support::TempDir target;
    catalog_test::write_clean_diskette(target);
    // Both files get content that differs from the source's, so finding 0 in them afterwards
    // proves that neither was replaced.
    target.write("DATAMP", "0\r\n");
    target.write("DATA8", "0\r\n");
    // The limit and the ignored signal belong to the whole process, and a lowered hard limit
    // cannot normally be raised again. A child keeps them away from the other tests and reports
    // its outcome as text.
    const std::string report = test_support::in_child([&]() -> std::string {
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the import can turn into an exception.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8 * 1024, 8 * 1024};  // a full disk: the files beyond 8 KiB fail
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        try {
            catalog::import_sqlite(target.path(), database);
        } catch (const std::runtime_error& e) {
            return std::string("refused: ") + e.what();
        }
        return "written";
    });
    EXPECT_TRUE(report.starts_with("refused: writing")) << report;
    EXPECT_EQ(target.read("DATAMP"), "0\r\n");
    EXPECT_EQ(target.read("DATA8"), "0\r\n");
    // write_clean_diskette makes 18 files, so a nineteenth name would be a leftover.
    EXPECT_EQ(test_support::names_in(target.path()).size(), 18U);  // no temporary file left

    // The same import without the limit succeeds, which ties the refusal above to the file size
    // and not to the database.
    catalog::import_sqlite(target.path(), database);
    EXPECT_EQ(target.read("DATAMP"), source.read("DATAMP") + "\x1a");  // in the system's form
    EXPECT_EQ(target.read("DATA8"), source.read("DATA8"));
}

TEST(CatalogSqlite, AnImportIsCutOffAtItsTimeLimit) {
    test_support::TempDir source;
    catalog_test::write_clean_diskette(source);
    std::string large = "20000\r\n";
    // 20000 records give the queries far more work than one millisecond allows. Starting at 100000
    // keeps the part numbers equally long and distinct.
    for (int i = 0; i < 20000; ++i) large += "\"DVT" + std::to_string(100000 + i) + "\",20,60,1,0.8,0,0,8,4,2.4\r\n";
    source.write("DATA8", large + "\x1a");
    test_support::TempDir work;
    const std::string database = (work.path() / "d.db").string();
    ASSERT_EQ(run_command("export", {source.path().string(), "--sqlite", database}).status, 0);
    try {
        catalog::import_sqlite(work.path(), database, {.time = std::chrono::milliseconds{1}});
        ADD_FAILURE() << "imported";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("its queries ran longer than import grants (1 ms); nothing written"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(test_support::names_in(work.path()), std::vector<std::string>{"d.db"});
}

}  // namespace
