// The installed data book: `cmake --install` of this build into a temporary
// prefix, the launcher started from an unrelated directory, two sessions at
// once, a diskette of the user's own, and the command lines of every
// installed program.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diskette_copy.hpp"
#include "program_list/program_list.hpp"
#include "command_output.hpp"
#include "pty_harness.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::PtyProgram;

// Installs the build into a fresh temporary prefix for each test and runs the installed launcher
// and programs on pseudo-terminals, judging them by screen text, exit status, terminal modes and
// the files they leave. The fixture separates the prefix, a user's home and an unrelated current
// directory; options() turns these into the settings for a start, so launchers within one test
// share a home and can meet each other's sessions. The free helpers look from outside, at session
// directories on disk and at processes through /proc. A test generally waits for a title before it
// types, and waits for the exit before it checks what is left.
constexpr const char* main_menu_title = "M A I N   M E N U";
// The exact bytes config.zvk must hold for a session started without NO_COLOR. Whole files are
// compared, so a change in the closing bytes fails the test too.
const std::string colour_config = "\x2D\x31\x20\x0D\x0A\x1A";
// The same file for a session started with options(..., true), which sets NO_COLOR=1.
const std::string monochrome_config = "\x20\x30\x20\x0D\x0A\x1A";

std::string read_file(const fs::path& path) {
    // Binary mode keeps line ends and control bytes as they are on disk. A file that cannot be
    // opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the stream instead of asking for a size first, which also suits /proc
    // files, whose reported size is 0.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The session directories the launcher has made under `base`.
std::vector<fs::path> sessions(const fs::path& base) {
    std::vector<fs::path> found;
    // Throws when `base` does not exist; SetUp() creates the runtime directory before a test gets
    // here. The iteration order is unspecified, so callers must not rely on which session comes
    // first.
    for (const auto& entry : fs::directory_iterator(base)) {
        // The prefix keeps other entries of the runtime directory out of the count, such as the
        // datalith-screens. directories that may outlive a session.
        if (entry.path().filename().string().starts_with("datalith-session.")) found.push_back(entry.path());
    }
    return found;
}

/// This build installed into a temporary prefix, and a user with a home,
/// a runtime directory and a current directory that has nothing to do with
/// the data book.
class InstalledDataBook : public ::testing::Test {
protected:
    // Runs before each test, so a test may edit or remove what it likes without affecting the
    // next. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(test_support::run_command(
                      {DATALITH_CMAKE_COMMAND, "--install", DATALITH_BUILD_DIR, "--prefix", prefix.path().string()})
                      .status,
                  0);
        fs::create_directories(home() / "run");
        // Replaces the mode left by the umask with 0700, which the XDG base directory rules ask of
        // a runtime directory.
        fs::permissions(home() / "run", fs::perms::owner_all);
    }

    [[nodiscard]] fs::path home() const { return user.path(); }
    [[nodiscard]] fs::path runtime() const { return home() / "run"; }
    // Holds for the environment options() builds; a test that sets XDG_DATA_HOME itself has its
    // copy in another place.
    [[nodiscard]] fs::path working_copy() const { return home() / ".local/share/datalith"; }
    [[nodiscard]] fs::path installed_diskette() const { return prefix.path() / "share/datalith/diskette"; }
    [[nodiscard]] fs::path launcher() const { return prefix.path() / "bin/datalith"; }

    // Builds the settings for one start. HOME and the runtime directory point into the temporary
    // user, so a run works there and not in the account that runs the tests.
    [[nodiscard]] test_support::PtyOptions options(std::vector<std::string> args = {},
                                                   bool monochrome = false) const {
        test_support::PtyOptions options;
        options.working_directory = elsewhere.path();
        options.env = {
            {"HOME", home().string()}, {"XDG_DATA_HOME", ""}, {"XDG_RUNTIME_DIR", runtime().string()}};
        if (monochrome) options.env.emplace_back("NO_COLOR", "1");
        options.args = std::move(args);
        return options;
    }

    test_support::TempDir prefix;
    test_support::TempDir user;
    // The current directory of the sessions. It starts empty, so anything found in it later was
    // written by a session or by the test itself.
    test_support::TempDir elsewhere;
};

