// The files that import, export and generate write with -o: whole and
// atomically, never through a planted link, the old file kept on failure.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog_run.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using catalog_test::run_command;
using test_support::names_in;

const std::string check_csv = "replacement,cross_referenced\r\n2N4416,2SK19\r\n";

TEST(CatalogOutput, WritersNeverFollowALinkPlantedBesideTheOutput) {
    struct Case {
        const char* command;
        std::vector<std::string> args;  // the output file is "out/CHECK"
    };
    test_support::TempDir dir;
    dir.write("in.csv", check_csv);
    fs::create_directory(dir.path() / "data");
    dir.write("data/CHECK", "1\r\n\"2N4416\",\"2SK19\"\r\n\x1a");
    const std::string out = (dir.path() / "out" / "CHECK").string();
    const Case cases[] = {
        {"import", {"CHECK", (dir.path() / "in.csv").string(), "-o", out}},
        {"export", {(dir.path() / "data" / "CHECK").string(), "-o", out}},
        {"generate", {"CHECK", "3", "-o", out}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fs::remove_all(dir.path() / "out");
        fs::create_directory(dir.path() / "out");
        dir.write("victim", "precious");
        // The names a writer might use for its temporary file, all planted.
        for (const char* name : {"CHECK.new", "CHECK.tmp", ".CHECK.new"}) {
            fs::create_symlink(dir.path() / "victim", dir.path() / "out" / name);
        }
        catalog_test::Output result = run_command(c.command, c.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(dir.read("victim"), "precious");
        EXPECT_FALSE(fs::is_symlink(out));
        EXPECT_TRUE(fs::is_regular_file(out));
        EXPECT_FALSE(dir.read("out/CHECK").empty());
        EXPECT_EQ(names_in(dir.path() / "out"),
                  (std::vector<std::string>{".CHECK.new", "CHECK", "CHECK.new", "CHECK.tmp"}));
    }
}

TEST(CatalogOutput, AFailedCommandKeepsTheOldOutputAndLeavesNothing) {
    test_support::TempDir dir;
    dir.write("CHECK", "old output");
    // The data file to export is missing: the command fails half way.
    EXPECT_ANY_THROW((void)run_command(
        "export", {(dir.path() / "data" / "CHECK").string(), "-o", (dir.path() / "CHECK").string()}));
    dir.write("bad.csv", "wrong,header\r\n");
    EXPECT_EQ(run_command("import",
                          {"CHECK", (dir.path() / "bad.csv").string(), "-o", (dir.path() / "CHECK").string()})
                  .status,
              1);
    EXPECT_EQ(dir.read("CHECK"), "old output");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"CHECK", "bad.csv"}));
}

}  // namespace
