// The console session: presenting the screen before every wait or service,
// the key wait, keys and fatal errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "console.hpp"
#include "console/memory_file.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

using console::Key;

namespace {

// Runs console::Console on backends held in memory and checks what reaches them, and in which
// order. Tests draw on the screen model, call a console operation and then look at the
// presentations counted or the frames recorded by MemoryPc; keys go the other way, queued on the
// backend and taken out through the console's waits. ConsoleSession covers the default key style
// and ModernConsole the modern one, with print keys and timed notices. Between them, FilesOnly
// shows how the console behaves when its backend fills a single role.
class ConsoleSession : public ::testing::Test {
protected:
    // The order of these members matters: services is built on dir's path and console on services,
    // and destruction runs the other way, so the console never outlives its backend.
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "fet_guide"};
};

}  // namespace

// sync() shows a frame when the visible screen has changed since the last one, while present()
// shows it regardless. The count therefore runs 1, 1, 2, 2, 3: first frame, no change, printed
// text, a colour that affects later text, and the forced frame.
TEST_F(ConsoleSession, SyncPresentsOnlyAfterAChange) {
    console.sync();
    EXPECT_EQ(services.presentations(), 1);  // the first frame
    console.sync();
    EXPECT_EQ(services.presentations(), 1);
    console.screen().print("x");
    console.sync();
    EXPECT_EQ(services.presentations(), 2);
    console.screen().set_colour(14, 1);  // not visible by itself
    console.sync();
    EXPECT_EQ(services.presentations(), 2);
    console.present();
    EXPECT_EQ(services.presentations(), 3);
}

TEST_F(ConsoleSession, EveryWaitAndServicePresentsFirst) {
    dir.write("DATA", "1\r\n");
    struct Operation {
        const char* name;
        std::function<void(console::Console&)> run;
    };
    // An operation added to the console that waits or calls a service belongs in this table, or
    // its presenting first goes unchecked.
    const Operation operations[] = {
        {"poll_key", [](console::Console& c) { (void)c.poll_key(); }},
        {"wait_key", [](console::Console& c) { (void)c.wait_key(); }},
        {"key_wait", [](console::Console& c) { (void)c.key_wait(); }},
        {"open_input", [](console::Console& c) { (void)c.open_input("DATA"); }},
        {"replace_file",
         [](console::Console& c) {
             const std::uint8_t bytes[] = {'-', '1', '\r', '\n'};
             c.replace_file("config.zvk", bytes);
         }},
        {"time_of_day", [](console::Console& c) { (void)c.time_of_day(); }},
        {"set_time_of_day",
         [](console::Console& c) {
             c.set_time_of_day({1, 2, 3, 0});
         }},
    };
    for (const Operation& operation : operations) {
        // wait_key and key_wait take a key on each run and would otherwise have nothing to return.
        services.type("kk");  // each operation runs twice
        services.record_frames = true;
        // Clearing the frames makes the count below belong to this operation alone, and the print
        // that follows makes one presentation due.
        services.frames.clear();
        console.screen().print(operation.name);
        operation.run(console);
        // This has to be an ASSERT, since back() on an empty vector is undefined.
        ASSERT_EQ(services.frames.size(), 1U) << operation.name;
        // Equal versions show that the frame holds the text just printed and not an earlier state
        // of the screen.
        EXPECT_EQ(services.frames.back().version(), console.screen().version()) << operation.name;
        // Nothing changed since: no second presentation.
        operation.run(console);
        EXPECT_EQ(services.frames.size(), 1U) << operation.name;
    }
}

TEST_F(ConsoleSession, HandOverPresentsTheScreenFirst) {
    console.screen().print("bye");
    // The test backend ends a hand-over with an exception, so control comes back here and the one
    // presentation can still be counted.
    EXPECT_THROW(console.run_program("Menu"), test_support::HandedOver);
    EXPECT_EQ(services.presentations(), 1);
}

