// The working copy and the session directory on real directories.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "launcher/session.hpp"
#include "launcher/working_copy.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

/// An installed diskette of three files, and a home for the copy.
struct Installed {
    // Leaves `copy` as a path whose parent "data" does not exist either, so making the copy has to
    // create both levels.
    Installed() {
        diskette.write("DATA1", "2\r\n\"A\",1\r\n\"B\",2\r\n\x1a");
        // The length is given because the bytes contain zeros; built from the bare literal, the
        // string would end after its first byte.
        diskette.write("SCRN1", std::string("\xfd\0\0\0\0\0\0", 7));
        diskette.write("XREF", "0\r\n\x1a");
        copy = home.path() / "data" / "datalith";
    }
    test_support::TempDir diskette;
    test_support::TempDir home;
    fs::path copy;
};

// Calls `ensure_working_copy` twice with a changed source in between: the first call must copy,
// the second must leave the copy as it is.
TEST(WorkingCopy, IsMadeOnceFromTheInstalledDiskette) {
    Installed installed;
    launcher::ensure_working_copy(installed.diskette.path(), installed.copy);
    EXPECT_EQ(launcher::diskette_files(installed.copy), (std::vector<std::string>{"DATA1", "SCRN1", "XREF"}));
    std::vector<std::string> beside;
    // Lists the parent directory, where anything left over from building the copy would show up
    // next to it.
    for (const auto& entry : fs::directory_iterator(installed.copy.parent_path())) {
        beside.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(beside, std::vector<std::string>{"datalith"}) << "no temporary directory is left";

    // An existing copy is the user's: it is not touched again.
    installed.diskette.write("DATA1", "0\r\n\x1a");
    launcher::ensure_working_copy(installed.diskette.path(), installed.copy);
    // Binary mode and the unformatted iterators keep line ends and the final 0x1A byte as they
    // are. The extra parentheses stop the next line from being read as a function declaration.
    std::ifstream in(installed.copy / "DATA1", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "2\r\n\"A\",1\r\n\"B\",2\r\n\x1a");
}

// Tries a source directory that does not exist and one that exists but holds no files; after both
// failures there must be no copy that a later start could take for a finished one.
TEST(WorkingCopy, AMissingInstalledDisketteIsAnErrorAndLeavesNothing) {
    Installed installed;
    EXPECT_THROW(launcher::ensure_working_copy(installed.home.path() / "nowhere", installed.copy),
                 std::runtime_error);
    test_support::TempDir empty;
    EXPECT_THROW(launcher::ensure_working_copy(empty.path(), installed.copy), std::runtime_error);
    EXPECT_FALSE(fs::exists(installed.copy));
}

// Each file is disturbed in its own way: DATA1 is renamed to lower case and edited, XREF is
// deleted and EXTRA is added. Afterwards the contents are those of the diskette again, while the
// lower-case name stays.
TEST(WorkingCopy, RenewRestoresEditedFilesAndRemovesOthersWhateverTheirCase) {
    Installed installed;
    launcher::ensure_working_copy(installed.diskette.path(), installed.copy);
    fs::rename(installed.copy / "DATA1", installed.copy / "data1");
    {
        // The unnamed streams close at the end of their statements, so the edits are on disk
        // before the renewal runs.
        std::ofstream(installed.copy / "data1", std::ios::trunc) << "edited";
        std::ofstream(installed.copy / "EXTRA") << "x";
    }
    fs::remove(installed.copy / "XREF");
    launcher::renew_working_copy(installed.diskette.path(), installed.copy);
    std::vector<std::string> files = launcher::diskette_files(installed.copy);
    // The list comes sorted by character code, which puts the lower-case "data1" after the
    // upper-case names.
    EXPECT_EQ(files, (std::vector<std::string>{"SCRN1", "XREF", "data1"}));
    std::ifstream in(installed.copy / "data1", std::ios::binary);
    std::string renewed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(renewed, installed.diskette.read("DATA1"));
}

TEST(SessionDirectory, LinksTheDisketteFilesButNotItsConfigurationAndIsRemovedAfterwards) {
    Installed installed;
    // The configuration file and the subdirectory are there to be left out: neither may appear
    // among the links.
    installed.diskette.write("config.zvk", " 0 \r\n\x1a");
    fs::create_directory(installed.diskette.path() / "SUBDIR");
    test_support::TempDir base;
    fs::path where;
    {
        // The inner block ends the session's life, and its destructor removes the directory;
        // `where` is declared outside so the path can still be checked afterwards.
        launcher::SessionDirectory session(base.path(), installed.diskette.path());
        where = session.path();
        EXPECT_EQ(where.parent_path(), base.path());
        struct stat info {};
        ASSERT_EQ(::stat(where.c_str(), &info), 0);
        // The mask drops the file type bits that `stat` returns in the same field; 0700 leaves
        // access to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700U);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where)) {
            names.push_back(entry.path().filename().string());
            // `symlink_status` looks at the link itself, whereas `status` would follow it and
            // report a regular file.
            EXPECT_TRUE(fs::is_symlink(entry.symlink_status()));
            EXPECT_EQ(fs::read_symlink(entry.path()), installed.diskette.path() / entry.path().filename());
        }
        // A directory iterator has no defined order, so the names are sorted before comparing.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"DATA1", "SCRN1", "XREF"}));
        // Creates a real file among the links. It must vanish with the session, and the diskette's
        // own configuration must keep its old content.
        std::ofstream(where / "config.zvk") << "-1 ";
    }
    EXPECT_FALSE(fs::exists(where));
    EXPECT_EQ(installed.diskette.read("config.zvk"), " 0 \r\n\x1a");
    EXPECT_EQ(installed.diskette.read("XREF"), "0\r\n\x1a") << "removing the session removes links only";
}

TEST(SessionProgram, RunsInTheSessionDirectoryWithTheAddedVariablesAndPassesOnItsStatus) {
    test_support::TempDir dir;
    // The script writes "seen" by a relative name, so finding that file in the session directory
    // already shows where the program ran.
    dir.write("program", "#!/bin/sh\npwd -P > seen\necho \"$DATALITH_KEYS\" >> seen\nexit 7\n");
    fs::permissions(dir.path() / "program", fs::perms::owner_all);
    fs::path session = dir.path() / "session";
    fs::create_directory(session);
    EXPECT_EQ(launcher::run_program(dir.path() / "program", session, {{"DATALITH_KEYS", "modern"}}), 7);
    std::ifstream in(session / "seen");
    std::string where, keys;
    std::getline(in, where);
    std::getline(in, keys);
    // `pwd -P` prints the path with links resolved, so the expected path has to be made canonical
    // as well.
    EXPECT_EQ(fs::path(where), fs::canonical(session));
    EXPECT_EQ(keys, "modern");

    dir.write("killed", "#!/bin/sh\nkill -TERM $$\n");
    fs::permissions(dir.path() / "killed", fs::perms::owner_all);
    // A program ended by a signal reports 128 plus the signal number, as shells do: 143 for
    // SIGTERM, which is 15.
    EXPECT_EQ(launcher::run_program(dir.path() / "killed", session, {}), 128 + SIGTERM);
    // A program that cannot be found gives 127, again the shell's convention, instead of an
    // exception.
    EXPECT_EQ(launcher::run_program(dir.path() / "missing", session, {}), 127);
}

}  // namespace
