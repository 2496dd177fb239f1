// Job control as a user meets it: an interactive bash with job control on a
// pseudo-terminal runs the session (through the installed launcher, the
// launcher under a wrapper shell, or a guide directly), and the keys are
// typed into the shell. Ctrl-Z must stop the session as one job, `fg` and
// `bg` then `fg` bring it back drawn and answering, a stop and a continue
// from outside behave the same, and a stopped session that is ended leaves
// no process behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "diskette_copy.hpp"
#include "guide_flows.hpp"
#include "command_output.hpp"
#include "pty_harness.hpp"
#include "dir_snapshot.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
namespace keys = test_support::keys;
using test_support::PtyProgram;
using namespace std::chrono_literals;

constexpr const char* main_menu = "M A I N   M E N U";
constexpr const char* prompt = "JOBS READY$";

/// The processes whose parent is `parent` (from /proc).
std::vector<pid_t> children_of(pid_t parent) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // pid (comm) state ppid ...: comm may hold spaces and parentheses.
        const std::size_t end = stat.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream rest(stat.substr(end + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && state != 'Z') found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

/// Whether the process is gone (or only a zombie waiting for its parent).
bool gone(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t end = stat.rfind(')');
    return stat.empty() || end == std::string::npos || stat.substr(end + 2, 1) == "Z";
}

/// Every process below `root`, the deepest last.
std::vector<pid_t> descendants(pid_t root) {
    std::vector<pid_t> all;
    std::vector<pid_t> next = children_of(root);
    while (!next.empty()) {
        std::vector<pid_t> below;
        for (pid_t pid : next) {
            all.push_back(pid);
            for (pid_t child : children_of(pid)) below.push_back(child);
        }
        next = std::move(below);
    }
    return all;
}

/// The FET MENU's entries, top to bottom.
constexpr const char* fet_entries[] = {"LOOK UP BY PART NUMBER", "LOOK UP BY CHARACTERISTICS", "INSTRUCTIONS",
                                       "MANUFACTURING CAPABILITIES", "FEATURED NEW PRODUCTS"};

/// The entry the FET MENU's list marker stands on; -1 when there is none.
int marked_entry(const PtyProgram& p) {
    for (int row = 1; row <= 25; ++row) {
        const std::string text = p.row_text(row);
        if (text.find("--->") == std::string::npos) continue;
        for (int entry = 0; entry < 5; ++entry)
            if (text.find(fet_entries[entry]) != std::string::npos) return entry;
    }
    return -1;
}

/// One way to start the session from the shell.
struct Start {
    const char* name;
    const char* command;        // typed into the shell
    bool through_launcher;      // starts at the title picture, else at the FET MENU
};

/// This build installed once into a temporary prefix, for the launcher.
class JobControl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new test_support::TempDir;
        installed_ = test_support::run_command({DATALITH_CMAKE_COMMAND, "--install", DATALITH_BUILD_DIR,
                                                "--prefix", prefix_->path().string()})
                         .status == 0;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(installed_);
        ASSERT_TRUE(disk.programs_built());
        fs::create_directories(home.path() / "run");
        fs::permissions(home.path() / "run", fs::perms::owner_all);
    }

    [[nodiscard]] static fs::path launcher() { return prefix_->path() / "bin/datalith"; }
    [[nodiscard]] fs::path runtime() const { return home.path() / "run"; }

    /// An interactive bash with job control in the diskette copy, the
    /// launcher on its PATH.
    std::unique_ptr<PtyProgram> start_shell() {
        test_support::PtyOptions options = disk.options();
        options.args = {"--norc", "--noprofile", "-i"};
        options.env = {{"PS1", std::string(prompt) + " "},
                       {"HISTFILE", "/dev/null"},
                       {"HOME", home.path().string()},
                       {"XDG_DATA_HOME", ""},
                       {"XDG_RUNTIME_DIR", runtime().string()},
                       {"PATH", launcher().parent_path().string() + ":/usr/bin:/bin"}};
        auto shell = std::make_unique<PtyProgram>("/bin/bash", options);
        EXPECT_TRUE(shell->wait_for_text(prompt)) << shell->screen_text();
        return shell;
    }

    /// Starts the session and waits for its FET MENU.
    static ::testing::AssertionResult start_session(PtyProgram& shell, const Start& start) {
        shell.type(std::string(start.command) + "\r");
        if (start.through_launcher) {
            if (!shell.wait_for_text(main_menu, 30s))
                return ::testing::AssertionFailure() << "no MAIN MENU\n" << shell.screen_text();
            shell.settle();
            shell.type(keys::enter);
        }
        if (auto shown = e2e_flows::shows(shell, e2e_flows::fet_menu); !shown) return shown;
        shell.settle();
        return ::testing::AssertionSuccess();
    }

    /// Waits until the shell shows its prompt on the normal screen with the
    /// job reported stopped; then clears the screen for the next round.
    static ::testing::AssertionResult stopped(PtyProgram& shell) {
        const bool back = shell.wait_until(
            [&] { return !shell.alternate_screen() && shell.screen_contains("Stopped"); }, 10s);
        if (!back) return ::testing::AssertionFailure() << "the shell did not get the terminal back\n"
                                                        << shell.screen_text();
        shell.settle();
        // The cursor is visible and the shell's line editing works.
        if (!shell.cursor().visible) return ::testing::AssertionFailure() << "the cursor stays hidden";
        shell.type("clear\r");
        if (!shell.wait_until(
                [&] { return !shell.screen_contains("Stopped") && shell.screen_contains(prompt); }))
            return ::testing::AssertionFailure() << "the shell does not answer\n" << shell.screen_text();
        return ::testing::AssertionSuccess();
    }

    /// Waits until the session has ended and the shell shows its prompt.
    static bool back_at_prompt(PtyProgram& shell) {
        return shell.wait_until([&] { return !shell.alternate_screen() && shell.screen_contains(prompt); });
    }

    /// From the FET MENU through the MAIN MENU out of the session, until the
    /// shell shows its prompt.
    static ::testing::AssertionResult leaves_to_prompt(PtyProgram& shell) {
        shell.type(keys::escape);
        if (!e2e_flows::shows(shell, main_menu))
            return ::testing::AssertionFailure() << "no MAIN MENU\n" << shell.screen_text();
        shell.settle();
        shell.type(keys::escape);
        if (!back_at_prompt(shell)) return ::testing::AssertionFailure() << "no prompt\n" << shell.screen_text();
        return ::testing::AssertionSuccess();
    }

    /// Waits until the session shows the FET MENU again and stays in the
    /// foreground: it still answers a key a while later.
    static ::testing::AssertionResult resumed_on_fet_menu(PtyProgram& shell) {
        if (!shell.wait_until(
                [&] { return shell.alternate_screen() && shell.screen_contains(e2e_flows::fet_menu); }))
            return ::testing::AssertionFailure() << "no redraw on resume\n" << shell.screen_text();
        shell.settle(500ms);
        if (!shell.alternate_screen() || shell.screen_contains("Stopped"))
            return ::testing::AssertionFailure() << "stopped again at once\n" << shell.screen_text();
        // The keyboard is live: the list marker goes on to the next entry.
        const int entry = marked_entry(shell);
        if (entry < 0) return ::testing::AssertionFailure() << "no list marker\n" << shell.screen_text();
        const int next = (entry + 1) % 5;
        shell.type(keys::space);
        if (!shell.wait_until([&] { return marked_entry(shell) == next; }, 10s))
            return ::testing::AssertionFailure() << "the keyboard is dead\n" << shell.screen_text();
        shell.settle();
        return ::testing::AssertionSuccess();
    }

    /// The launcher (or the wrapper, or the guide) and everything below it.
    [[nodiscard]] std::vector<pid_t> session_processes(PtyProgram& shell) const {
        return descendants(shell.pid());
    }

    test_support::DisketteCopy disk{std::initializer_list<std::string_view>{"fet_guide", "menu"}};
    test_support::TempDir home;

    static test_support::TempDir* prefix_;
    static bool installed_;
};

