// The lock a change of a file is made under: one holder at a time, a
// bounded wait, and always the file that the name stands for.
#include "file_io/file_lock.hpp"

#include <chrono>
#include <future>
#include <optional>
#include <system_error>

#include <gtest/gtest.h>

#include "file_io/atomic_file.hpp"
#include "temp_dir.hpp"

namespace {

using namespace std::chrono_literals;
using test_support::TempDir;

TEST(FileLock, OneHolderAtATimeAndABoundedWait) {
    TempDir dir;
    dir.write("DATAMP", "1\r\n");
    const auto path = dir.path() / "DATAMP";
    std::optional<file_io::FileLock> first = file_io::FileLock::take(path, 0ms);
    ASSERT_TRUE(first.has_value());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file_io::FileLock::take(path, 200ms).has_value());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    first.reset();
    EXPECT_TRUE(file_io::FileLock::take(path, 0ms).has_value());
}

TEST(FileLock, AWaiterLocksTheFileThatReplacedTheOneItWaitedFor) {
    TempDir dir;
    dir.write("DATAMP", "old");
    const auto path = dir.path() / "DATAMP";
    std::optional<file_io::FileLock> first = file_io::FileLock::take(path, 0ms);
    ASSERT_TRUE(first.has_value());
    auto waiter = std::async(std::launch::async, [&] { return file_io::FileLock::take(path, 5000ms); });
    std::this_thread::sleep_for(100ms);
    // The holder's change: a new file under the name, then the lock let go.
    file_io::write_file_atomically(path, "new");
    first.reset();
    std::optional<file_io::FileLock> second = waiter.get();
    ASSERT_TRUE(second.has_value());
    // The waiter holds the new file's lock, not the old one's.
    EXPECT_FALSE(file_io::FileLock::take(path, 0ms).has_value());
}

TEST(FileLock, AMissingOrIrregularFileCannotBeLocked) {
    TempDir dir;
    EXPECT_THROW((void)file_io::FileLock::take(dir.path() / "missing", 0ms), std::system_error);
    EXPECT_THROW((void)file_io::FileLock::take("/dev/null", 0ms), std::system_error);
}

}  // namespace