TEST_F(InstalledDataBook, LaysOutProgramsDisketteLauncherAndManualPages) {
    // The programs come from the shared list, so one added there but not installed fails here
    // without a change to this test.
    for (const program_list::Program& listed : program_list::programs) {
        const std::string program(listed.name);
        // access() with X_OK asks for execute permission, so a file installed with the wrong mode
        // fails as well as a missing one.
        EXPECT_EQ(::access((prefix.path() / "libexec/datalith" / program).c_str(), X_OK), 0) << program;
        EXPECT_FALSE(fs::exists(prefix.path() / "bin" / program)) << program << " must stay off the PATH";
    }
    for (const char* program : {"datalith", "datalith-catalog"}) {
        EXPECT_EQ(::access((prefix.path() / "bin" / program).c_str(), X_OK), 0) << program;
    }
    for (const char* file : {"SCRN1", "DATA1", "DATAMP", "XREF"}) {
        EXPECT_EQ(read_file(installed_diskette() / file),
                  read_file(fs::path(DATALITH_SOURCE_DIR) / "diskette" / file))
            << file;
    }
    for (const char* page : {"datalith.1", "datalith-catalog.1"}) {
        // Either form of the page is accepted, compressed or plain: datalith.1.gz or datalith.1.
        const fs::path man1 = prefix.path() / "share/man/man1";
        EXPECT_TRUE(fs::exists(man1 / (std::string(page) + ".gz")) || fs::exists(man1 / page)) << page;
    }
    EXPECT_TRUE(fs::exists(prefix.path() / "share/bash-completion/completions/datalith-catalog"));
    EXPECT_TRUE(fs::exists(prefix.path() / "share/doc/datalith/copyright"));
}

