// The working copy and the session directory on real directories.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "launcher/session.hpp"
#include "launcher/working_copy.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

/// An installed diskette of three files, and a home for the copy.
struct Installed {
    // SCRN1 is written with its length, 7, because its bytes include zeros, at which a plain
    // literal would end. The copy is only a path here: neither it nor its parent "data" exists
    // yet, so whoever makes the copy must make the parent too.
    Installed() {
        diskette.write("DATA1", "2\r\n\"A\",1\r\n\"B\",2\r\n\x1a");
        diskette.write("SCRN1", std::string("\xfd\0\0\0\0\0\0", 7));
        diskette.write("XREF", "0\r\n\x1a");
        copy = home.path() / "data" / "datalith";
    }
    test_support::TempDir diskette;
    test_support::TempDir home;
    fs::path copy;
};

TEST(WorkingCopy, IsMadeOnceFromTheInstalledDiskette) {
    Installed installed;
    launcher::ensure_working_copy(installed.diskette.path(), installed.copy);
    // The listing leaves out the marker file, which is in the copy too, as the check further down
    // shows.
    EXPECT_EQ(launcher::diskette_files(installed.copy), (std::vector<std::string>{"DATA1", "SCRN1", "XREF"}));
    std::vector<std::string> beside;
    // The parent did not exist before the call, so whatever stands beside the copy was left by
    // making it.
    for (const auto& entry : fs::directory_iterator(installed.copy.parent_path())) {
        beside.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(beside, std::vector<std::string>{"datalith"}) << "no temporary directory is left";
    EXPECT_TRUE(fs::is_regular_file(installed.copy / launcher::working_copy_marker));

    // An existing copy is the user's: it is not touched again.
    installed.diskette.write("DATA1", "0\r\n\x1a");
    launcher::ensure_working_copy(installed.diskette.path(), installed.copy);
    std::ifstream in(installed.copy / "DATA1", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "2\r\n\"A\",1\r\n\"B\",2\r\n\x1a");
}

TEST(WorkingCopy, AMissingInstalledDisketteIsAnErrorAndLeavesNothing) {
    Installed installed;
    // The source is first a path that does not exist, then a directory without files. Both calls
    // must throw, and neither may leave a partial copy that a later start would take for the
    // user's own.
    EXPECT_THROW(launcher::ensure_working_copy(installed.home.path() / "nowhere", installed.copy),
                 std::runtime_error);
    test_support::TempDir empty;
    EXPECT_THROW(launcher::ensure_working_copy(empty.path(), installed.copy), std::runtime_error);
    EXPECT_FALSE(fs::exists(installed.copy));
}

TEST(WorkingCopy, ADirectoryToRunOnMustHoldEveryDisketteFileInAnyCase) {
    Installed installed;
    test_support::TempDir own;
    struct Case {
        std::vector<std::string> files;
        std::string refusal;  // empty: accepted
    };
    const std::string name = own.path().string();
    // A refusal names each lacking file as the installed diskette spells it, in sorted order. With
    // data1 and Xref present only SCRN1 is lacking, since case does not count. Further files, such
    // as LETTER.TXT, do not matter.
    const Case cases[] = {
        {{}, name + " is not a diskette: it lacks DATA1, SCRN1, XREF"},
        {{"data1", "Xref", "config.zvk"}, name + " is not a diskette: it lacks SCRN1"},
        {{"DATA1", "scrn1", "XREF"}, ""},
        {{"DATA1", "SCRN1", "XREF", "LETTER.TXT"}, ""},
    };
    for (const Case& c : cases) {
        // The cases share one directory, so it is emptied first; otherwise the files of an earlier
        // case could complete a later one.
        for (const auto& entry : fs::directory_iterator(own.path())) fs::remove(entry.path());
        for (const std::string& file : c.files) own.write(file, "x");
        if (c.refusal.empty()) {
            EXPECT_NO_THROW(launcher::check_diskette(installed.diskette.path(), own.path()));
            continue;
        }
        try {
            launcher::check_diskette(installed.diskette.path(), own.path());
            // Reached only when the check did not throw. ADD_FAILURE does not throw by default, so
            // the handler below does not see it.
            ADD_FAILURE() << "accepted without " << c.refusal;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.refusal);
        }
    }
}

