// The catalogue tool reads only regular files as data files: a FIFO or a
// device under a data file's name is "File not found", at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <string>

#include "catalog_run.hpp"
#include "console/fatal.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(CatalogIrregularFiles, AFifoOrADeviceIsNoDataFile) {
    test_support::TempDir dir;
    dir.copy_diskette();
    fs::remove(dir.path() / "DATAMP");
    ASSERT_EQ(::mkfifo((dir.path() / "DATAMP").c_str(), 0600), 0);
    fs::remove(dir.path() / "CHECK");
    fs::create_symlink("/dev/zero", dir.path() / "CHECK");
    ::alarm(20);  // a blocking open or an endless read ends the test binary
    for (const char* name : {"DATAMP", "CHECK"}) {
        SCOPED_TRACE(name);
        std::string error;
        try {
            const catalog_test::Output exported =
                catalog_test::run_command("export", {(dir.path() / name).string()});
            EXPECT_NE(exported.status, 0);
            error = exported.err;
        } catch (const console::FatalError& e) {
            error = e.message() + " " + e.place();
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("File not found"), std::string::npos) << error;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // check reports the file as a problem or stops with the error; either
    // way it names it.
    std::string report;
    try {
        const catalog_test::Output check = catalog_test::run_command("check", {dir.path().string()});
        EXPECT_NE(check.status, 0);
        report = check.out + check.err;
    } catch (const console::FatalError& e) {
        report = e.message() + " " + e.place();
    } catch (const std::exception& e) {
        report = e.what();
    }
    ::alarm(0);
    EXPECT_NE(report.find("DATAMP"), std::string::npos) << report;
    EXPECT_NE(report.find("File not found"), std::string::npos) << report;
}

TEST(CatalogIrregularFiles, CsvIsImportedOnlyFromARegularFile) {
    test_support::TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.csv").c_str(), 0600), 0);
    ::alarm(20);  // an endless read or a blocking open ends the test binary
    for (const std::string& csv :
         std::vector<std::string>{"/dev/zero", (dir.path() / "fifo.csv").string(), dir.path().string()}) {
        SCOPED_TRACE(csv);
        try {
            const auto result = catalog_test::run_command("import", {"DATAMP", csv});
            ADD_FAILURE() << "status " << result.status << ": " << result.err;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(csv + " is not a regular file; import reads CSV from a regular file or standard input"),
                      std::string::npos)
                << e.what();
        }
    }
    ::alarm(0);
}

}  // namespace