TEST_F(InstalledDataBook, TwoSessionsFromAnUnrelatedDirectoryKeepTheirOwnFiles) {
    PtyProgram colour(launcher(), options());
    ASSERT_TRUE(colour.wait_for_text(main_menu_title)) << colour.screen_text();
    // Started only once the first session shows its menu. The working copy exists by then, so the
    // checks below on which session announced it do not depend on timing.
    PtyProgram monochrome(launcher(), options({}, true));
    ASSERT_TRUE(monochrome.wait_for_text(main_menu_title)) << monochrome.screen_text();

    // The working copy was made on first use from the installed diskette,
    // and the first session said where; the second found it there.
    EXPECT_EQ(read_file(working_copy() / "DATA1"), read_file(installed_diskette() / "DATA1"));
    const std::string made = "datalith: made the working copy of the diskette in " + working_copy().string();
    EXPECT_NE(colour.output().find(made), std::string::npos) << colour.output();
    EXPECT_EQ(monochrome.output().find(made), std::string::npos);
    // Each session wrote its own config.zvk in its own directory, and
    // nowhere else.
    std::vector<fs::path> running = sessions(runtime());
    // Must stop the test on failure: the comparison below is with vectors of exactly two entries.
    ASSERT_EQ(running.size(), 2U);
    std::vector<std::string> configs;
    for (const fs::path& session : running) {
        // symlink_status() does not follow links, so a config.zvk that is only a link to a shared
        // file fails here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(session / "config.zvk")));
        configs.push_back(read_file(session / "config.zvk"));
    }
    // Directory order is unspecified, so either session may come first; what counts is that one
    // file is the colour one and the other the monochrome one.
    EXPECT_TRUE((configs == std::vector{colour_config, monochrome_config}) ||
                (configs == std::vector{monochrome_config, colour_config}));
    for (const fs::path& dir : {elsewhere.path(), working_copy(), installed_diskette()}) {
        EXPECT_FALSE(fs::exists(dir / "config.zvk")) << dir;
    }

    colour.type(test_support::keys::escape);
    EXPECT_EQ(colour.wait_exit(), 0);
    // The other session goes on undisturbed.
    ASSERT_TRUE(test_support::space_to(monochrome, 15, 18));
    monochrome.settle();
    monochrome.type(test_support::keys::enter);
    ASSERT_TRUE(monochrome.wait_for_text("D Y N A V O L T   M E N U")) << monochrome.screen_text();
    // SIGTERM to the launcher reaches the program, which gives the terminal
    // back; the launcher removes the session and ends with its status.
    monochrome.send_signal(SIGTERM);
    // The shell's convention for death by a signal: SIGTERM is 15, so the status is 143.
    EXPECT_EQ(monochrome.wait_exit(), 128 + SIGTERM);
    EXPECT_EQ(monochrome.stty(), monochrome.stty_at_start());
    EXPECT_TRUE(sessions(runtime()).empty());
    // Two sessions ran with this as their current directory, and neither may have left a file in
    // it.
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(InstalledDataBook, RunsOnADisketteOfTheUsersOwnWithoutWritingIntoIt) {
    test_support::TempDir own;
    for (const auto& entry : fs::directory_iterator(installed_diskette())) {
        std::string lower = entry.path().filename().string();
        // Lower-cases the names, DATA1 to data1, so the run also depends on the files being found
        // whatever their case. The cast to unsigned char is needed because tolower() is undefined
        // for negative values.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::copy_file(entry.path(), own.path() / lower);
    }
    PtyProgram p(launcher(), options({"--diskette", own.path().string()}, true));
    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    p.settle();
    // Going on to the FET MENU and back shows that the chosen diskette still serves after the
    // first screen, not just at the start.
    p.type(test_support::keys::enter);
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    p.settle();
    p.type(test_support::keys::escape);
    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    p.type(test_support::keys::escape);
    EXPECT_EQ(p.wait_exit(), 0);
    EXPECT_FALSE(fs::exists(own.path() / "config.zvk"));
    EXPECT_FALSE(fs::exists(working_copy())) << "a diskette of one's own needs no working copy";
}

TEST_F(InstalledDataBook, ResetRenewsAnEditedWorkingCopy) {
    // An ordinary session comes first because it creates the working copy that the test then
    // edits.
    PtyProgram first(launcher(), options({}, true));
    ASSERT_TRUE(first.wait_for_text(main_menu_title)) << first.screen_text();
    first.type(test_support::keys::escape);
    ASSERT_EQ(first.wait_exit(), 0);
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the launcher starts.
    std::ofstream(working_copy() / "DATA1", std::ios::trunc) << "1\r\n";
    std::ofstream(working_copy() / "NOTES") << "a file of the user's own\r\n";

    // No key is typed: --reset has to finish by itself without opening a session.
    PtyProgram reset(launcher(), options({"--reset"}));
    EXPECT_EQ(reset.wait_exit(), 0);
    EXPECT_EQ(read_file(working_copy() / "DATA1"), read_file(installed_diskette() / "DATA1"));
    // The file the installed diskette does not hold is gone, and named.
    EXPECT_FALSE(fs::exists(working_copy() / "NOTES"));
    EXPECT_NE(reset.output().find("datalith: removed " + (working_copy() / "NOTES").string()), std::string::npos)
        << reset.output();
    // DATA1 was replaced, not dropped, so it must not be reported as removed.
    EXPECT_EQ(reset.output().find("removed " + (working_copy() / "DATA1").string()), std::string::npos);
    EXPECT_TRUE(sessions(runtime()).empty());
}

// The user's own directory where the working copy would be: --reset does
// not touch it. Renewals started together all succeed.
TEST_F(InstalledDataBook, ResetRenewsOnlyAWorkingCopyAndManyAtOnceAllSucceed) {
    test_support::PtyOptions own_place = options({"--reset"});
    // options() already lists XDG_DATA_HOME, so the test depends on this later entry winning. The
    // working copy's place then becomes home()/datalith, the directory made on the next line.
    own_place.env.emplace_back("XDG_DATA_HOME", home().string());
    fs::create_directory(home() / "datalith");
    std::ofstream(home() / "datalith" / "letter.txt") << "the user's own";
    PtyProgram refused(launcher(), own_place);
    EXPECT_EQ(refused.wait_exit(), 1);
    EXPECT_NE(refused.output().find("is not a working copy made by datalith"), std::string::npos)
        << refused.output();
    // Comparing the full listing also shows that nothing was added beside the letter.
    EXPECT_EQ(test_support::names_in(home() / "datalith"), std::vector<std::string>{"letter.txt"});
    EXPECT_EQ(read_file(home() / "datalith" / "letter.txt"), "the user's own");

    // Back to the usual place, where no working copy exists yet: --reset must succeed there too
    // and make one.
    PtyProgram first(launcher(), options({"--reset"}));
    ASSERT_EQ(first.wait_exit(), 0) << first.output();
    // Damages the copy so that the resets below have something to renew.
    std::ofstream(working_copy() / "DATA1", std::ios::trunc) << "1\r\n";
    std::vector<std::unique_ptr<PtyProgram>> resets;
    // Every reset is started before the first one is waited for, so that their runs can overlap on
    // the same directory.
    for (int i = 0; i < 12; ++i)
        resets.push_back(std::make_unique<PtyProgram>(launcher(), options({"--reset"})));
    for (auto& reset : resets) EXPECT_EQ(reset->wait_exit(), 0) << reset->output();
    EXPECT_EQ(read_file(working_copy() / "DATA1"), read_file(installed_diskette() / "DATA1"));
}

/// The first child of a process, as the kernel shows it (0 when none).
pid_t first_child(pid_t parent) {
    // The kernel lists the children of a thread here, separated by spaces; for process 1234 the
    // main thread's file is /proc/1234/task/1234/children.
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                           "/children");
    // Stays 0 when the file is missing or empty, since then nothing is extracted.
    pid_t child = 0;
    children >> child;
    return child;
}