TEST(WorkingCopy, RenewRestoresEditedFilesAndRemovesOthersWhateverTheirCase) {
    Installed installed;
    launcher::ensure_working_copy(installed.diskette.path(), installed.copy);
    // After these steps the copy has an edited file under a small-letter name, a file too many and
    // one too few. Renewal must write DATA1's bytes into data1 rather than add a second file
    // beside it. Capitals sort before small letters, so data1 comes last in the expected list.
    fs::rename(installed.copy / "DATA1", installed.copy / "data1");
    {
        // The streams are temporaries, closed at the end of their statements, so the bytes are in
        // the files before the renewal runs.
        std::ofstream(installed.copy / "data1", std::ios::trunc) << "edited";
        std::ofstream(installed.copy / "EXTRA") << "x";
    }
    fs::remove(installed.copy / "XREF");
    launcher::renew_working_copy(installed.diskette.path(), installed.copy);
    std::vector<std::string> files = launcher::diskette_files(installed.copy);
    EXPECT_EQ(files, (std::vector<std::string>{"SCRN1", "XREF", "data1"}));
    std::ifstream in(installed.copy / "data1", std::ios::binary);
    std::string renewed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(renewed, installed.diskette.read("DATA1"));
}

/// The names and contents of the files in a directory.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // A directory gets a fixed text in place of contents, so that one which vanishes or
        // appears still changes the map. What lies inside it is not compared.
        files[entry.path().filename().string()] =
            entry.is_directory()
                ? "<dir>"
                : std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

