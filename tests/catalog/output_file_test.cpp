// The files that import, export and generate write with -o: whole and
// atomically, never through a planted link, the old file kept on failure.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog_program.hpp"
#include "catalog_run.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using catalog_test::run_command;
using test_support::names_in;

// The CSV form of a CHECK file with one record. Import turns it into the data file written out in
// the tests below, and export turns that back into exactly these bytes, so the CR LF line ends
// matter.
const std::string check_csv = "replacement,cross_referenced\r\n2N4416,2SK19\r\n";

// A writer that opened a planted name as its temporary file would write through the link and
// overwrite the victim. Each of the three writing commands is tried.
TEST(CatalogOutput, WritersNeverFollowALinkPlantedBesideTheOutput) {
    struct Case {
        const char* command;
        std::vector<std::string> args;  // the output file is "out/CHECK"
    };
    test_support::TempDir dir;
    dir.write("in.csv", check_csv);
    fs::create_directory(dir.path() / "data");
    // Export takes the layout from the file's name, so the input has to be called CHECK too; a
    // directory of its own keeps it apart from the output.
    dir.write("data/CHECK", "1\r\n\"2N4416\",\"2SK19\"\r\n\x1a");
    const std::string out = (dir.path() / "out" / "CHECK").string();
    const Case cases[] = {
        {"import", {"CHECK", (dir.path() / "in.csv").string(), "-o", out}},
        {"export", {(dir.path() / "data" / "CHECK").string(), "-o", out}},
        {"generate", {"CHECK", "3", "-o", out}},
    };
    // The output directory is made anew for each command, so that each one creates CHECK and none
    // finds the file of the one before.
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
        // Asked separately, because is_regular_file follows links and would also be true for a
        // link to the victim.
        EXPECT_FALSE(fs::is_symlink(out));
        EXPECT_TRUE(fs::is_regular_file(out));
        EXPECT_FALSE(dir.read("out/CHECK").empty());
        // The planted links are still there, neither replaced nor removed, and no temporary file
        // of the writer's own remains.
        EXPECT_EQ(names_in(dir.path() / "out"),
                  (std::vector<std::string>{".CHECK.new", "CHECK", "CHECK.new", "CHECK.tmp"}));
    }
}

// Covers both ways to fail: export throws for a missing data file, and import returns status 1 for
// CSV it refuses.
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
    // The exact list shows that no partly written file stays behind in the output's directory.
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"CHECK", "bad.csv"}));
}

// Renaming a finished file over the target would replace a FIFO, device or link with a regular
// file, so such targets must be refused and left as they are.
TEST(CatalogOutput, OnlyANewFileOrARegularFileIsWrittenOver) {
    test_support::TempDir dir;
    dir.write("in.csv", check_csv);
    dir.write("CHECK", "1\r\n\"2N4416\",\"2SK19\"\r\n\x1a");
    dir.write("victim", "precious");
    // A plain open of a FIFO for writing waits until someone reads it, so the kind of target has
    // to be known before it is opened.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "directory");
    fs::create_symlink(dir.path() / "victim", dir.path() / "link");
    std::vector<std::string> targets = {"fifo", "directory", "link"};
    // Only a privileged user may make device nodes; for others this target is left out.
    if (::geteuid() == 0) {
        // What /dev/null is, made here.
        ASSERT_EQ(::mknod((dir.path() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        targets.push_back("null");
    }
    // lstat looks at the name itself: for the link it gives the type of a link, where stat would
    // give that of the victim. The mask keeps the type bits and drops the permissions.
    const auto kind = [&](const std::string& name) {
        struct stat st {};
        EXPECT_EQ(::lstat((dir.path() / name).c_str(), &st), 0);
        return st.st_mode & S_IFMT;
    };
    for (const auto& target : targets) {
        const std::string out = (dir.path() / target).string();
        const mode_t before = kind(target);
        // The first item is the command and the rest are its arguments. The inputs are valid, so
        // only the target can be the reason for a refusal.
        const std::vector<std::vector<std::string>> commands = {
            {"import", "CHECK", (dir.path() / "in.csv").string(), "-o", out},
            {"export", (dir.path() / "CHECK").string(), "-o", out},
            {"generate", "CHECK", "3", "-o", out},
        };
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0] + " -o " + target);
            try {
                const auto result = run_command(args[0], {args.begin() + 1, args.end()});
                // Reached only when the command returns: a refusal has to come as an exception,
                // not as a status.
                ADD_FAILURE() << "status " << result.status << ": " << result.err;
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(out + " is "), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("-o writes only a new file or over a regular file"),
                          std::string::npos)
                    << e.what();
            }
            // Compared after each command, so that the trace names the one that changed the
            // target.
            EXPECT_EQ(kind(target), before);
        }
    }
    // The victim can be reached only through the link, so its text shows whether a command wrote
    // through it.
    EXPECT_EQ(dir.read("victim"), "precious");
}

TEST(CatalogOutput, DashIsStandardOutput) {
    test_support::TempDir dir;
    dir.write("in.csv", check_csv);
    dir.write("CHECK", "1\r\n\"2N4416\",\"2SK19\"\r\n\x1a");
    // The same bytes as the CHECK file above: the expected result of import is the input of
    // export.
    const std::string data = "1\r\n\"2N4416\",\"2SK19\"\r\n\x1a";
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // The file names are relative and are found in the directory the program runs in. Generating 0
    // records still gives a complete data file: the count 0 and the end mark 0x1A.
    const Case cases[] = {
        {{"import", "CHECK", "in.csv", "-o", "-"}, data},
        {{"export", "CHECK", "-o", "-"}, check_csv},
        {{"generate", "CHECK", "0", "-o", "-"}, "0\r\n\x1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // In the directory, where a file named "-" would be made.
        const auto result = catalog_test::run_program_in(dir.path(), c.args, dir.path() / "run");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_FALSE(fs::exists(dir.path() / "-"));
    }
}

// Runs that shared one temporary name could take or remove each other's file and fail, so every
// run has to succeed, not just the last.
TEST(CatalogOutput, ExportsToTheSameFileAtOnceAllSucceed) {
    test_support::TempDir dir;
    dir.copy_diskette();
    const std::string out = (dir.path() / "datamp.csv").string();
    // The first round starts without an output file; the later ones replace an existing one.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<catalog_test::ProgramRun>> runs;
        // All eight runs are created before finish is called on the first, so that they overlap.
        // Each gets its own run path, run0 to run7.
        for (int i = 0; i < 8; ++i) {
            runs.push_back(std::make_unique<catalog_test::ProgramRun>(
                std::vector<std::string>{"export", (dir.path() / "DATAMP").string(), "-o", out},
                dir.path() / ("run" + std::to_string(i))));
        }
        for (auto& run : runs) {
            const auto result = run->finish();
            EXPECT_EQ(result.status, 0) << result.err;
        }
    }
    // Whichever run came last, the file begins with the header of DATAMP.
    EXPECT_TRUE(dir.read("datamp.csv").starts_with("part_number,"));
}

}  // namespace
