// Writing files atomically: whole or not at all, never through a link, the
// old file intact on failure, nothing left behind.
#include "file_io/atomic_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::names_in;
using test_support::TempDir;

// lstat reports on the entry itself, not on what a link points to, so S_ISREG on this result tells
// a replaced link from one still standing. A failed call is recorded with its path and the test
// goes on with the zeroed struct.
mode_t mode_of(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

mode_t umask_now() {
    // The mask can only be read by setting it, so it goes to 0 for a moment and is put back by the
    // next call. The mask belongs to the whole process: a file made by another thread in between
    // would be created without it.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNothingElse) {
    TempDir dir;
    file_io::write_file_atomically(dir.path() / "out", "first");
    file_io::write_file_atomically(dir.path() / "out", std::string(200000, 'x'));
    EXPECT_EQ(dir.read("out"), std::string(200000, 'x'));
    // Writing nothing over 200000 bytes must leave an empty file, with no tail of the longer text
    // and no refusal of empty contents.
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
    // The planted neighbour must still be there as a link, so the write neither replaced it nor
    // cleared it away.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "out.new"));
}

// The expected modes are the old ones cut down to read and write bits: 04755 & 0666 is 0644, and
// 03666 & 0666 is 0666. Only a regular file passes its bits on; a link at the target counts like
// no file at all.
TEST(AtomicFile, TakesOnlyThePermissionBitsOfTheRegularFileItReplaces) {
    struct Case {
        const char* what;
        mode_t existing;  // 0: no file
        bool through_link;
        // The default depends on the environment the test runs in, so it is worked out in the
        // loop: a umask of 022 would give 0644.
        mode_t expected;  // 0: 0666 less the umask
    };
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
            // In the link case the old file lives under another name and the target becomes a link
            // to it; otherwise the old file is the target.
            fs::path file = c.through_link ? dir.path() / "elsewhere" : target;
            dir.write(file.filename().string(), "old");
            // The mode is set after the file is made, because the umask would trim bits given at
            // creation.
            ASSERT_EQ(::chmod(file.c_str(), c.existing), 0);
            if (c.through_link) fs::create_symlink(file, target);
        }
        file_io::write_file_atomically(target, "new");
        mode_t expected = c.expected != 0 ? c.expected : (0666 & ~umask_now());
        // 07777 drops the file type but keeps the set-id and sticky bits, so a wrongly inherited
        // special bit fails the comparison.
        EXPECT_EQ(mode_of(target) & 07777, expected);
        EXPECT_TRUE(S_ISREG(mode_of(target)));
        if (c.through_link) {
            // The file behind the link keeps its full old mode, which shows that no mode change
            // went through the link.
            EXPECT_EQ(mode_of(dir.path() / "elsewhere") & 07777, c.existing);
        }
    }
}

TEST(AtomicFile, RemovesOnlyStaleTemporaryFilesOfItsOwnPattern) {
    TempDir dir;
    // Both names have the full pattern: a point, the target's name, a point, then six letters or
    // digits. They are only moments old when the write begins, so being recent does not protect
    // them.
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
            // The link leads to an existing kept file, so the last check can also show that
            // nothing happened to the file behind it.
            fs::create_symlink(dir.path() / "config.zvk.abcdef", dir.path() / name);
        } else {
            dir.write(name, "other");
        }
    }
    file_io::write_file_atomically(dir.path() / "config.zvk", "new");
    std::vector<std::string> expected = kept;
    expected.push_back("config.zvk");
    // The vectors compare position by position, so the added target name has to be sorted in among
    // the others.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir.path()), expected);
    EXPECT_EQ(dir.read("config.zvk.abcdef"), "other");
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    dir.write("out", "old");
    {
        // The writer fails half way: the stream buffer is dropped uncommitted.
        file_io::AtomicFileBuffer buffer(dir.path() / "out");
        std::ostream stream(&buffer);
        stream << std::string(100000, 'y');
        // Flushing hands the text to the buffer but commits nothing; only finish() does that. The
        // block then ends, destroying the stream before the buffer it points to, and the checks
        // run after the buffer has cleaned up.
        stream.flush();
    }
    EXPECT_EQ(dir.read("out"), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out"});

    // The rename cannot happen: a directory stands under the target's name.
    fs::create_directory(dir.path() / "taken");
    dir.write("taken/inside", "x");
    EXPECT_THROW(file_io::write_file_atomically(dir.path() / "taken", "new"), std::system_error);
    // The added parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"out", "taken"}));

    // No directory to write into.
    EXPECT_THROW(file_io::write_file_atomically(dir.path() / "missing" / "out", "new"), std::system_error);
}

TEST(AtomicFile, TheStreamBufferWritesWhatTheStreamGets) {
    TempDir dir;
    file_io::AtomicFileBuffer buffer(dir.path() / "out");
    std::ostream stream(&buffer);
    std::string expected;
    // The pieces are tiny but add up to 128890 bytes, so text is gathered from many small writes
    // and must come out in order.
    for (int i = 0; i < 20000; ++i) {
        stream << i << ',';
        stream.put('\n');
        expected += std::to_string(i) + ",\n";
    }
    // The stream is not flushed first, so finish() itself has to write out what is still held. The
    // buffer object is alive during the checks below, so the temporary name must be gone by now,
    // not just after destruction.
    buffer.finish();
    EXPECT_EQ(dir.read("out"), expected);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"out"});
}

}  // namespace
