// Writing files atomically: whole or not at all, never through a link, the
// old file intact on failure, nothing left behind.
#include "file_io/atomic_file.hpp"

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::names_in;
using test_support::TempDir;

// lstat reports on the name itself, so a link shows up as a link and not as the file behind it. A
// failed call is recorded without ending the test, and the caller still gets a mode back.
mode_t mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. It belongs to
// the whole process: a file created by another thread between the two calls would get no mask, so
// call this only while no writer threads run.
mode_t umask_now() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNothingElse) {
    TempDir dir;
    file_io::write_file_atomically(dir.path() / "out", "first");
    // The lengths go from 5 bytes to 200000 and then to 0, so a tail of the old content would
    // show, and empty content must still leave an empty file rather than none.
    file_io::write_file_atomically(dir.path() / "out", std::string(200000, 'x'));
    EXPECT_EQ(dir.read("out"), std::string(200000, 'x'));
    file_io::write_file_atomically(dir.path() / "out", "");
    EXPECT_EQ(dir.read("out"), "");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out"});
}

TEST(AtomicFile, ALinkAtTheTargetOrBesideItIsNeverWrittenThrough) {
    // A link planted under the target's name is replaced, not followed; a
    // link planted under the name a fixed-name writer would use is ignored.
    TempDir dir;
    dir.write("victim", "precious");
    fs::create_symlink(dir.path() / "victim", dir.path() / "out");
    fs::create_symlink(dir.path() / "victim", dir.path() / "out.new");
    file_io::write_file_atomically(dir.path() / "out", "data");
    EXPECT_EQ(dir.read("victim"), "precious");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "out"));
    EXPECT_EQ(dir.read("out"), "data");
    // The planted neighbour must stay a link: neither written through, nor replaced, nor cleared
    // away as a stale temporary file.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "out.new"));
}

