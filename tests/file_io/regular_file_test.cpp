// Opening files for reading only when they are regular files, without ever
// blocking on a FIFO or a device.
#include "file_io/regular_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

/// Ends the test binary if a call blocks: a FIFO without a writer would.
struct Watchdog {
    // SIGALRM is not handled here, and its default action ends the process after ten seconds.
    Watchdog() { ::alarm(10); }
    // Cancels the pending alarm, which would otherwise kill a later test in the same process.
    ~Watchdog() { ::alarm(0); }
};

TEST(RegularFile, OnlyRegularFilesOpenAndNothingBlocks) {
    // Declared first and so destroyed last: the alarm also covers the removal of the directory.
    Watchdog watchdog;
    TempDir dir;
    dir.write("plain", "data");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() / "zero");
    fs::create_symlink("/dev/null", dir.path() / "null");
    fs::create_symlink(dir.path() / "plain", dir.path() / "link");
    fs::create_directory(dir.path() / "sub");
    struct Case {
        const char* name;
        bool opens;
        // False means something other than a regular file stands there. A missing file therefore
        // has opens false but regular true, and its error tells the reason.
        bool regular;
    };
    const Case cases[] = {
        {"plain", true, true},  {"link", true, true},  {"fifo", false, false},   {"zero", false, false},
        {"null", false, false}, {"sub", false, false}, {"missing", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file_io::OpenedFile file = file_io::open_regular_file(dir.path() / c.name);
        EXPECT_EQ(file.fd >= 0, c.opens);
        EXPECT_EQ(file.regular, c.regular);
        // The caller owns the descriptor and has to close it.
        if (file.fd >= 0) ::close(file.fd);
    }
    EXPECT_EQ(file_io::open_regular_file(dir.path() / "missing").error, ENOENT);
}

TEST(RegularFile, ReadingStopsAtTheLimit) {
    TempDir dir;
    dir.write("small", std::string(4096, 'a'));
    // One byte over the limit gives no result at all rather than the first 4096 bytes, while a
    // file of exactly 4096 is returned whole.
    dir.write("large", std::string(4097, 'a'));
    fs::create_symlink("/dev/zero", dir.path() / "zero");
    EXPECT_EQ(file_io::read_regular_file(dir.path() / "small", 4096), std::string(4096, 'a'));
    EXPECT_FALSE(file_io::read_regular_file(dir.path() / "large", 4096));
    EXPECT_FALSE(file_io::read_regular_file(dir.path() / "zero", 4096));
    EXPECT_FALSE(file_io::read_regular_file(dir.path() / "missing", 4096));
}

}  // namespace
