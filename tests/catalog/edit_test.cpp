// add, set and remove: the file changed in place, atomically, refused when
// the guides could not read the result back or the check finds errors.
#include <gtest/gtest.h>

#include <memory>

#include "catalog_program.hpp"
#include "catalog_run.hpp"
#include "file_io/file_lock.hpp"
#include "small_diskette.hpp"
#include "temp_dir.hpp"

namespace {

using catalog_test::lines_of;
using catalog_test::run_command;

// The names directly inside the directory, without going into subdirectories. They are sorted
// because directory_iterator gives them in no fixed order, and two listings of an unchanged
// directory could otherwise differ.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The fields of a DATAMP record except part_number, which the command takes as an argument of its
// own. Add needs them all, so a shorter list would end in a usage error. The values are those of
// 2N4416 on the clean diskette, which the check accepts.
const std::vector<std::string> new_device{"package=5",   "igss_max=-0.1", "noise=6", "gain=4500",
                                          "idss_max=15", "section=2",     "page=32", "price=1.15"};

// Puts the tail behind the head. The head is taken by value, so the shared new_device list is not
// changed by the tests that use it.
std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Adding and then removing the same record must give the file back byte for byte, including its
// line ends and its last byte, and not merely the same records.
TEST(CatalogEdit, AddThenRemoveGivesBackEveryShippedFile) {
    test_support::TempDir dir;
    dir.copy_diskette();
    const std::string original = dir.read("DATAMP");
    const std::string file = (dir.path() / "DATAMP").string();
    auto added = run_command("add", with({file, "2N9999"}, new_device));
    ASSERT_EQ(added.status, 0) << added.err;
    const std::string grown = dir.read("DATAMP");
    EXPECT_TRUE(grown.starts_with("76\r\n")) << grown.substr(0, 10);
    // The new record goes behind the last one but before the closing 0x1A, the DOS end-of-file
    // mark. Behind that mark it would be lost to a program that stops there.
    EXPECT_TRUE(grown.ends_with("\"2N9999\",5,-0.1,6,4500,15,2,32,1.15\r\n\x1a"));
    auto found = run_command("find", {dir.path().string(), "2N9999"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(run_command("remove", {file, "2N9999"}).status, 0);
    EXPECT_EQ(dir.read("DATAMP"), original);

    const std::string xref = (dir.path() / "XREF").string();
    const std::string xref_original = dir.read("XREF");
    // A cross reference has two items: the number that is looked up, given as the argument, and
    // its replacement, the one field to name.
    EXPECT_EQ(run_command("add", {xref, "XPF999", "replacement=DVT8N06"}).status, 0);
    EXPECT_EQ(run_command("remove", {xref, "XPF999"}).status, 0);
    EXPECT_EQ(dir.read("XREF"), xref_original);
}

TEST(CatalogEdit, SetChangesTheFieldsAndDryRunWritesNothing) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string file = (dir.path() / "DATAMP").string();
    const std::string before = dir.read("DATAMP");
    // The dry run comes first, on the untouched file, so the real edit below starts from the same
    // bytes.
    auto dry = run_command("set", {file, "2N4416", "noise=7", "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, file + ": would change \"2N4416\", record 1: noise \"6\" -> \"7\"\n"
                              "  before: part_number=\"2N4416\" package=5 igss_max=-0.1 noise=6 gain=4500 "
                              "idss_max=15 section=2 page=32 price=1.15\n"
                              "  after:  part_number=\"2N4416\" package=5 igss_max=-0.1 noise=7 gain=4500 "
                              "idss_max=15 section=2 page=32 price=1.15\n");
    EXPECT_EQ(dir.read("DATAMP"), before);
    // Taken before the real edit, to be compared with the listing after it.
    const auto names = names_in(dir.path());
    // The fields are given as noise, then part_number, but the message below lists part_number
    // first: changes are shown in the order of the record's fields, not of the arguments. The
    // rename goes through although CHECK still names 2N4416, so a reference in another file does
    // not hold up an edit.
    auto done = run_command("set", {file, "2N4416", "noise=7", "part_number=2N4417"});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, file + ": changed \"2N4416\", record 1: part_number \"2N4416\" -> \"2N4417\", noise "
                               "\"6\" -> \"7\"\n");
    // The changed record keeps its place and the other one keeps its text, -0.5 and 1.35 as they
    // were written. The file gains a closing 0x1A, which the small diskette's files are written
    // without.
    EXPECT_EQ(
        dir.read("DATAMP"),
        "2\r\n\"2N4417\",5,-0.1,7,4500,15,2,32,1.15\r\n\"KVF1001\",7,-0.5,2.5,20000,30,-1,1,1.35\r\n\x1a");
    EXPECT_EQ(names_in(dir.path()), names);  // no temporary file left
}

// Each edit says what it would do under --dry-run, and what it did in one line.
TEST(CatalogEdit, AddAndRemoveSayWhatTheyWouldDoAndDid) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string file = (dir.path() / "DATAMP").string();
    const std::string before = dir.read("DATAMP");
    const std::string record =
        "part_number=\"2N9999\" package=5 igss_max=-0.1 noise=6 gain=4500 idss_max=15 section=2 page=32 "
        "price=1.15";
    struct Case {
        const char* command;
        std::vector<std::string> args;
        std::string dry;
        std::string done;
    };
    // The order matters: the second case removes the record that the first has added, which is why
    // it starts from 3 records and expects the same record text, now as "before".
    const Case cases[] = {
        {"add", with({file, "2N9999"}, new_device),
         file + ": would add \"2N9999\" as record 3 (2 -> 3 records)\n  after:  " + record + "\n",
         file + ": added \"2N9999\" as record 3 (2 -> 3 records)\n"},
        {"remove", {file, "2N9999"},
         file + ": would remove \"2N9999\", record 3 (3 -> 2 records)\n  before: " + record + "\n",
         file + ": removed \"2N9999\", record 3 (3 -> 2 records)\n"},
    };
    for (const Case& c : cases) {
        // Read anew in each round, as the file before the removal already holds the added record.
        const std::string held = dir.read("DATAMP");
        // The same arguments run twice, first with --dry-run and then for real, so both messages
        // describe the same change.
        auto dry = run_command(c.command, with(c.args, {"--dry-run"}));
        EXPECT_EQ(dry.status, 0) << dry.err;
        EXPECT_EQ(dry.out, c.dry);
        EXPECT_EQ(dir.read("DATAMP"), held) << c.command;
        auto done = run_command(c.command, c.args);
        EXPECT_EQ(done.status, 0) << done.err;
        EXPECT_EQ(done.out, c.done);
    }
    EXPECT_EQ(dir.read("DATAMP"), before + "\x1a");  // in the system's own form
}

TEST(CatalogEdit, RefusesWhatTheGuidesCouldNotReadBackAndLeavesTheFile) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string file = (dir.path() / "DATAMP").string();
    const std::string before = dir.read("DATAMP");
    const auto names = names_in(dir.path());
    // Status 1 means the command was understood but the edit refused; status 2 is a usage error,
    // as for an unknown field or missing ones. message is only a part of what is printed.
    struct Case {
        const char* command;
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Single precision reaches about 3.4E+38, so 1e40 and -4D39 are both too large; the D marks an
    // exponent as E does. 1e-50 is too small and is refused as well. A part number is refused if
    // another record has it, whether it comes from add or from set. The string made with a length
    // of 2 holds an A and the byte 0x1A, which would end the file early for a DOS program.
    const Case cases[] = {
        {"add", with({file, "2N4416"}, new_device), 1, "\"2N4416\" is already in the file"},
        {"add", with({file, "A,B"}, new_device), 1, "part_number holds a comma"},
        {"add", with({file, "A\r\nB"}, new_device), 1, "part_number holds a double quote, CR, LF or 0x1A"},
        {"add", with({file, std::string("A\x1a", 2)}, new_device), 1,
         "part_number holds a double quote, CR, LF or 0x1A"},
        {"set", {file, "2N4416", "noise=5 6"}, 1, "noise is not a number: \"5 6\""},
        {"set", {file, "2N4416", "noise="}, 1, "noise is empty"},
        // Values single precision cannot hold: the guides would show others.
        {"set", {file, "2N4416", "noise=1e40"}, 1, "noise is beyond single precision"},
        {"set", {file, "2N4416", "gain=-4D39"}, 1, "gain is beyond single precision"},
        {"add", with({file, "2N9999"}, {"package=5", "igss_max=1e-50", "noise=6", "gain=4500", "idss_max=15",
                                        "section=2", "page=32", "price=1.15"}),
         1, "igss_max is too small for single precision"},
        {"set", {file, "2N4416", "part_number=KVF1001"}, 1, "\"KVF1001\" is already in the file"},
        {"remove", {file, "NOSUCH"}, 1, "\"NOSUCH\" is not in the file"},
        // The check on the result: a package code beyond the table, a part
        // number that can never be typed.
        {"set",
         {file, "2N4416", "package=99"},
         1,
         "error: package code 99 is not a whole number from 0 to 15"},
        {"set",
         {file, "2N4416", "part_number=2n4416"},
         1,
         "holds small letters or blanks and can never be found"},
        {"set", {file, "2N4416", "nosuch=1"}, 2, "no field 'nosuch' in DATAMP"},
        {"add", {file, "2N9999", "package=5"}, 2, "add needs every field"},
    };
    for (const Case& c : cases) {
        auto output = run_command(c.command, c.args);
        EXPECT_EQ(output.status, c.status) << c.message << "\n" << output.err;
        EXPECT_NE(output.err.find(c.message), std::string::npos) << c.message << "\n" << output.err;
        // Compared after each refusal, which also ensures that the next case starts from the clean
        // file.
        EXPECT_EQ(dir.read("DATAMP"), before) << c.message;
    }
    // Refused edits must not leave a temporary file behind either.
    EXPECT_EQ(names_in(dir.path()), names);
}

// An edit reads the file and writes it back with one record changed. If two did so at once without
// waiting, the later write would undo the earlier one; eight edits of different records in
// separate runs of the program would show that as an old price.
TEST(CatalogEdit, EditsRunTogetherAreAllKept) {
    test_support::TempDir dir;
    dir.copy_diskette();
    const std::string file = (dir.path() / "DATAMP").string();
    const std::vector<std::string> parts = {"2N3684", "2N3685", "2N3686", "2N3687",
                                            "2N3819", "2N3821", "2N3822", "2N3823"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<catalog_test::ProgramRun>> runs;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // In round 1 the fourth part gets 1.14. The price differs for each part and round, so
            // neither a neighbour's value nor one left from the round before can pass. Starting at
            // 11 gives two digits and avoids a last digit of 0 except where none arises here.
            const std::string price = std::to_string(round) + "." + std::to_string(i + 11);
            runs.push_back(std::make_unique<catalog_test::ProgramRun>(
                std::vector<std::string>{"set", file, parts[i], "price=" + price},
                dir.path() / ("run" + std::to_string(i))));
        }
        // The runs are waited for only after all eight have been created, so that they can
        // overlap. Waiting inside the first loop would put them in sequence and test nothing.
        for (auto& run : runs) {
            const auto result = run->finish();
            EXPECT_EQ(result.status, 0) << result.err;
        }
        const std::string edited = dir.read("DATAMP");
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string price = std::to_string(round) + "." + std::to_string(i + 11);
            EXPECT_NE(edited.find("\"" + parts[i] + "\"," ), std::string::npos) << parts[i];
            const std::size_t line = edited.find("\"" + parts[i] + "\",");
            // The record ends at the CR, and price is its last field, so the text up to there must
            // end in a comma and the new price.
            const std::size_t end = edited.find('\r', line);
            EXPECT_TRUE(edited.substr(line, end - line).ends_with("," + price)) << edited.substr(line, end - line);
        }
    }
}