// A directory that a launcher did not make (no marker) is renewed only when
// it holds nothing but the diskette's files, as a working copy made before
// copies were marked does; a directory of the user's own stays as it is.
TEST(WorkingCopy, RenewRefusesADirectoryItDidNotMake) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // in the directory beforehand
        bool renewed;
    };
    // These contents differ from the installed ones in all three files, yet the case expects a
    // renewal: an unmarked copy is recognised by its file names, not by its bytes.
    const std::vector<std::pair<std::string, std::string>> earlier_copy = {
        {"DATA1", "edited"}, {"SCRN1", "s"}, {"XREF", "x"}};
    // Puts the three diskette files before the given ones: with letter.txt the result is DATA1,
    // SCRN1, XREF, letter.txt. The parameter is taken by value because it is extended and
    // returned.
    auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
        more.insert(more.begin(), earlier_copy.begin(), earlier_copy.end());
        return more;
    };
    // Too few files lead to a refusal just as one too many does. In the last row the names match
    // in any case, and two further names are let through: CONFIG.ZVK and a hidden name built on
    // that of a diskette file. A hidden name such as .profile is not.
    const Case cases[] = {
        {"the user's own files", {{"letter.txt", "dear"}, {"notes", "n"}}, false},
        {"the diskette's files and one of the user's", with({{"letter.txt", "dear"}}), false},
        {"the diskette's files and a directory", with({{"photos/", ""}}), false},
        {"some of the diskette's files", {{"DATA1", "edited"}, {"SCRN1", "s"}}, false},
        {"a hidden file of the user's", with({{".profile", "p"}}), false},
        {"an empty directory", {}, false},
        {"a copy made before copies were marked", earlier_copy, true},
        {"such a copy in other case, with a session's configuration and a writer's temporary",
         {{"data1", "edited"}, {"scrn1", "s"}, {"Xref", "x"}, {"CONFIG.ZVK", "-1 "}, {".data1.Ab12Cd", ""}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installed installed;
        fs::create_directories(installed.copy);
        for (const auto& [name, bytes] : c.files) {
            // A name ending in a slash asks for a directory, and its bytes are not used.
            if (name.ends_with('/')) {
                fs::create_directory(installed.copy / name);
            } else {
                std::ofstream(installed.copy / name, std::ios::binary) << bytes;
            }
        }
        // Taken before the call, to show that a refusal changes nothing. The map holds every entry
        // of the directory, so a marker added to a refused one would be noticed as well.
        const auto before = contents(installed.copy);
        if (!c.renewed) {
            try {
                launcher::renew_working_copy(installed.diskette.path(), installed.copy);
                ADD_FAILURE() << "renewed";
            } catch (const std::runtime_error& error) {
                // Only this part of the message is fixed, so that the rest of its wording can
                // change without breaking the test.
                EXPECT_NE(std::string(error.what()).find("not a working copy made by datalith"),
                          std::string::npos)
                    << error.what();
            }
            EXPECT_EQ(contents(installed.copy), before);
            continue;
        }
        launcher::renew_working_copy(installed.diskette.path(), installed.copy);
        EXPECT_TRUE(fs::is_regular_file(installed.copy / launcher::working_copy_marker));
        for (const std::string& name : launcher::diskette_files(installed.copy)) {
            std::string upper = name;
            // The copy may hold data1 where the installed file is DATA1, so the name is put in
            // capitals to find its original. The cast is needed because toupper is undefined for a
            // negative char.
            for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            std::ifstream in(installed.copy / name, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                      installed.diskette.read(upper))
                << name;
        }
        // Marked now: the next renewal needs no recognising.
        std::ofstream(installed.copy / "EXTRA") << "x";
        // While the directory was unmarked, a stray file was reason to refuse it. With the marker
        // in place the same kind of file is simply removed.
        launcher::renew_working_copy(installed.diskette.path(), installed.copy);
        EXPECT_FALSE(fs::exists(installed.copy / "EXTRA"));
    }
}

// Twelve renewals at once, of an edited copy and of none yet (the first
// copy made by one of them): every one succeeds.
TEST(WorkingCopy, RenewalsAtOnceAllSucceed) {
    for (bool copy_exists : {true, false}) {
        SCOPED_TRACE(copy_exists ? "an edited copy" : "no copy yet");
        Installed installed;
        if (copy_exists) {
            launcher::ensure_working_copy(installed.diskette.path(), installed.copy);
            std::ofstream(installed.copy / "DATA1", std::ios::trunc) << "edited";
        }
        // The threads share this counter, so it is atomic.
        std::atomic<int> failures{0};
        std::vector<std::thread> renewals;
        for (int i = 0; i < 12; ++i) {
            renewals.emplace_back([&] {
                // Five rounds in each of the twelve threads make sixty renewals, so that they can
                // also meet in the middle of one another's work and not only at the start.
                for (int round = 0; round < 5; ++round) {
                    // An exception that left the thread's function would end the whole test
                    // program through std::terminate, so it is turned into a failure here.
                    try {
                        launcher::renew_working_copy(installed.diskette.path(), installed.copy);
                    } catch (const std::exception& error) {
                        ADD_FAILURE() << error.what();
                        ++failures;
                    }
                }
            });
        }
        // The threads use locals of this loop by reference, so all are joined before the results
        // are read and before those locals go.
        for (std::thread& renewal : renewals) renewal.join();
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(contents(installed.copy).at("DATA1"), installed.diskette.read("DATA1"));
        EXPECT_EQ(launcher::diskette_files(installed.copy),
                  (std::vector<std::string>{"DATA1", "SCRN1", "XREF"}));
        // None of the sixty renewals may leave a temporary directory or other file beside the
        // copy.
        EXPECT_EQ(test_support::names_in(installed.copy.parent_path()), std::vector<std::string>{"datalith"});
    }
}

TEST(WorkingCopy, AnErrorMakingADirectoryGivesItsReason) {
    Installed installed;
    // No room for the name of the directory made beside the copy.
    const fs::path copy = installed.home.path() / std::string(250, 'c');
    try {
        launcher::ensure_working_copy(installed.diskette.path(), copy);
        ADD_FAILURE() << "made";
    } catch (const std::runtime_error& error) {
        // The system's own text for the error must appear somewhere in the message, so that the
        // user learns why the directory could not be made.
        EXPECT_NE(std::string(error.what()).find(std::strerror(ENAMETOOLONG)), std::string::npos)
            << error.what();
    }
}

TEST(SessionDirectory, LinksTheDisketteFilesButNotItsConfigurationAndIsRemovedAfterwards) {
    Installed installed;
    // A configuration and a subdirectory join the three files on the diskette. Neither may be
    // linked into the session, as the list of names below shows.
    installed.diskette.write("config.zvk", " 0 \r\n\x1a");
    fs::create_directory(installed.diskette.path() / "SUBDIR");
    test_support::TempDir base;
    fs::path where;
    {
        // The inner scope ends the session's life, so that its removal can be checked afterwards.
        // Its path is copied out because the object is gone by then.
        launcher::SessionDirectory session({base.path()}, installed.diskette.path());
        where = session.path();
        EXPECT_EQ(where.parent_path(), base.path());
        // The word struct is needed here, since stat is also the name of a function.
        struct stat info {};
        ASSERT_EQ(::stat(where.c_str(), &info), 0);
        // The mask drops the file type bits and keeps the permissions: only the owner may enter
        // the session.
        EXPECT_EQ(info.st_mode & 0777, 0700U);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where)) {
            names.push_back(entry.path().filename().string());
            // symlink_status looks at the entry itself; status would follow the link and report
            // the file behind it.
            EXPECT_TRUE(fs::is_symlink(entry.symlink_status()));
            EXPECT_EQ(fs::read_symlink(entry.path()), installed.diskette.path() / entry.path().filename());
        }
        // A directory is iterated in no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"DATA1", "SCRN1", "XREF"}));
        // Were config.zvk a link, this would write through to the diskette's file. It makes a
        // plain file in the session instead, which has to go with the session while the diskette's
        // stays as it was.
        std::ofstream(where / "config.zvk") << "-1 ";
    }
    EXPECT_FALSE(fs::exists(where));
    EXPECT_EQ(installed.diskette.read("config.zvk"), " 0 \r\n\x1a");
    EXPECT_EQ(installed.diskette.read("XREF"), "0\r\n\x1a") << "removing the session removes links only";
}