// type_ahead puts in keys that are waiting already, type those that arrive once someone waits. So
// key_wait throws away a, b, c and F1 and returns the down arrow. The z has not arrived yet, which
// is why poll_key finds nothing; the q put in afterwards is there at once and comes out before z.
TEST_F(ConsoleSession, KeyWaitDiscardsKeysAlreadyWaiting) {
    services.type_ahead("abc");
    services.type_ahead(Key::extended(console::scan_code::f1));
    services.type(Key::extended(console::scan_code::down));
    services.type("z");
    EXPECT_EQ(console.key_wait(), Key::extended(console::scan_code::down));
    EXPECT_EQ(console.poll_key(), std::nullopt);
    services.type_ahead("q");
    EXPECT_EQ(console.poll_key(), Key::normal('q'));
    EXPECT_EQ(console.wait_key(), Key::normal('z'));
}

TEST_F(ConsoleSession, EveryReadOfAnOpenedFilePresentsWhatWasWrittenFirst) {
    dir.write("DATA", "abcdef");
    std::unique_ptr<console::InputFile> file = console.open_input("DATA");
    // Recording starts after open_input, which presents by itself, so the frames counted below
    // come from the reads.
    services.record_frames = true;
    char byte = 0;
    console.screen().print("reading");
    // The file handed out by the console is tied to its screen: a read first presents what was
    // printed since the last frame. Reading byte by byte gives a first read with something to show
    // and a second one without.
    ASSERT_EQ(file->read({&byte, 1}), 1U);
    ASSERT_EQ(services.frames.size(), 1U);
    EXPECT_EQ(services.frames.back().version(), console.screen().version());
    ASSERT_EQ(file->read({&byte, 1}), 1U);
    EXPECT_EQ(services.frames.size(), 1U);  // nothing new to show
    // The second byte shows that the read position moves on as usual through the presenting file.
    EXPECT_EQ(byte, 'b');
    EXPECT_EQ(file->name(), "DATA");
}

namespace {

/// A backend of one role: files, as a batch run needs them. It implements
/// nothing else, and the console still builds on it.
class FilesOnly final : public console::Files {
public:
    // Any name opens the same three bytes, so tests need no file on disk.
    std::unique_ptr<console::InputFile> open_input(std::string_view name) override {
        return std::make_unique<console::MemoryFile>(std::string(name), "1\r\n");
    }
    // A later call overwrites the record, so a test sees the last file written, as name, colon and
    // bytes.
    void replace_file(std::string_view name, std::span<const std::uint8_t> bytes) override {
        written = std::string(name) + ":" + std::string(bytes.begin(), bytes.end());
    }
    std::string written;
};

}  // namespace

TEST(ConsoleRoles, ABackendOfOneRoleRunsWhatUsesOnlyThatRole) {
    FilesOnly files;
    console::Console console(files, "batch");
    // Drawing and presenting need no display: the screen stays in the model.
    console.screen().print("Searching...");
    console.sync();
    console.present();
    std::unique_ptr<console::InputFile> file = console.open_input("DATA");
    std::array<char, 8> buffer{};
    // The buffer has room for eight bytes but the file holds 1, carriage return and line feed, so
    // a short count is a normal result and not an error.
    EXPECT_EQ(file->read(buffer), 3U);
    const std::uint8_t bytes[] = {'o', 'k'};
    console.replace_file("OUT", bytes);
    EXPECT_EQ(files.written, "OUT:ok");
    // Asking for the mode works without a graphics role, whereas setting it is refused, as the
    // next test shows.
    EXPECT_EQ(console.video_mode(), console::VideoMode::text);
    EXPECT_EQ(console.screen().row_trimmed(1), "Searching...");
}

// A role left out is found when it is used, not when the console is built. The logic_error must
// name both the role and the console, here batch, so that the message alone tells which backend
// lacks what.
TEST(ConsoleRoles, UsingARoleTheBackendLeftOutIsAnErrorNamingIt) {
    struct Use {
        const char* role;
        std::function<void(console::Console&)> run;
    };
    const Use uses[] = {
        {"keyboard", [](console::Console& c) { (void)c.poll_key(); }},
        {"keyboard", [](console::Console& c) { (void)c.wait_key(); }},
        {"keyboard", [](console::Console& c) { (void)c.key_wait(); }},
        {"hand-over", [](console::Console& c) { c.run_program("menu"); }},
        {"clock", [](console::Console& c) { (void)c.time_of_day(); }},
        {"clock", [](console::Console& c) { c.set_time_of_day({}); }},
        {"graphics", [](console::Console& c) { c.set_video_mode(console::VideoMode::graphics); }},
        {"graphics", [](console::Console& c) { (void)c.video_memory(); }},
        {"equipment", [](console::Console& c) { (void)c.equipment_byte(); }},
    };
    FilesOnly files;
    // All uses share one console, so a refused call must leave it fit for the next.
    console::Console console(files, "batch");
    for (const Use& use : uses) {
        try {
            use.run(console);
            // ADD_FAILURE lets the loop go on, so one missing error does not hide the rest of the
            // table.
            ADD_FAILURE() << use.role << ": no error";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(use.role), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("batch"), std::string::npos) << error.what();
        }
    }
}