TEST(CatalogEdit, AnEditWaitsForAnotherAndGivesUpWhenItLasts) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string file = (dir.path() / "DATAMP").string();
    const std::string before = dir.read("DATAMP");
    // The inputs of the two imports are made before the lock is taken, so their making cannot be
    // held up by it.
    dir.write("in.csv", run_command("export", {file}).out);
    ASSERT_EQ(run_command("export", {dir.path().string(), "--sqlite", (dir.path() / "d.db").string()}).status, 0);
    // Another command's change in progress.
    const auto held = file_io::FileLock::take(file, std::chrono::milliseconds{0});
    ASSERT_TRUE(held.has_value());
    const std::vector<std::vector<std::string>> changes = {
        {"set", file, "2N4416", "noise=7"},
        {"import", "DATAMP", (dir.path() / "in.csv").string(), "-o", file},
        {"import", dir.path().string(), "--sqlite", (dir.path() / "d.db").string()},
    };
    for (const auto& args : changes) {
        SCOPED_TRACE(args[0] + " " + args[2]);
        const auto start = std::chrono::steady_clock::now();
        std::string message;
        // The refusal may arrive in either of two ways: as a status of 1 with a message, or as an
        // exception, since run_command catches only usage errors. Both are reduced to the message
        // text.
        try {
            auto edit = run_command(args[0], {args.begin() + 1, args.end()});
            EXPECT_EQ(edit.status, 1);
            message = edit.err;
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        // Shows that the command waited its full time before giving up. There is no upper limit,
        // as a busy machine may take longer; the three commands together need at least three times
        // this wait.
        EXPECT_GE(std::chrono::steady_clock::now() - start, file_io::change_patience);
        EXPECT_NE(message.find("DATAMP: another command is changing the file"), std::string::npos) << message;
        EXPECT_EQ(dir.read("DATAMP"), before);
    }
}

