// Where the launcher keeps the working copy and the sessions, from the XDG
// variables and their defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "launcher/places.hpp"
#include "temp_dir.hpp"

namespace {

// Checks which directories the launcher derives from a given set of variables, and in what order.
// The tests do not touch the real environment: each expectation wraps a map in a callable and
// hands that to the function under test. A name absent from the map gives nullopt, and a present
// one gives its value unchanged. The callable keeps its own copy of the map, so it stays valid
// after the argument is gone.
launcher::Environment environment(std::map<std::string, std::string> variables) {
    return [variables](const char* name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

TEST(LauncherPlaces, WorkingCopyFollowsXdgDataHomeElseTheHomeDirectory) {
    EXPECT_EQ(
        launcher::working_copy_directory(environment({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/data"}})),
        "/data/datalith");
    // Unset, empty and relative settings are ignored, as the XDG rules say.
    for (const char* data_home : {"", "relative/dir"}) {
        EXPECT_EQ(launcher::working_copy_directory(
                      environment({{"HOME", "/home/u"}, {"XDG_DATA_HOME", data_home}})),
                  "/home/u/.local/share/datalith")
            << data_home;
    }
    EXPECT_EQ(launcher::working_copy_directory(environment({{"HOME", "/home/u"}})),
              "/home/u/.local/share/datalith");
}

TEST(LauncherPlaces, SessionsGoToTheRuntimeDirectoryElseTheTemporaryOne) {
    test_support::TempDir runtime;
    test_support::TempDir temporary;
    const std::filesystem::path run = runtime.path();
    const std::filesystem::path tmp = temporary.path();
    using Dirs = std::vector<std::filesystem::path>;
    struct Case {
        std::map<std::string, std::string> variables;
        Dirs tried;
    };
    // The second row points at a subdirectory that was not created, and it drops out of the list.
    // Where both variables name one directory it is tried once, and a TMPDIR of /tmp does not put
    // /tmp in the list twice.
    const Case cases[] = {
        {{{"XDG_RUNTIME_DIR", run}, {"TMPDIR", tmp}}, {run, tmp, "/tmp"}},
        {{{"XDG_RUNTIME_DIR", run / "gone"}, {"TMPDIR", tmp}}, {tmp, "/tmp"}},
        {{{"XDG_RUNTIME_DIR", run}, {"TMPDIR", run}}, {run, "/tmp"}},
        {{{"XDG_RUNTIME_DIR", "relative"}}, {"/tmp"}},
        {{{"TMPDIR", "/tmp"}}, {"/tmp"}},
        {{}, {"/tmp"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(launcher::session_base_directories(environment(c.variables)), c.tried)
            << testing::PrintToString(c.variables);
    }
}

}  // namespace