TEST(SessionDirectory, GoesToTheNextPlaceWhereTheFirstCannotHoldIt) {
    Installed installed;
    test_support::TempDir unusable;
    test_support::TempDir usable;
    // A place where no directory can be made: unwritable, and (for a user
    // whom permissions do not stop) with no room for a name.
    fs::path full = unusable.path();
    while (full.string().size() < 3800) full /= std::string(200, 'r');
    // If the loop stops at 3900 bytes, this adds a slash and 179 letters, which makes 4080. Linux
    // takes paths of up to 4095 bytes, so 15 remain, too few for a slash and a session's name,
    // whose prefix "datalith-session." alone has 17.
    full /= std::string(4080 - full.string().size() - 1, 'r');  // a path of 4080 bytes
    fs::create_directories(full);
    fs::permissions(full, fs::perms::owner_read | fs::perms::owner_exec);
    {
        launcher::SessionDirectory session({full, usable.path()}, installed.diskette.path());
        EXPECT_EQ(session.path().parent_path(), usable.path());
        EXPECT_TRUE(fs::is_symlink(session.path() / "DATA1"));
    }
    try {
        // With no second place to turn to, the failure must reach the caller and name the place
        // that was tried.
        launcher::SessionDirectory session({full}, installed.diskette.path());
        ADD_FAILURE() << "made in " << session.path();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(full.string()), std::string::npos) << error.what();
    }
    fs::permissions(full, fs::perms::owner_all);
}

