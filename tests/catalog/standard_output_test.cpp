// Standard output that cannot be written (a full disk, a closed descriptor)
// is a failure: exit status 2 and the reason on standard error, whatever
// the command found. Output to a terminal shows no byte of a data file raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog_program.hpp"
#include "pty_harness.hpp"
#include "small_diskette.hpp"
#include "temp_dir.hpp"

namespace {

using catalog_test::run_program;
using catalog_test::StandardOutput;

TEST(CatalogStandardOutput, AnOutputThatCannotBeWrittenFailsTheCommand) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    std::filesystem::create_directory(dir.path() / "other");
    dir.write("other/DATAMP", "1\r\n\"2N5555\",5,-0.1,6,4500,15,2,32,1.15\r\n");
    const std::string d = dir.path().string();
    const std::vector<std::vector<std::string>> commands = {
        {"list", d},
        {"find", d, "2N4416"},
        {"search", d, "--application", "1", "--first", "1", "0", "0", "--second", "2", "0", "0"},
        {"diff", d, d + "/other"},
        {"export", d + "/DATAMP"},
        {"export", d + "/DATAMP", "-o", "-"},
        {"generate", "DATAMP", "3"},
        {"set", d + "/DATAMP", "2N4416", "noise=7", "--dry-run"},
        {"--version"},
        {"--help"},
        {"list", "--help"},
    };
    for (const auto& output : {StandardOutput::full_disk, StandardOutput::closed}) {
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()) +
                         (output == StandardOutput::closed ? ", closed" : ", full disk"));
            // In the directory, where "-o -" would make a file named "-".
            const auto run = catalog_test::ProgramRun(args, dir.path() / "run", output, dir.path()).finish();
            EXPECT_EQ(run.status, 2) << run.err;
            EXPECT_NE(run.err.find("datalith-catalog: writing standard output: "), std::string::npos) << run.err;
        }
    }
    EXPECT_EQ(dir.read("DATAMP").substr(0, 3), "2\r\n");
    // A command that writes nothing to standard output does not mind its being closed.
    const auto check = run_program({"check", d}, dir.path() / "run", StandardOutput::closed);
    EXPECT_NE(check.status, 2) << check.err;
    EXPECT_EQ(check.err.find("standard output"), std::string::npos) << check.err;
}

TEST(CatalogStandardOutput, ExportToATerminalShowsTheDataEscaped) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    // A part number with a terminal's control sequence and a byte of the
    // code page's upper half.
    dir.write("DATAMP", "1\r\n\"2N\x1b]0;x\x07\x1b[2J\xe1\",5,-0.1,6,4500,15,2,32,1.15\r\n\x1a");
    test_support::PtyOptions options;
    options.args = {"export", (dir.path() / "DATAMP").string()};
    test_support::PtyProgram export_run(test_support::program_path("datalith-catalog"), options);
    ASSERT_EQ(export_run.wait_exit(), 0);
    const std::string& shown = export_run.output();
    EXPECT_NE(shown.find("2N\\x1B]0;x\\x07\\x1B[2J\xc3\x9f,5,"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\x1b'), std::string::npos);
    EXPECT_EQ(shown.find('\x07'), std::string::npos);

    // Into a file, the bytes stay as they are.
    const auto to_file = run_program({"export", (dir.path() / "DATAMP").string()}, dir.path() / "run");
    EXPECT_NE(to_file.out.find("2N\x1b]0;x\x07\x1b[2J\xe1,5,"), std::string::npos);
}

TEST(CatalogStandardOutput, AFailureQuotingANameShowsItEscaped) {
    test_support::TempDir dir;
    // A name longer than any file's, holding a terminal's control sequence:
    // the file system's own error message would quote it as it is.
    const std::string name = "\x1b]0;owned\x07\x1b[2J" + std::string(300, 'e');
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"find", name, "2N4416"}, std::vector<std::string>{"list", name}}) {
        SCOPED_TRACE(args[0]);
        const auto run = run_program(args, dir.path() / "run");
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\\x1B]0;owned"), std::string::npos) << run.err;
    }
}

}  // namespace
