// The console session: presenting the screen before every wait or service,
// the key wait, keys and fatal errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console.hpp"
#include "headless_services.hpp"
#include "temp_dir.hpp"

using console::Key;

namespace {

class ConsoleSession : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::HeadlessServices services{dir.path()};
    console::Console console{services, "fet_guide"};
};

}  // namespace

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
        services.type("kk");  // each operation runs twice
        services.record_frames = true;
        services.frames.clear();
        console.screen().print(operation.name);
        operation.run(console);
        ASSERT_EQ(services.frames.size(), 1U) << operation.name;
        EXPECT_EQ(services.frames.back().version(), console.screen().version()) << operation.name;
        // Nothing changed since: no second presentation.
        operation.run(console);
        EXPECT_EQ(services.frames.size(), 1U) << operation.name;
    }
}

TEST_F(ConsoleSession, HandOverPresentsTheScreenFirst) {
    console.screen().print("bye");
    EXPECT_THROW(console.run_program("Menu"), test_support::HandedOver);
    EXPECT_EQ(services.presentations(), 1);
}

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