/// True once the process is gone (or only waits to be reaped).
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat line means that the process no longer exists.
    if (!std::getline(stat, line)) return true;
    // The name stands in parentheses and may contain some itself, so the last one is the end of
    // it. In "123 (a) b) Z 1" the state letter is two characters after that.
    const std::size_t after_name = line.rfind(')');
    return after_name != std::string::npos && line.substr(after_name + 2, 1) == "Z";
}

// The launcher killed outright (a job of a shell that goes on, as the user's
// does): the program ends with it and gives the terminal back, and the next
// start removes the session directory that was left.
TEST_F(InstalledDataBook, TheProgramEndsWithTheLauncherAndTheNextStartClearsWhatWasLeft) {
#if !defined(__linux__)
    // GTEST_SKIP returns from the test, so nothing below runs on other systems.
    GTEST_SKIP() << "the program ends with the launcher where the kernel can be asked for it";
#endif
    // With sh -c the argument after the command string becomes $0, here the launcher. Once the
    // launcher is killed the shell turns into sleep and keeps the terminal open, so the program
    // cannot be ending merely because its terminal went away.
    test_support::PtyOptions job = options({"-c", "\"$0\"; exec sleep 60", launcher().string()}, true);
    PtyProgram shell("/bin/sh", job);
    ASSERT_TRUE(shell.wait_for_text(main_menu_title)) << shell.screen_text();
    // Two steps down the process tree: the shell's child is the launcher, and the launcher's child
    // is the program.
    const pid_t started = first_child(shell.pid());
    const pid_t program = first_child(started);
    // Guards the steps below. Without a launcher both ids would be 0; kill(0, SIGKILL) would
    // strike the test's own process group, and ended(0) would report success.
    ASSERT_NE(program, 0) << "no program under the launcher";
    ASSERT_EQ(sessions(runtime()).size(), 1U);
    // SIGKILL cannot be caught, so the launcher gets no chance to clean up or to pass the signal
    // on.
    ASSERT_EQ(::kill(started, SIGKILL), 0);
    EXPECT_TRUE(shell.wait_until([&] { return ended(program); }, std::chrono::milliseconds{5000}))
        << "the program outlived the launcher";
    EXPECT_TRUE(shell.wait_until([&] { return !shell.alternate_screen(); }, std::chrono::milliseconds{5000}));
    const std::vector<fs::path> left = sessions(runtime());
    // The leftover directory is expected here, and left.front() below needs it to exist.
    ASSERT_EQ(left.size(), 1U);

    PtyProgram next(launcher(), options({}, true));
    ASSERT_TRUE(next.wait_for_text(main_menu_title)) << next.screen_text();
    const std::vector<fs::path> now = sessions(runtime());
    EXPECT_EQ(now.size(), 1U);
    // The count alone could be met by the old directory; together the two checks show that it went
    // and a new one took its place.
    EXPECT_FALSE(fs::exists(left.front())) << "the session of the killed launcher is still there";
    next.type(test_support::keys::escape);
    EXPECT_EQ(next.wait_exit(), 0);
    EXPECT_TRUE(sessions(runtime()).empty());
}

