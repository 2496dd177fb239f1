// The tool's command line as a shell runs it: options as "--opt value" or
// "--opt=value" for every command, a usage error in one line with where
// to look, "help COMMAND", and the exit status of grep and diff (0 found
// or clean, 1 not found or differences, 2 trouble).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "small_diskette.hpp"
#include "temp_dir.hpp"

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the tool with `args`, each "{dir}" in them standing for the
/// diskette directory, "{work}" for a scratch directory and "{broken}"
/// for `broken`.
ToolRun run_tool(const test_support::TempDir& dir, const test_support::TempDir& work, std::vector<std::string> args,
             const std::string& broken = "") {
    const auto substituted = [&](std::string arg) {
        for (const auto& [name, path] : {std::pair<std::string, std::string>{"{dir}", dir.path().string()},
                                         {"{work}", work.path().string()},
                                         {"{broken}", broken}}) {
            for (std::size_t at; (at = arg.find(name)) != std::string::npos;) arg.replace(at, name.size(), path);
        }
        return arg;
    };
    std::string command = "'" DATALITH_BIN_DIR "/datalith-catalog'";
    for (const std::string& arg : args) command += " '" + substituted(arg) + "'";
    command += " >'" + (work.path() / "out").string() + "' 2>'" + (work.path() / "err").string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = work.read("out");
    run.err = work.read("err");
    return run;
}

TEST(CatalogCommandLine, OptionsUsageErrorsAndExitStatus) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    test_support::TempDir broken;
    catalog_test::write_clean_diskette(broken);
    broken.write("DATSWT", "3\r\n\"SW1\",5,30,1,2,3,2,40,1.5\r\n");  // ends in record 2 of 3
    test_support::TempDir work;
    const std::string b = broken.path().string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out_begins;  ///< what standard output starts with
        std::string err;         ///< standard error, whole
    };
    const Case cases[] = {
        // Values joined with '=' or given apart, for every command.
        {{"list", "{dir}", "--format=json", "--guide=fet"}, 0, "[\n  {\"guide\": \"fet\"", ""},
        {{"list", "{dir}", "--format", "csv", "--file", "DATA1"}, 0, "guide,file,part_number", ""},
        {{"find", "{dir}", "--format=csv", "2N4416"}, 0, "asked,cross_referenced,approximate,guide", ""},
        {{"search", "{dir}", "--application=1", "--first=1", "0", "0", "--second", "2", "0", "0", "--format=tsv"},
         0, "guide\tfile\tpart_number\tpackage_name\tpackage", ""},
        {{"export", "{dir}/CHECK", "--output={work}/a.csv"}, 0, "", ""},
        {{"export", "{dir}/CHECK", "-o{work}/b.csv"}, 0, "", ""},
        {{"check", "{dir}/DATAMP", "{dir}/XREF"}, 0, "", ""},
        // Usage errors: one line and where to look.
        {{"search", "{dir}", "--bogus"}, 2, "",
         "datalith-catalog search: unknown option '--bogus'\nTry 'datalith-catalog search --help'.\n"},
        {{"search", "{dir}", "--all=yes"}, 2, "",
         "datalith-catalog search: option '--all' takes no value\nTry 'datalith-catalog search --help'.\n"},
        {{"list", "{dir}", "--format"}, 2, "",
         "datalith-catalog list: option '--format' needs a value\nTry 'datalith-catalog list --help'.\n"},
        {{"find", "{dir}"}, 2, "",
         "datalith-catalog find: expected a PART after DIR\nTry 'datalith-catalog find --help'.\n"},
        {{"nosuch"}, 2, "", "datalith-catalog: unknown command 'nosuch'\nTry 'datalith-catalog --help'.\n"},
        {{"help", "check"}, 0, "usage: datalith-catalog check", ""},
        // Trouble is 2, not "not found"; the path named once.
        {{"find", "{work}/nosuch/", "2N4416"}, 2, "",
         "datalith-catalog find: " + work.path().string() + "/nosuch/: no such directory\n"},
        {{"find", "{work}", "2N4416"}, 2, "",
         "datalith-catalog find: no guide's data files in " + work.path().string() + "\n"},
        {{"search", "{broken}", "--application", "2", "--first", "1", "0", "0", "--second", "2", "0", "0"}, 2, "",
         "datalith-catalog search: " + b + "/DATSWT: Input past end in record 2\n"},
        {{"export", "{broken}/DATSWT"}, 2, "part_number",
         "datalith-catalog export: " + b +
             "/DATSWT: the file ends in record 2 of 3 (the guides stop with \"Input past end\")\n"},
        // Not found is 1.
        {{"find", "{dir}", "--format=json", "NOSUCH"}, 1, "[]", "datalith-catalog find: NOSUCH: not found\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& arg : c.args) shown += arg + " ";
        const ToolRun run = run_tool(dir, work, c.args, b);
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        EXPECT_TRUE(run.out.starts_with(c.out_begins)) << shown << "\n" << run.out;
        EXPECT_EQ(run.err, c.err) << shown;
    }
    EXPECT_EQ(work.read("a.csv"), work.read("b.csv"));
    EXPECT_TRUE(work.read("a.csv").starts_with("replacement,cross_referenced\r\n"));
    EXPECT_EQ(run_tool(dir, work, {"help", "search"}).out, run_tool(dir, work, {"search", "--help"}).out);
}

}  // namespace