TEST(CatalogEdit, AFileHoldingMoreRecordsThanItsCountIsNotEdited) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    // A third record added by hand, the count left at 2.
    const std::string held =
        "2\r\n\"2N4416\",5,-0.1,6,4500,15,2,32,1.15\r\n\"KVF1001\",7,-0.5,2.5,20000,30,-1,1,1.35\r\n"
        "\"2N9999\",5,-0.1,6,4500,15,2,32,1.15\r\n\x1a";
    // Three records under a count of 2. An edit that kept only the counted ones would lose 2N9999,
    // so the commands must refuse instead of choosing.
    dir.write("DATAMP", held);
    const std::string file = (dir.path() / "DATAMP").string();
    // The dry run is refused too: it must not promise a change that the real command would not
    // make.
    const std::vector<std::vector<std::string>> edits = {
        {"set", file, "2N4416", "noise=7"},
        {"set", file, "2N4416", "noise=7", "--dry-run"},
        with({"add", file, "2N8888"}, new_device),
        {"remove", file, "KVF1001"},
    };
    for (const auto& args : edits) {
        // The last argument tells the two set commands apart in a failure, as only one ends in
        // --dry-run.
        SCOPED_TRACE(args[0] + " " + args.back());
        auto edit = run_command(args[0], {args.begin() + 1, args.end()});
        EXPECT_EQ(edit.status, 1);
        EXPECT_NE(edit.err.find("DATAMP: the file holds more than its record count of 2 says; nothing written"),
                  std::string::npos)
            << edit.err;
        EXPECT_NE(edit.err.find("'datalith-catalog check' shows where"), std::string::npos);
        EXPECT_EQ(edit.out, "");
        EXPECT_EQ(dir.read("DATAMP"), held);
    }
}

TEST(CatalogEdit, ARefusedLongValueIsShownInPart) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string file = (dir.path() / "DATAMP").string();
    // 50 << 20 is 52428800 bytes; with the x added below the value has the 52428801 bytes that the
    // message must state.
    const std::string huge(50 << 20, '7');
    // The x at the very end makes the value no number, so it is refused only after its whole
    // length has been looked at, and the message has to shorten it.
    auto edit = run_command("set", {file, "2N4416", "noise=" + huge + "x"});
    EXPECT_EQ(edit.status, 1);
    EXPECT_LT(edit.err.size(), 1000U);
    EXPECT_NE(edit.err.find("\"" + std::string(80, '7') + "\"... (52428801 bytes)"), std::string::npos)
        << edit.err;
    // Without an equals sign the argument names no field, so this is a usage error and takes
    // another path to its message, which must be kept short as well.
    auto unknown = run_command("set", {file, "2N4416", huge});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_LT(unknown.err.size(), 1000U);
}

}  // namespace