TEST(AtomicFile, TakesOnlyThePermissionBitsOfTheRegularFileItReplaces) {
    struct Case {
        const char* what;
        mode_t existing;  // 0: no file
        // When true, the target is a link to a file named "elsewhere", and the existing mode
        // belongs to that file.
        bool through_link;
        mode_t expected;  // 0: 0666 less the umask
    };
    // The expected modes are the old mode cut down to its read and write bits: 04755 & 0666 is
    // 0644, 03666 & 0666 is 0666, and 0640 stays as it is. A link passes nothing on from the file
    // behind it, so that case expects the same mode as a new file.
    const Case cases[] = {
        {"read-only for others", 0640, false, 0640},
        {"set-user-id and execute bits", 04755, false, 0644},
        {"set-group-id and sticky", 03666, false, 0666},
        {"no file", 0, false, 0},
        {"a link to a set-user-id file", 04755, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::path target = dir.path() / "config.zvk";
        if (c.existing != 0) {
            fs::path file = c.through_link ? dir.path() / "elsewhere" : target;
            dir.write(file.filename().string(), "old");
            // chmod sets the mode exactly, since the umask has no say in it.
            ASSERT_EQ(::chmod(file.c_str(), c.existing), 0);
            if (c.through_link) fs::create_symlink(file, target);
        }
        file_io::write_file_atomically(target, "new");
        // With a umask of 022, for example, a new file is expected to have 0666 & ~022, which is
        // 0644.
        mode_t expected = c.expected != 0 ? c.expected : (0666 & ~umask_now());
        // 07777 keeps the set-id and sticky bits in the comparison, so one of them carried over
        // would fail it; only the file type is masked out.
        EXPECT_EQ(mode_of(target) & 07777, expected);
        EXPECT_TRUE(S_ISREG(mode_of(target)));
        if (c.through_link) {
            // The file behind the link keeps even its special bits, as only the link was replaced.
            EXPECT_EQ(mode_of(dir.path() / "elsewhere") & 07777, c.existing);
        }
    }
}

TEST(AtomicFile, RemovesOnlyStaleTemporaryFilesOfItsOwnPattern) {
    TempDir dir;
    // Both names are a point, the target's name, another point and six letters or digits, the form
    // in which an interrupted writer leaves its file. Nobody holds a lock on these two.
    const std::vector<std::string> stale = {".config.zvk.a1B2c3", ".config.zvk.ZZZZZZ"};
    const std::vector<std::string> kept = {
        ".config.zvk.abc",       // not six letters
        ".config.zvk.abcdef.x",  // more behind
        ".other.zvk.abcdef",     // another file's
        "config.zvk.abcdef",     // no leading point
        ".config.zvk.ab-def",    // not letters and digits
        ".config.zvk.linked",    // a link is not ours, whatever its name
    };
    for (const auto& name : stale) dir.write(name, "half");
    for (const auto& name : kept) {
        if (name == ".config.zvk.linked") {
            // "linked" has six letters, so the name fits the pattern and only the file's kind can
            // spare it. It points at a file whose content is checked at the end.
            fs::create_symlink(dir.path() / "config.zvk.abcdef", dir.path() / name);
        } else {
            dir.write(name, "other");
        }
    }
    file_io::write_file_atomically(dir.path() / "config.zvk", "new");
    std::vector<std::string> expected = kept;
    expected.push_back("config.zvk");
    // The lists are compared position by position, so the expected names have to be in sorted
    // order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir.path()), expected);
    EXPECT_EQ(dir.read("config.zvk.abcdef"), "other");
}

TEST(AtomicFile, ALiveWritersTemporaryFileIsNeverRemoved) {
    TempDir dir;
    // A writer still at work when a second one starts and finishes.
    file_io::AtomicFile first(dir.path() / "out.csv");
    first.write("first");
    // The second writer meets the first one's temporary file while that is still in use. Removing
    // it would make the first writer's commit fail.
    file_io::write_file_atomically(dir.path() / "out.csv", "second");
    EXPECT_EQ(dir.read("out.csv"), "second");
    EXPECT_NO_THROW(first.commit());
    // The last commit wins, whichever writer started first.
    EXPECT_EQ(dir.read("out.csv"), "first");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out.csv"});

    // A temporary file whose writer holds its lock stays; once the lock is
    // gone (the writer killed), the next writer removes it.
    dir.write(".out.csv.Kill3d", "half");
    const int held = ::open((dir.path() / ".out.csv.Kill3d").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the opened file, not to the process, so it also stands against a
    // writer that opens the file again within this same test.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    file_io::write_file_atomically(dir.path() / "out.csv", "third");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{".out.csv.Kill3d", "out.csv"}));
    ::close(held);
    file_io::write_file_atomically(dir.path() / "out.csv", "fourth");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out.csv"});
}

// Twelve threads write 40 times each, 480 replacements of one name, each with 1000 copies of the
// thread's own letter from 'a' to 'l'. They also meet each other's temporary files, which must
// neither be removed nor cause an error.
TEST(AtomicFile, ManyWritersOfTheSameFileAtOnceAllSucceed) {
    TempDir dir;
    constexpr int writers = 12;
    constexpr int rounds = 40;
    std::atomic<int> failures{0};
    std::string first_failure;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            for (int r = 0; r < rounds; ++r) {
                try {
                    file_io::write_file_atomically(dir.path() / "CHECK", std::string(1000, char('a' + w)));
                } catch (const std::system_error& e) {
                    // Only the thread that raises the count from 0 writes the text, and it is read
                    // after the joins, so the string needs no lock of its own.
                    if (failures++ == 0) first_failure = e.what();
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0) << first_failure;
    const std::string last = dir.read("CHECK");
    ASSERT_EQ(last.size(), 1000U);
    // A file put together from two writers would hold two different letters.
    EXPECT_EQ(last, std::string(1000, last[0]));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"CHECK"});
}

TEST(AtomicFile, OnlyAMissingFileARegularFileOrALinkIsReplaced) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "directory");
    // Kept in sorted order, because the list is compared with the directory's names at the end.
    std::vector<std::string> names = {"directory", "fifo"};
    // Making a device node takes privileges, so an ordinary user's run tests only the directory
    // and the fifo.
    if (::geteuid() == 0) {
        // What /dev/null is, made here.
        ASSERT_EQ(::mknod((dir.path() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        names.push_back("null");
    }
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const mode_t kind = mode_of(dir.path() / name) & S_IFMT;
        try {
            file_io::write_file_atomically(dir.path() / name, "data");
            ADD_FAILURE() << "replaced";
        } catch (const std::system_error& e) {
            // The text is checked too, so that an error raised for some other reason does not pass
            // for the refusal.
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
        EXPECT_EQ(mode_of(dir.path() / name) & S_IFMT, kind);
    }
    EXPECT_EQ(names_in(dir.path()), names);
}

TEST(AtomicFile, ASetOfFilesIsReplacedWholeOrNotAtAll) {
    TempDir dir;
    dir.write("small", "old small");
    dir.write("large", "old large");
    const std::string large(64 * 1024, 'L');
    // The disk fills up while the second file is written: a limit on file
    // sizes stands for it (EFBIG rather than ENOSPC, in a child process).
    const std::string report = test_support::in_child([&]() -> std::string {
        // By default SIGXFSZ ends the process. Once ignored, the write over the limit fails with
        // EFBIG and can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        // The 9 bytes of "new small" fit under 16 KiB and the 64 KiB of the large file do not, so
        // the failure comes after the first file's content could be written. A set replaced file
        // by file would already have changed "small".
        const rlimit limit{16 * 1024, 16 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        const file_io::FileContent files[] = {{dir.path() / "small", "new small"},
                                              {dir.path() / "large", large}};
        try {
            file_io::write_files_atomically(files);
        } catch (const std::system_error& e) {
            return std::string("refused: ") + e.what();
        }
        return "written";
    });
    // The prefix also tells a refused write from "setrlimit failed" and "written", which would
    // mean that the test's premise did not hold.
    EXPECT_TRUE(report.starts_with("refused: writing")) << report;
    EXPECT_EQ(dir.read("small"), "old small");
    EXPECT_EQ(dir.read("large"), "old large");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"large", "small"}));

    // The limit ended with the child, so the same set now goes through in this process.
    const file_io::FileContent files[] = {{dir.path() / "small", "new small"}, {dir.path() / "large", large}};
    file_io::write_files_atomically(files);
    EXPECT_EQ(dir.read("small"), "new small");
    EXPECT_EQ(dir.read("large"), large);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    dir.write("out", "old");
    {
        // The writer fails half way: the stream buffer is dropped uncommitted.
        file_io::AtomicFileBuffer buffer(dir.path() / "out");
        std::ostream stream(&buffer);
        stream << std::string(100000, 'y');
        // Flushing pushes the bytes out of the stream but does not commit them; only finish()
        // does, and it is not called here. Leaving the block destroys the buffer, which must take
        // its temporary file along.
        stream.flush();
    }
    EXPECT_EQ(dir.read("out"), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out"});

    // The rename cannot happen: a directory stands under the target's name.
    fs::create_directory(dir.path() / "taken");
    dir.write("taken/inside", "x");
    EXPECT_THROW(file_io::write_file_atomically(dir.path() / "taken", "new"), std::system_error);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"out", "taken"}));

    // No directory to write into.
    EXPECT_THROW(file_io::write_file_atomically(dir.path() / "missing" / "out", "new"), std::system_error);
}

TEST(AtomicFile, TheStreamBufferWritesWhatTheStreamGets) {
    TempDir dir;
    file_io::AtomicFileBuffer buffer(dir.path() / "out");
    std::ostream stream(&buffer);
    std::string expected;
    // Formatted output and single characters are mixed, 128890 bytes in all.
    for (int i = 0; i < 20000; ++i) {
        stream << i << ',';
        stream.put('\n');
        expected += std::to_string(i) + ",\n";
    }
    // The stream is not flushed first, so finish() has to write what is still buffered before it
    // puts the file in place.
    buffer.finish();
    EXPECT_EQ(dir.read("out"), expected);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out"});
}

}  // namespace