// Started in a directory that was removed meanwhile: the session runs, and
// a screen written in it is kept in the runtime directory instead.
TEST_F(InstalledDataBook, StartsInADirectoryThatIsGone) {
    const fs::path gone = elsewhere.path() / "gone";
    fs::create_directory(gone);
    // Here $0 is the launcher and $1 the directory. The shell enters it, removes it and then
    // replaces itself with the launcher, which so inherits a current directory that no longer has
    // a name.
    PtyProgram p("/bin/sh", options({"-c", "cd \"$1\" && rmdir \"$1\" && exec \"$0\" --modern-keys",
                                     launcher().string(), gone.string()},
                                    true));
    ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
    p.settle();
    p.type("\x1b[24~");  // F12
    ASSERT_TRUE(p.wait_for_text("Screen written to SCREEN01.TXT")) << p.screen_text();
    p.type(test_support::keys::escape);
    EXPECT_EQ(p.wait_exit(), 0);
    const std::size_t kept = p.output().find("it stays in " + runtime().string() + "/datalith-screens.");
    ASSERT_NE(kept, std::string::npos) << p.output();
    EXPECT_TRUE(sessions(runtime()).empty());
    bool found = false;
    for (const auto& entry : fs::directory_iterator(runtime())) {
        // The rest of the directory's name is not known in advance, so it is found by its prefix.
        if (entry.path().filename().string().starts_with("datalith-screens."))
            found = fs::exists(entry.path() / "SCREEN01.TXT");
    }
    EXPECT_TRUE(found);
}

/// The environment of the launcher's child process, as the kernel shows it.
std::string child_environment(pid_t launcher) {
    std::ifstream children("/proc/" + std::to_string(launcher) + "/task/" + std::to_string(launcher) +
                           "/children");
    pid_t child = 0;
    // An empty result means no child was found; the caller checks for that before it searches the
    // text.
    if (!(children >> child)) return {};
    // The kernel separates the entries with NUL bytes, which read_file() keeps in the string.
    return read_file("/proc/" + std::to_string(child) + "/environ");
}