// A session whose launcher is gone (killed: nobody holds its lock) is removed
// by the next start; a live one, a kept one and anything else stay.
TEST(SessionDirectory, TheNextStartRemovesTheSessionsOfLaunchersThatAreGone) {
    Installed installed;
    test_support::TempDir base;
    // Nothing holds a lock on this directory, as after a killed launcher. It contains a plain file
    // and a link, so the removal must delete both without following the link to the installed
    // DATA1.
    fs::create_directory(base.path() / "datalith-session.gone01");
    std::ofstream(base.path() / "datalith-session.gone01" / "config.zvk") << "-1 ";
    fs::create_symlink(installed.diskette.path() / "DATA1",
                       base.path() / "datalith-session.gone01" / "DATA1");
    fs::create_directory(base.path() / "datalith-screens.kept01");
    fs::create_directory(base.path() / "other");
    // A link of that name is no session directory of ours.
    fs::create_symlink(installed.home.path(), base.path() / "datalith-session.link01");

    // Stays in scope while the next session starts, so that start meets a session still in use and
    // must leave it alone.
    launcher::SessionDirectory live({base.path()}, installed.diskette.path());
    const std::string live_name = live.path().filename().string();
    {
        launcher::SessionDirectory next({base.path()}, installed.diskette.path());
        std::vector<std::string> expected = {"datalith-screens.kept01", "datalith-session.link01", live_name,
                                             next.path().filename().string(), "other"};
        // The names of the two sessions are known only at run time, so the list is sorted once
        // they are in it.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(test_support::names_in(base.path()), expected);
    }
    EXPECT_TRUE(fs::exists(installed.diskette.path() / "DATA1")) << "only the link went";
    EXPECT_TRUE(fs::exists(installed.home.path()));

    // Kept: renamed, so that no later start takes it for a stale session.
    live.keep();
    EXPECT_TRUE(live.path().filename().string().starts_with("datalith-screens."));
    launcher::remove_stale_sessions(base.path());
    EXPECT_TRUE(fs::is_directory(live.path()));
}

TEST(SessionProgram, RunsInTheSessionDirectoryWithTheAddedVariablesAndPassesOnItsStatus) {
    test_support::TempDir dir;
    // The script writes to a relative path, so that finding "seen" in the session directory
    // already shows where it ran. The status 7 differs from those that stand for a signal or a
    // missing program.
    dir.write("program", "#!/bin/sh\npwd -P > seen\necho \"$DATALITH_KEYS\" >> seen\nexit 7\n");
    fs::permissions(dir.path() / "program", fs::perms::owner_all);
    fs::path session = dir.path() / "session";
    fs::create_directory(session);
    EXPECT_EQ(launcher::run_program(dir.path() / "program", session, {{"DATALITH_KEYS", "modern"}}), 7);
    std::ifstream in(session / "seen");
    std::string where, keys;
    std::getline(in, where);
    std::getline(in, keys);
    // pwd -P prints the path with links resolved, so the expected path is resolved too; the
    // temporary directory may itself be reached through a link.
    EXPECT_EQ(fs::path(where), fs::canonical(session));
    EXPECT_EQ(keys, "modern");

    dir.write("killed", "#!/bin/sh\nkill -TERM $$\n");
    fs::permissions(dir.path() / "killed", fs::perms::owner_all);
    // A program ended by a signal is reported as a shell reports it, 128 plus the signal's number:
    // 143 for SIGTERM, which is 15.
    EXPECT_EQ(launcher::run_program(dir.path() / "killed", session, {}), 128 + SIGTERM);
    // 127 is the status a shell gives for a command it cannot find.
    EXPECT_EQ(launcher::run_program(dir.path() / "missing", session, {}), 127);
}

}  // namespace
