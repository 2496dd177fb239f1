// Files by their DOS names in a directory.
#include "dos/dos_files.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "console/fatal.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::names_in;
using test_support::TempDir;

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Takes a read of 0 bytes as the end of the file. The 17 bytes of the DATAMP text below need at
// least six reads.
std::string read_all(console::InputFile& file) {
    std::string text;
    char buffer[3];  // small, so that reading goes in several pieces
    for (std::size_t n; (n = file.read(buffer)) > 0;) text.append(buffer, n);
    return text;
}

TEST(DosFiles, NamesResolveAsThePcFindsThem) {
    struct Case {
        std::vector<std::string> files;
        std::string name;
        std::string found;  // empty: not found
    };
    // In byte order 'C' (0x43) comes before 'c' (0x63), so Check wins over check when neither is
    // spelled CHECK. DATA10 must not be cut down to DATA1, and a name with a directory part finds
    // nothing.
    const Case cases[] = {
        {{"CHECK"}, "CHECK", "CHECK"},
        {{"check"}, "CHECK", "check"},
        {{"Data1"}, "DATA1", "Data1"},
        {{"CONFIG.ZVK"}, "config.zvk", "CONFIG.ZVK"},
        {{"SCRN1"}, "scrn1.", "SCRN1"},  // a trailing point: no extension
        {{"scrn1"}, "scrn1.", "scrn1"},
        {{"scrn1.bin"}, "scrn1.", ""},
        {{"DATA1"}, "DATA10", ""},
        {{"check", "CHECK"}, "CHECK", "CHECK"},  // as written first
        {{"check", "Check"}, "CHECK", "Check"},  // else the first in byte order
        {{"CHECK"}, "../CHECK", ""},
        {{"CHECK"}, "sub/CHECK", ""},
        {{"CHECK"}, "", ""},
        {{"CHECK"}, ".", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const std::string& f : c.files) dir.write(f, "x");
        std::optional<fs::path> path = dos::resolve_dos_name(dir.path(), c.name);
        // A missing path is compared as "", which cannot be the name of a real file, so one check
        // covers both outcomes.
        EXPECT_EQ(path ? path->filename().string() : "", c.found) << "name " << c.name;
        if (path) {
            EXPECT_EQ(path->parent_path(), dir.path());
        }
    }
}

TEST(DosFiles, DirectoriesAreNotFiles) {
    TempDir dir;
    // The name matches DATA1 but for its case, so only its being a directory can keep it from
    // being found.
    fs::create_directory(dir.path() / "data1");
    EXPECT_FALSE(dos::resolve_dos_name(dir.path(), "DATA1"));
    EXPECT_THROW((void)dos::open_dos_file(dir.path(), "DATA1", "fet_guide"), console::FatalError);
}

TEST(DosFiles, OpenReadsTheFileFound) {
    TempDir dir;
    dir.write("datamp", "3\r\n\"2N4416\",1,2\r\n");
    auto file = dos::open_dos_file(dir.path(), "DATAMP", "fet_guide");
    // The file reports the name it was asked for, not the lower-case spelling on the disk.
    EXPECT_EQ(file->name(), "DATAMP");
    EXPECT_EQ(read_all(*file), "3\r\n\"2N4416\",1,2\r\n");
    // An empty buffer asks for nothing and must give 0, the same value read_all takes for the end
    // of the file.
    EXPECT_EQ(file->read(std::span<char>()), 0u);
}

TEST(DosFiles, MissingFileIsFileNotFoundWithTheProgramAndName) {
    TempDir dir;
    try {
        (void)dos::open_dos_file(dir.path(), "DATSWT", "fet_guide");
        FAIL() << "no error";
    } catch (const console::FatalError& e) {
        EXPECT_EQ(e.message(), "File not found");
        EXPECT_NE(e.place().find("fet_guide"), std::string::npos) << e.place();
        EXPECT_NE(e.place().find("DATSWT"), std::string::npos) << e.place();
    }
}

TEST(DosFiles, OnlyARegularFileIsADataFile) {
    // A FIFO would block the open for ever, /dev/zero never ends and a
    // terminal would give keystrokes as data: each is "File not found",
    // at once.
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "DATAMP").c_str(), 0600), 0);
    // Creating a device node needs special rights, while a link to an existing one does not, and
    // opening the link opens the device. /dev/null would otherwise pass as an empty file.
    fs::create_symlink("/dev/zero", dir.path() / "DATSWT");
    fs::create_symlink("/dev/null", dir.path() / "CHECK");
    ::alarm(10);  // a blocking open ends the test binary
    for (const char* name : {"DATAMP", "DATSWT", "CHECK"}) {
        try {
            (void)dos::open_dos_file(dir.path(), name, "fet_guide");
            // ADD_FAILURE lets the loop go on to the other names and reach the call that cancels
            // the alarm; FAIL would return from the test with the alarm still pending.
            ADD_FAILURE() << name << ": no error";
        } catch (const console::FatalError& e) {
            EXPECT_EQ(e.message(), "File not found") << name;
            EXPECT_NE(e.place().find(name), std::string::npos) << e.place();
        }
    }
    ::alarm(0);
}