// Two launchers run side by side for the same user, so an option that leaked through shared files
// or directories could show up in the plain session.
TEST_F(InstalledDataBook, ModernKeysReachTheSessionsEnvironmentOnly) {
    PtyProgram modern(launcher(), options({"--modern-keys"}, true));
    ASSERT_TRUE(modern.wait_for_text(main_menu_title)) << modern.screen_text();
    PtyProgram plain(launcher(), options({}, true));
    ASSERT_TRUE(plain.wait_for_text(main_menu_title)) << plain.screen_text();
    const std::string modern_env = child_environment(modern.pid());
    ASSERT_FALSE(modern_env.empty()) << "no session process under the launcher";
    // The length 21 counts the 20 visible characters and the NUL after them, so the value must end
    // there: a longer one that begins with "modern" would not match.
    EXPECT_NE(modern_env.find(std::string("DATALITH_KEYS=modern\0", 21)), std::string::npos);
    EXPECT_EQ(child_environment(plain.pid()).find("DATALITH_KEYS="), std::string::npos);
    // Pointers, because an initializer list of the programs themselves would have to copy them.
    for (PtyProgram* p : {&modern, &plain}) {
        p->type(test_support::keys::escape);
        EXPECT_EQ(p->wait_exit(), 0);
    }
}

TEST_F(InstalledDataBook, ModernKeysDriveEveryProgramOfTheSession) {
    // Down moves the marker only with --modern-keys, on the MAIN MENU and,
    // after the hand-over, on the FET MENU; the mouse reports end with the session.
    const auto marker_on = [](const PtyProgram& p, int row) {
        // Index 17 is column 18. The 80 blanks make short rows long enough, as substr() throws
        // when it starts past the end.
        return (p.row_text(row) + std::string(80, ' ')).substr(17, 4) == "--->";
    };
    for (bool modern : {true, false}) {
        SCOPED_TRACE(modern ? "--modern-keys" : "without options");
        PtyProgram p(
            launcher(),
            options(modern ? std::vector<std::string>{"--modern-keys"} : std::vector<std::string>{}, true));
        ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
        // The loop follows the session: Enter on the MAIN MENU leads to the FET MENU, and Escape
        // there leads back.
        for (const char* title : {main_menu_title, "F E T   M E N U"}) {
            ASSERT_TRUE(p.wait_for_text(title)) << p.screen_text();
            p.settle();
            p.type(test_support::keys::down);
            p.settle();
            // Row 14 holds the first entry and row 15 the second. Down moves the marker from 14 to
            // 15 with the option and leaves it on 14 without.
            EXPECT_EQ(marker_on(p, 15), modern) << p.screen_text();
            EXPECT_EQ(marker_on(p, 14), !modern) << p.screen_text();
            // Puts the marker back on the first entry, which Enter must open to reach the FET
            // MENU.
            if (modern) p.type(test_support::keys::up);
            ASSERT_TRUE(p.wait_until([&] { return marker_on(p, 14); })) << p.screen_text();
            // Converted to std::string so that the text is compared and not the pointers.
            p.type(std::string(title) == main_menu_title ? test_support::keys::enter
                                                         : test_support::keys::escape);
        }
        ASSERT_TRUE(p.wait_for_text(main_menu_title)) << p.screen_text();
        p.settle();
        if (modern) {
            // A screen file outlives the session: it is kept beside the
            // user's own, which stays as it was.
            elsewhere.write("SCREEN01.TXT", "the user's own");
            p.type("\x1b[24~");  // F12
            ASSERT_TRUE(p.wait_for_text("Screen written to SCREEN01.TXT")) << p.screen_text();
        }
        p.type(test_support::keys::escape);
        EXPECT_EQ(p.wait_exit(), 0);
        if (modern) {
            EXPECT_EQ(elsewhere.read("SCREEN01.TXT"), "the user's own");
            // The session called its screen SCREEN01.TXT, but that name is taken here, so the kept
            // file gets the next number.
            EXPECT_NE(elsewhere.read("SCREEN02.TXT").find(main_menu_title), std::string::npos);
        }
        const std::string& output = p.output();
        // Searches from the end, since the mode may be switched more than once across programs.
        // With on at 100 and 420 and off at 400 and 900, the last pair is 420 and 900, which
        // passes.
        const std::size_t on = output.rfind("\x1b[?1000h");
        const std::size_t off = output.rfind("\x1b[?1000l");
        EXPECT_EQ(on != std::string::npos, modern);
        EXPECT_FALSE(on != std::string::npos && (off == std::string::npos || off < on)) << "mouse left on";
    }
}

