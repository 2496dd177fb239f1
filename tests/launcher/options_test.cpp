// The launcher's command line: every option, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "launcher/options.hpp"

namespace {

using launcher::Action;

// The views point into the strings of `args`, which must therefore outlive the result; both tests
// pass entries of tables that live until the test ends.
std::vector<std::string_view> words(const std::vector<std::string>& args) {
    return {args.begin(), args.end()};
}

TEST(LauncherOptions, ReadsEveryOption) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string diskette;
        bool modern_keys;
    };
    // An empty diskette stands for an option that was not given, since the check below turns a
    // missing value into "". The value may follow as its own word or after an equals sign, and
    // repeating `--help` is accepted.
    const std::vector<Case> cases = {
        {{}, Action::run, "", false},
        {{"--diskette", "old/pc"}, Action::run, "old/pc", false},
        {{"--diskette=/mnt/a"}, Action::run, "/mnt/a", false},
        {{"--modern-keys", "--diskette", "d"}, Action::run, "d", true},
        {{"--reset"}, Action::reset, "", false},
        {{"--help"}, Action::help, "", false},
        {{"-h"}, Action::help, "", false},
        {{"--version"}, Action::version, "", false},
        {{"--help", "--help"}, Action::help, "", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = words(c.args);
        launcher::Options options = launcher::parse_options(args);
        std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(options.action, c.action) << line;
        EXPECT_EQ(options.diskette.value_or("").string(), c.diskette) << line;
        EXPECT_EQ(options.modern_keys, c.modern_keys) << line;
    }
}

TEST(LauncherOptions, RefusesWhatItDoesNotKnow) {
    // Covers unknown options, a bare word, a missing or empty value, a repeated `--diskette` and
    // actions that exclude each other. `--reset` is refused together with a diskette although each
    // is valid alone.
    const std::vector<std::vector<std::string>> refused = {
        {"--colour"},
        {"-x"},
        {"DIR"},
        {"--diskette"},
        {"--diskette="},
        {"--diskette", "a", "--diskette", "b"},
        {"--reset", "--diskette", "d"},
        {"--help", "--version"},
        {"--reset", "--help"},
    };
    for (const auto& args : refused) {
        std::vector<std::string_view> line = words(args);
        // The result is cast away because the exception is all that counts here.
        EXPECT_THROW((void)launcher::parse_options(line), launcher::UsageError)
            << ::testing::PrintToString(args);
    }
}

}  // namespace