TEST(ConsoleRoles, RolesComeFromSeparateObjects) {
    // A backend may serve its roles from different objects.
    FilesOnly files;
    test_support::TempDir dir;
    test_support::MemoryPc keys(dir.path());
    keys.type("x");
    // Platform holds a pointer for each role and does not own the objects behind them. They are
    // declared before the console here and so outlive it.
    console::Platform platform;
    platform.files = &files;
    platform.keyboard = &keys;
    console::Console console(platform, "split");
    EXPECT_EQ(console.wait_key(), Key::normal('x'));
    EXPECT_NE(console.open_input("DATA"), nullptr);
    // MemoryPc could show frames as well, but the console uses a role only if its pointer is set.
    // Waiting for a key on a backend without a display must therefore pass without a presentation.
    EXPECT_EQ(keys.presentations(), 0);  // its display was not given to the console
}

// A normal key gives one character and an extended key two: a zero character, then the scan code,
// 72 for the up arrow. The length tells the two kinds apart, so the text must not be handled as a
// zero-terminated string.
TEST(Keys, TextAsTheReplyHoldsIt) {
    EXPECT_EQ(Key::normal(13).text(), "\r");
    EXPECT_EQ(Key::normal(' ').text(), " ");
    const std::string extended = Key::extended(console::scan_code::up).text();
    ASSERT_EQ(extended.size(), 2U);
    EXPECT_EQ(extended[0], '\0');
    EXPECT_EQ(static_cast<std::uint8_t>(extended[1]), 72);
    EXPECT_TRUE(Key::extended(80).is_extended());
    EXPECT_FALSE(Key::normal('a').is_extended());
}

// what() joins message and place with one space. With an empty place the space is dropped too, so
// the bare message has no trailing blank.
TEST(Fatal, MessageAndPlace) {
    try {
        console::fatal(console::message::input_past_end, "in fet_guide reading DATSWT, record 12");
        FAIL() << "fatal returned";
    } catch (const console::FatalError& error) {
        EXPECT_EQ(error.message(), "Input past end");
        EXPECT_EQ(error.place(), "in fet_guide reading DATSWT, record 12");
        EXPECT_STREQ(error.what(), "Input past end in fet_guide reading DATSWT, record 12");
    }
    const console::FatalError bare(console::message::disk_not_ready, "");
    EXPECT_STREQ(bare.what(), "Disk not Ready");
}

namespace {

/// The modern key style on headless roles whose clock moves a tenth of a
/// second with every reading, and whose files may refuse new ones.
class ModernConsole : public ::testing::Test {
protected:
    class Services : public test_support::MemoryPc {
    public:
        using MemoryPc::MemoryPc;
        std::string refusal;  ///< non-empty: creating a file fails with it
        // The three results steer the console's print key: created ends the attempt, exists sends
        // it on to the next number, and failed carries the reason shown in the notice.
        console::NewFileResult create_new_file(std::string_view name,
                                               std::span<const std::uint8_t> bytes) override {
            // Refusing before the path is looked at keeps the directory unchanged, so a test can
            // check that no file appeared.
            if (!refusal.empty()) return {console::NewFileResult::Status::failed, refusal};
            const std::filesystem::path path = directory() / std::string(name);
            if (std::filesystem::exists(path)) return {console::NewFileResult::Status::exists, {}};
            // Binary mode writes the bytes exactly as the console passed them, with no change to
            // line ends.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            return {console::NewFileResult::Status::created, {}};
        }
    };

    ModernConsole() {
        // The step counts hundredths of a second: 10 for each reading is the tenth named above, so
        // a notice of two seconds passes after some 20 readings without any real waiting.
        services.clock_step = 10;
        services.record_frames = true;
        console.screen().print("A screen to keep");
    }

