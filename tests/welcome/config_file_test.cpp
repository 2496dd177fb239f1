// Writing config.zvk: the old file is replaced as a whole or not at all, and
// the system's errors end the program with the DOS messages.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "welcome_run.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::in_child;
using welcome_test::WelcomeRun;

const std::string monochrome_config = "\x20\x30\x20\x0D\x0A\x1A";
const std::string old_config = "-1 \r\n\x1A and more than a config file ever holds\r\n";

/// The names in `dir`, sorted, but for `ignored`.
std::string file_names(const fs::path& dir, std::string_view ignored = "") {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename() != ignored) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "" : " ") + name;
    return list;
}

TEST(ConfigFile, ReplacesAnExistingFileCompletely) {
    // An old file under the name in another case is the one replaced, so
    // that the guides never find two spellings of the name.
    for (const char* existing : {"config.zvk", "CONFIG.ZVK"}) {
        SCOPED_TRACE(existing);
        WelcomeRun w;
        w.services.equipment = 0x30;
        w.dir.write(existing, old_config);
        EXPECT_EQ(w.run().handed_over_to, "menu");
        EXPECT_EQ(w.dir.read(existing), monochrome_config);
        EXPECT_EQ(file_names(w.dir.path()), existing);
    }
}

/// Makes writing into `dir` fail; "" when done, else why it cannot be done here.
using Provocation = std::string (*)(const fs::path& dir);

std::string without_write_permission(const fs::path& dir) {
    if (::chmod(dir.c_str(), 0555) != 0) return std::string("chmod: ") + std::strerror(errno);
    // The superuser writes anyway; an ordinary user does not.
    return test_support::become_ordinary_user();
}

std::string private_mounts() {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("mounts not private: ") + std::strerror(errno);
    }
    return "";
}

std::string on_read_only_file_system(const fs::path& dir) {
    if (auto why = private_mounts(); !why.empty()) return why;
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return std::string("no read-only bind mount: ") + std::strerror(errno);
    }
    return "";
}

std::string on_full_disk(const fs::path& dir) {
    if (auto why = private_mounts(); !why.empty()) return why;
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k") != 0) {
        return std::string("no small file system: ") + std::strerror(errno);
    }
    // The new file system hides the old file: write it again, then fill the disk.
    std::FILE* old = std::fopen((dir / "config.zvk").c_str(), "wb");
    if (old == nullptr) return "cannot write the old file";
    std::fwrite(old_config.data(), 1, old_config.size(), old);
    std::fclose(old);
    int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    return "";
}

rlimit open_files_limit{};

std::string with_all_files_open(const fs::path&) {
    ::getrlimit(RLIMIT_NOFILE, &open_files_limit);
    rlimit limit = open_files_limit;
    limit.rlim_cur = 32;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("setrlimit: ") + std::strerror(errno);
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    return "";
}

/// Gives the files back so that the test can read what is left.
void open_files_again() {
    ::setrlimit(RLIMIT_NOFILE, &open_files_limit);
}

std::string with_file_size_limit(const fs::path&) {
    // The limit cuts the write short after three bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 3;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit: ") + std::strerror(errno);
    return "";
}

struct FailureCase {
    const char* what;
    Provocation provoke;
    const char* message;
    void (*undo)() = nullptr;  ///< before the outcome is read back
};

class ConfigFileFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ConfigFileFailure, EndsWithItsMessageAndKeepsTheOldFile) {
    const FailureCase& c = GetParam();
    WelcomeRun w;
    w.services.equipment = 0x30;
    w.dir.write("config.zvk", old_config);
    std::string report = in_child([&]() -> std::string {
        // Two runs first, elsewhere, one of them failing: under
        // UndefinedBehaviorSanitizer the first check of a virtual call on a
        // type needs a pipe, which a process that has used up its file
        // descriptors cannot make. So the checks are made while they can
        // be, and the provoked run meets them in the sanitizer's cache.
        for (bool failing : {false, true}) {
            WelcomeRun warm_up;
            warm_up.services.equipment = 0x30;
            if (failing) fs::remove_all(warm_up.dir.path());
            (void)warm_up.run();
        }
        if (std::string why = c.provoke(w.dir.path()); !why.empty()) return "skip: " + why;
        welcome_test::Outcome outcome = w.run();
        if (c.undo != nullptr) c.undo();
        std::string names = file_names(w.dir.path(), "filler");
        return outcome.fatal_message + "|" + outcome.handed_over_to + "|" + w.dir.read("config.zvk") + "|" +
               names;
    });
    fs::permissions(w.dir.path(), fs::perms::owner_all);
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, std::string(c.message) + "||" + old_config + "|config.zvk");
}

INSTANTIATE_TEST_SUITE_P(
    Welcome, ConfigFileFailure,
    ::testing::Values(FailureCase{"no_write_permission", without_write_permission, "Disk Write Protect"},
                      FailureCase{"read_only_file_system", on_read_only_file_system, "Disk Write Protect"},
                      FailureCase{"full_disk", on_full_disk, "Too many files"},
                      FailureCase{"too_many_open_files", with_all_files_open, "Too many files",
                                  open_files_again},
                      FailureCase{"write_cut_short", with_file_size_limit, "Disk Media Error"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

}  // namespace