TEST(DosFiles, AFileTheUserMayNotReadIsFileNotFound) {
    TempDir dir;
    dir.write("DATAMP", "1\r\n");
    ::chmod((dir.path() / "DATAMP").c_str(), 0);
    ::chmod(dir.path().c_str(), 0755);
    // Root can read a file of mode 0, so the open is tried in a child that first becomes an
    // ordinary user. The outcome comes back as text for the parent to judge. With the directory at
    // 0755 the child can search it, and only the mode of the file stands in its way.
    std::string report = test_support::in_child([&]() -> std::string {
        if (std::string why = test_support::become_ordinary_user(); !why.empty()) return "skip: " + why;
        try {
            (void)dos::open_dos_file(dir.path(), "DATAMP", "fet_guide");
            return "opened";
        } catch (const console::FatalError& e) {
            return e.message() + " " + e.place();
        }
    });
    // With a start position of 0, rfind can match only at the beginning, so this tests for a
    // prefix.
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "File not found in fet_guide opening DATAMP");
}

TEST(DosFiles, ReplaceWritesTheBytesAndLeavesNothingElse) {
    TempDir dir;
    dos::replace_dos_file(dir.path(), "config.zvk", bytes("-1 \r\n\x1a"), "welcome");
    EXPECT_EQ(dir.read("config.zvk"), "-1 \r\n\x1a");
    // The first call had no file to replace, this one does. The single name expected below shows
    // that neither way leaves a working file behind.
    dos::replace_dos_file(dir.path(), "config.zvk", bytes(" 0 \r\n\x1a"), "welcome");
    EXPECT_EQ(dir.read("config.zvk"), " 0 \r\n\x1a");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"config.zvk"});
}

TEST(DosFiles, ReplaceKeepsTheSpellingAndModeOfTheFileReplaced) {
    TempDir dir;
    dir.write("CONFIG.ZVK", "old");
    ::chmod((dir.path() / "CONFIG.ZVK").c_str(), 0640);
    // The lower-case name has to reach the upper-case file; a second file beside it would show up
    // in names_in.
    dos::replace_dos_file(dir.path(), "config.zvk", bytes("new"), "welcome");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"CONFIG.ZVK"});
    EXPECT_EQ(dir.read("CONFIG.ZVK"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "CONFIG.ZVK").c_str(), &st), 0);
    // The mask drops the file type bits of st_mode. Under a umask of 022 a newly created file
    // usually gets 0644, so 0640 shows that the old mode was carried over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(DosFiles, ReplaceIntoAMissingDirectoryIsADiskError) {
    TempDir dir;
    fs::path missing = dir.path() / "no such directory";
    try {
        dos::replace_dos_file(missing, "config.zvk", bytes("x"), "welcome");
        FAIL() << "no error";
    } catch (const console::FatalError& e) {
        // A write that cannot be made has a message of its own, unlike the "File not found" of a
        // failed open, but the place names program and file in the same way.
        EXPECT_EQ(e.message(), "Disk Media Error");
        EXPECT_NE(e.place().find("welcome"), std::string::npos) << e.place();
        EXPECT_NE(e.place().find("config.zvk"), std::string::npos) << e.place();
    }
}

TEST(DosFiles, WriteProtectedDirectoryKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    TempDir dir;
    dir.write("config.zvk", "old");
    ::chmod(dir.path().c_str(), 0555);
    try {
        dos::replace_dos_file(dir.path(), "config.zvk", bytes("new"), "welcome");
        // FAIL would return here, before the directory gets its write permission back, and its
        // entries could then not be removed.
        ADD_FAILURE() << "no error";
    } catch (const console::FatalError& e) {
        EXPECT_EQ(e.message(), "Disk Write Protect");
    }
    ::chmod(dir.path().c_str(), 0755);
    // Mode 0555 bars adding, renaming and removing entries, but not writing into a file already
    // there, so the old content is checked as well as the list of names.
    EXPECT_EQ(dir.read("config.zvk"), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"config.zvk"});
}

}  // namespace