test_support::TempDir* JobControl::prefix_ = nullptr;
bool JobControl::installed_ = false;

const Start starts[] = {
    {"launcher", "datalith", true},
    {"launcher under a wrapper shell", "sh -c 'datalith; echo WRAPPER-END'", true},
    {"guide directly", "./fet_guide", false},
};

TEST_F(JobControl, CtrlZTwiceThenBackgroundAndForegroundThenAHandOver) {
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        auto shell = start_shell();
        shell->type("stty -g > stty-before\r");
        ASSERT_TRUE(shell->wait_until([&] { return fs::exists(disk.path() / "stty-before"); }));
        ASSERT_TRUE(start_session(*shell, start));

        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("Ctrl-Z and fg, round " + std::to_string(round));
            shell->type(keys::ctrl_z);
            ASSERT_TRUE(stopped(*shell));
            shell->type("fg\r");
            ASSERT_TRUE(resumed_on_fet_menu(*shell));
        }
        {
            SCOPED_TRACE("Ctrl-Z, bg, fg");
            shell->type(keys::ctrl_z);
            ASSERT_TRUE(stopped(*shell));
            // In the background the session stops again as soon as it
            // wants the terminal, and waits for fg (`set -b`: the shell
            // reports it at once, not at the next prompt).
            shell->type("set -b; bg\r");
            ASSERT_TRUE(stopped(*shell));
            shell->type("fg\r");
            ASSERT_TRUE(resumed_on_fet_menu(*shell));
        }
        {
            SCOPED_TRACE("a hand-over after the stops, and a stop in the next program");
            shell->type(keys::escape);
            ASSERT_TRUE(e2e_flows::shows(*shell, main_menu));
            shell->settle();
            shell->type(keys::ctrl_z);
            ASSERT_TRUE(stopped(*shell));
            shell->type("fg\r");
            ASSERT_TRUE(shell->wait_until(
                [&] { return shell->alternate_screen() && shell->screen_contains(main_menu); }))
                << shell->screen_text();
            shell->settle(500ms);
            shell->type(keys::enter);
            ASSERT_TRUE(resumed_on_fet_menu(*shell));
        }
        ASSERT_TRUE(leaves_to_prompt(*shell));
        shell->type("stty -g > stty-after; exit\r");
        EXPECT_EQ(shell->wait_exit(), 0);
        EXPECT_EQ(disk.dir.read("stty-after"), disk.dir.read("stty-before"));
        fs::remove(disk.path() / "stty-before");
        fs::remove(disk.path() / "stty-after");
    }
}

