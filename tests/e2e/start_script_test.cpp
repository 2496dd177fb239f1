// scripts/start in a checkout of its own whose build steps do nothing and
// whose launcher records where it was started: the screens the launcher
// keeps go to the directory it starts in, which must be the user's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "command_output.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

void write_program(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StartScript, TheLauncherStartsWhereTheUserIsAndNeverInTheCheckout) {
    test_support::TempDir checkout;
    test_support::TempDir home;
    test_support::TempDir elsewhere;
    const fs::path root = checkout.path();
    fs::create_directories(root / "scripts");
    fs::copy_file(fs::path(DATALITH_SOURCE_DIR) / "scripts/start", root / "scripts/start");
    write_program(root / "scripts/packages", "run_packages=(none)\n");
    write_program(root / "scripts/ensure-packages", "#!/bin/sh\nexit 0\n");
    // The build steps: a cmake that does nothing.
    write_program(root / "tools-on-path/cmake", "#!/bin/sh\nexit 0\n");
    const std::string records = home.path().string();
    write_program(root / "run/bin/datalith", "#!/bin/sh\npwd -P > \"" + records + "/started-in\"\n" +
                                                 "printf '%s\\n' \"$@\" > \"" + records + "/arguments\"\n");
    fs::create_directories(root / "docs/inner");

    struct Case {
        const char* name;
        fs::path from;
        fs::path expected;
    };
    const Case cases[] = {
        {"an unrelated directory", elsewhere.path(), elsewhere.path()},
        {"the checkout", root, home.path()},
        {"a directory in the checkout", root / "docs/inner", home.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(home.path() / "started-in");
        const test_support::CommandOutput run = test_support::run_command(
            {"env", "-C", c.from.string(), "HOME=" + home.path().string(),
             "PATH=" + (root / "tools-on-path").string() + ":/usr/bin:/bin", "bash",
             (root / "scripts/start").string()});
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(read_file(home.path() / "started-in"), fs::canonical(c.expected).string() + "\n");
        // Still on the checkout's diskette.
        EXPECT_EQ(read_file(home.path() / "arguments"), "--diskette\n" + (root / "diskette").string() + "\n");
    }
}

}  // namespace