    /// The frames whose row 25 began with `text`.
    [[nodiscard]] int frames_with_notice(std::string_view text) const {
        return static_cast<int>(
            std::count_if(services.frames.begin(), services.frames.end(),
                          [&](const console::Screen& s) { return s.row_text(25).starts_with(text); }));
    }

    test_support::TempDir dir;
    Services services{dir.path()};
    console::Console console{services, "fet_guide", console::KeyStyle::modern};
};

}  // namespace

// Unlike the default style, key_wait here returns a and b although they were waiting before it was
// called. The click queued between b and c is skipped by key_wait, while key_wait_or_click returns
// one.
TEST_F(ModernConsole, KeysTypedAheadAreKeptAndClicksOnlyGivenToWhoAsks) {
    services.type_ahead("ab");
    services.type_ahead(Key::click(3, 4));
    services.type("c");
    EXPECT_EQ(console.key_wait(), Key::normal('a'));
    EXPECT_EQ(console.key_wait(), Key::normal('b'));
    EXPECT_EQ(console.key_wait(), Key::normal('c'));  // the click is dropped
    services.type(Key::click(3, 4));
    EXPECT_EQ(console.key_wait_or_click(), Key::click(3, 4));
}

TEST_F(ModernConsole, PrintKeysWriteTheScreenAndTheNoticeGoesAfterTwoSeconds) {
    // A copy, because the console's own screen changes while a notice covers row 25.
    const console::Screen before = console.screen();
    services.type(Key::extended(console::scan_code::f12));
    services.type(Key::normal(console::key_code::ctrl_p));
    services.type("z");
    // One wait_key handles both print keys itself and returns z. The second press finds
    // SCREEN01.TXT taken, gets exists from the backend and goes on to SCREEN02.TXT.
    EXPECT_EQ(console.wait_key(), Key::normal('z'));
    EXPECT_GE(frames_with_notice("Screen written to SCREEN01.TXT"), 1);
    EXPECT_GE(frames_with_notice("Screen written to SCREEN02.TXT"), 1);
    EXPECT_EQ(console.screen().row_text(25), before.row_text(25));
    EXPECT_EQ(console.screen().row_text(1), before.row_text(1));
    // Two seconds: the clock moved at least 20 tenths while the notice stood.
    EXPECT_GE(services.clock.seconds, 4);
    std::ifstream written(dir.path() / "SCREEN01.TXT");
    std::string first;
    std::getline(written, first);
    // Equality with the whole line means that the row was written without padding blanks.
    EXPECT_EQ(first, "A screen to keep");
}

TEST_F(ModernConsole, AFailureToWriteShowsItsReasonAndLosesNothing) {
    services.refusal = "Read-only file system";
    const console::Screen before = console.screen();
    services.type(Key::extended(console::scan_code::f12));
    services.type("z");
    // A failed write is not fatal: the reason stands in row 25 for a while, the row gets its old
    // text back, and the wait goes on to the next key.
    EXPECT_EQ(console.wait_key(), Key::normal('z'));
    EXPECT_GE(frames_with_notice("Screen not written: Read-only file system"), 1);
    EXPECT_EQ(console.screen().row_text(25), before.row_text(25));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SCREEN01.TXT"));
}

TEST_F(ModernConsole, AKeyDuringTheNoticeEndsItAndIsKept) {
    services.type(Key::extended(console::scan_code::f12));
    services.type_ahead("q");  // already waiting when the notice shows
    EXPECT_EQ(console.wait_key(), Key::normal('q'));
    // A notice that runs its full time moves the clock on by at least two seconds, so a smaller
    // value rules that out.
    EXPECT_LT(services.clock.seconds, 2);
}

// The ConsoleSession fixture names no key style, so this also fixes the default: F12 and Ctrl-P
// reach the caller as ordinary keys and no screen file is made.
TEST_F(ConsoleSession, FaithfulStylePassesThePrintKeysOn) {
    services.type(Key::extended(console::scan_code::f12));
    services.type(Key::normal(console::key_code::ctrl_p));
    EXPECT_EQ(console.wait_key(), Key::extended(console::scan_code::f12));
    EXPECT_EQ(console.wait_key(), Key::normal(console::key_code::ctrl_p));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SCREEN01.TXT"));
}