TEST_F(JobControl, AStopAndAContinueFromOutsideActAsCtrlZAndFg) {
    // Stopped from outside: the launcher alone, the program alone, or the
    // whole job. The shell must see the job stopped, and fg (or a continue
    // from outside, then fg) must bring it back.
    enum class Target { launcher, program, job };
    struct Case {
        const char* name;
        Target target;
        bool continued_from_outside;
    };
    const Case cases[] = {
        {"the launcher", Target::launcher, false},
        {"the program", Target::program, false},
        {"the job", Target::job, true},
        {"the program, continued from outside", Target::program, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shell = start_shell();
        ASSERT_TRUE(start_session(*shell, starts[0]));
        const std::vector<pid_t> processes = session_processes(*shell);
        ASSERT_EQ(processes.size(), 2U) << "the launcher and its program";
        const pid_t launcher_pid = processes[0];
        const pid_t program_pid = processes[1];
        switch (c.target) {
            case Target::launcher: ::kill(launcher_pid, SIGSTOP); break;
            case Target::program: ::kill(program_pid, SIGSTOP); break;
            case Target::job: ::kill(-::getpgid(launcher_pid), SIGSTOP); break;
        }
        ASSERT_TRUE(shell->wait_until([&] { return shell->screen_contains("Stopped"); }, 10s))
            << "the shell did not get the terminal back\n"
            << shell->screen_text();
        shell->settle();
        if (c.continued_from_outside) {
            ::kill(c.target == Target::job ? -::getpgid(launcher_pid) : program_pid, SIGCONT);
            shell->settle(500ms);
        }
        shell->type("fg\r");
        ASSERT_TRUE(resumed_on_fet_menu(*shell));
        ASSERT_TRUE(leaves_to_prompt(*shell));
        shell->type("exit\r");
        EXPECT_EQ(shell->wait_exit(), 0);
        for (pid_t pid : processes) EXPECT_TRUE(gone(pid)) << pid;
    }
}

TEST_F(JobControl, AStoppedSessionThatIsEndedLeavesNothingBehind) {
    // SIGTERM from the shell's kill (which continues a stopped job after
    // it), SIGTERM and SIGCONT from outside to the launcher alone, and the
    // terminal closed under the shell (SIGHUP and SIGCONT to the stopped job).
    enum class Ending { shell_kill, outside_term, hangup };
    struct Case {
        const char* name;
        Ending ending;
    };
    const Case cases[] = {
        {"kill %1", Ending::shell_kill},
        {"SIGTERM and SIGCONT to the launcher", Ending::outside_term},
        {"the terminal closed", Ending::hangup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shell = start_shell();
        ASSERT_TRUE(start_session(*shell, starts[0]));
        const std::vector<pid_t> processes = session_processes(*shell);
        ASSERT_EQ(processes.size(), 2U) << "the launcher and its program";
        shell->type(keys::ctrl_z);
        ASSERT_TRUE(stopped(*shell));
        switch (c.ending) {
            case Ending::shell_kill:
                shell->type("kill %1\r");
                break;
            case Ending::outside_term:
                ::kill(processes[0], SIGTERM);
                ::kill(processes[0], SIGCONT);
                break;
            case Ending::hangup:
                shell->close_terminal();
                break;
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        for (pid_t pid : processes) {
            while (!gone(pid) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(20ms);
            EXPECT_TRUE(gone(pid)) << "process " << pid << " is left";
        }
        if (c.ending == Ending::shell_kill) {
            shell->type("jobs; echo LIST''ED\r");
            EXPECT_TRUE(shell->wait_for_text("LISTED")) << shell->screen_text();
            // The launcher ends with the program's status, 128 + SIGTERM.
            EXPECT_TRUE(shell->screen_contains("Exit 143")) << shell->screen_text();
        }
        if (c.ending != Ending::hangup) {
            shell->type("exit\r");
            EXPECT_TRUE(shell->wait_exit().has_value());
        } else {
            EXPECT_TRUE(shell->wait_exit().has_value());
        }
        // The launcher removed its session directory.
        EXPECT_TRUE(fs::is_empty(runtime())) << test_support::names_in(runtime()).size();
    }
}

}  // namespace
