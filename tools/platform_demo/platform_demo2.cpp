// The program that platform_demo hands over to. When DEMO_STTY_FILE is set it
// first records `stty -g` of its terminal there, as it found it, so that a
// test can compare the modes it got with the terminal's original ones;
// DEMO_SIGNALS_FILE gets the signals it started with blocked and ignored.
// Shows "SECOND PROGRAM" on green; q ends it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console.hpp"
#include "terminal/program_main.hpp"

extern char** environ;

namespace {

/// Runs a command with its standard output in `file`.
void record(const char* file, std::vector<std::string> args) {
    int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
}

void run(console::Console& console) {
    console::Screen& screen = console.screen();
    screen.set_colour(15, 2, 2);
    screen.set_key_line(false);
    screen.clear();
    screen.show_cursor(false);
    screen.locate(12, 30);
    screen.print("SECOND PROGRAM");
    screen.locate(22, 1);
    screen.print("READY 2");
    for (;;) {
        console::Key key = console.wait_key();
        if (key.code == 'q') return;
    }
}

}  // namespace

int main() {
    if (const char* file = std::getenv("DEMO_STTY_FILE")) record(file, {"stty", "-g"});
    // The blocked and ignored signals it started with (a child keeps them).
    if (const char* file = std::getenv("DEMO_SIGNALS_FILE")) {
        record(file, {"grep", "-E", "^Sig(Blk|Ign):", "/proc/self/status"});
    }
    return terminal::program_main("platform_demo2", [](console::Console& console) { run(console); });
}