// One start that must end by itself, with the exit status and a piece of the output it must give.
struct CommandLine {
    std::string program;  // under the prefix
    std::vector<std::string> args;
    // In the cases below, 0 is an answered request, 2 a command line that is not understood and 1
    // a directory that cannot serve as a diskette.
    int status;
    std::string shown;  // in the output
};

TEST_F(InstalledDataBook, ProgramsAnswerTheirCommandLinesWithoutDrawing) {
    // Not const, because the loop below appends two cases for each listed program.
    std::vector<CommandLine> cases = {
        {"bin/datalith", {"--help"}, 0, "usage: datalith"},
        {"bin/datalith", {"--version"}, 0, "datalith 1."},
        {"bin/datalith", {"--frobnicate"}, 2, "unknown option '--frobnicate'"},
        {"bin/datalith", {"extra"}, 2, "unexpected argument 'extra'"},
        {"bin/datalith", {"--diskette"}, 2, "needs a directory"},
        {"bin/datalith", {"--reset", "--diskette", "x"}, 2, "--reset"},
        {"bin/datalith", {"--diskette", "/nonexistent/diskette"}, 1, "is not a directory"},
        {"bin/datalith", {"--diskette", elsewhere.path().string()}, 1,
         "is not a diskette: it lacks CHECK, DATA1, DATA2, DATA3, DATA4, DATA5, DATA6, DATA7, DATA8, DATAMP,"},
        {"bin/datalith-catalog", {"--version"}, 0, "datalith-catalog (datalith) 1."},
        {"libexec/datalith/welcome", {"-x"}, 2, "unknown option '-x'"},
        {"libexec/datalith/menu", {"now"}, 2, "takes no arguments"},
        {"libexec/datalith/fet_guide", {"--help", "--version"}, 2, "usage: fet_guide"},
        {"libexec/datalith/dynavolt_guide", {"--verbose"}, 2, "unknown option"},
    };
    // Every program of the data book answers --help and --version.
    for (const program_list::Program& listed : program_list::programs) {
        const std::string name(listed.name);
        // For a program named menu this expects "usage: menu", and the next line expects "menu
        // (datalith) 1.".
        cases.push_back({"libexec/datalith/" + name, {"--help"}, 0, "usage: " + name});
        cases.push_back({"libexec/datalith/" + name, {"--version"}, 0, name + " (datalith) 1."});
    }
    for (const CommandLine& line : cases) {
        // Rebuilds the command line only to name the failing case in the messages.
        std::string shown = line.program;
        for (const std::string& arg : line.args) shown += " " + arg;
        PtyProgram p(prefix.path() / line.program, options(line.args));
        EXPECT_EQ(p.wait_exit(), line.status) << shown;
        EXPECT_NE(p.output().find(line.shown), std::string::npos) << shown << ":\n" << p.output();
        // Drawing on the terminal takes escape sequences, so a single ESC byte in the output is
        // enough to fail.
        EXPECT_EQ(p.output().find('\x1b'), std::string::npos) << shown << " drew on the terminal";
        EXPECT_EQ(p.stty(), p.stty_at_start()) << shown;
    }
    // Checked once after the whole run: neither help nor a refused command line may leave a
    // session directory or create the working copy.
    EXPECT_TRUE(sessions(runtime()).empty());
    EXPECT_FALSE(fs::exists(working_copy()));
}

}  // namespace
