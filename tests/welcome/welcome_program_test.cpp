// The welcome program from greeting to hand-over, driven headlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "screen_check.hpp"
#include "welcome/clock_wait.hpp"
#include "welcome/welcome.hpp"
#include "welcome_run.hpp"

namespace {

using test_support::has_text;
using welcome_test::advance;
using welcome_test::WelcomeRun;

std::string bytes_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

const std::string colour_config = "\x2D\x31\x20\x0D\x0A\x1A";
const std::string monochrome_config = "\x20\x30\x20\x0D\x0A\x1A";

struct AdapterCase {
    std::uint8_t equipment;
    int colour_flag;
};

TEST(WelcomeAdapter, EquipmentByteGivesFlagAndConfigBytes) {
    // Only bits 4 and 5 both set mean monochrome; the other bits do not count.
    const AdapterCase cases[] = {
        {0x30, 0}, {0x3F, 0}, {0xF0, 0}, {0x20, -1}, {0x10, -1}, {0x00, -1}, {0xEF, -1}, {0xDF, -1},
    };
    for (const AdapterCase& c : cases) {
        SCOPED_TRACE("equipment byte " + std::to_string(c.equipment));
        EXPECT_EQ(welcome::colour_flag_from_equipment(c.equipment), c.colour_flag);
        EXPECT_EQ(bytes_of(welcome::config_bytes(c.colour_flag)),
                  c.colour_flag == 0 ? monochrome_config : colour_config);
    }
}

TEST(WelcomeMonochrome, WritesConfigShowsMessagesAndStartsMenuWithoutPicture) {
    WelcomeRun w;
    w.services.equipment = 0x30;
    w.services.clock = {13, 45, 10, 20};
    w.services.on_open = [](std::string_view name) { ADD_FAILURE() << "opened " << name; };

    // No scrn1. in the directory: the monochrome path never needs it.
    auto outcome = w.run();
    EXPECT_EQ(outcome.handed_over_to, "menu");
    EXPECT_EQ(outcome.fatal_message, "");
    EXPECT_EQ(w.dir.read("config.zvk"), monochrome_config);

    const console::Screen& screen = w.console.screen();
    EXPECT_TRUE(has_text(screen, 5, 18, "Welcome to the Korvantel Datalith.", 7, 0));
    EXPECT_TRUE(has_text(screen, 20, 10, "Your monitor adaptor is monochrome.", 7, 0));
    for (int row = 1; row <= console::screen_rows; ++row) {
        if (row != 5 && row != 20) {
            EXPECT_TRUE(test_support::row_is_blank(screen, row));
        }
    }
    EXPECT_EQ(screen.row_trimmed(5).size(), 17u + 34u);
    EXPECT_FALSE(screen.cursor_visible());
    EXPECT_FALSE(screen.key_line());

    // The messages stay in text mode for the menu; the clock is untouched.
    EXPECT_EQ(w.services.video_mode(), console::VideoMode::text);
    EXPECT_EQ(welcome::clock_text(w.services.clock), "13:45:10");
}

TEST(WelcomeColour, ShowsMessagesThenPictureForFourAndAHalfSecondsThenStartsMenu) {
    WelcomeRun w;
    w.services.equipment = 0x20;
    w.services.record_frames = true;
    w.services.clock = {23, 59, 30, 0};
    const std::string image = welcome_test::pattern(console::video_memory_size);
    w.dir.write("SCRN1", welcome_test::picture_file(image, console::video_memory_size));
    // Keys typed while the picture shows are left for the menu.
    w.services.type("abc");

    int reads = 0;
    bool corner_set_early = false;
    w.services.on_clock_read = [&](console::TimeOfDay& time) {
        if (reads == 0) {
            EXPECT_EQ(time.hours + time.minutes + time.seconds + time.hundredths, 0)
                << "clock not set to midnight";
        }
        ++reads;
        if ((w.services.video_memory()[0] >> 6) == 3 && (static_cast<std::uint8_t>(image[0]) >> 6) != 3) {
            corner_set_early = true;
        }
        advance(time, 10);
        if (reads > 10000) throw std::runtime_error("the wait does not end");
    };

    auto outcome = w.run();
    EXPECT_EQ(outcome.handed_over_to, "menu");
    EXPECT_EQ(outcome.fatal_message, "");
    EXPECT_EQ(w.dir.read("config.zvk"), colour_config);

    // 00:00:04.50 is the first reading that rounds to 00:00:05; the clock
    // stays changed after the program ends.
    EXPECT_EQ(reads, 45);
    EXPECT_EQ(w.services.clock.seconds, 4);
    EXPECT_EQ(w.services.clock.hundredths, 50);
    EXPECT_EQ(w.services.clock.hours, 0);
    EXPECT_FALSE(corner_set_early);

    // The picture, and the top-left pixel in colour 3.
    EXPECT_EQ(w.services.video_mode(), console::VideoMode::graphics);
    std::string expected = image;
    expected[0] = static_cast<char>(static_cast<std::uint8_t>(image[0]) | 0xC0);
    EXPECT_TRUE(welcome_test::memory_holds(w.services.video_memory(), expected));

    // The messages were shown before the picture replaced them.
    bool messages_seen =
        std::any_of(w.services.frames.begin(), w.services.frames.end(), [](const auto& frame) {
            return has_text(frame, 20, 10, "Your monitor adaptor is color.") &&
                   has_text(frame, 5, 18, "Welcome to the Korvantel Datalith.");
        });
    EXPECT_TRUE(messages_seen);

    EXPECT_EQ(w.services.keys_left(), 3u);
}

TEST(WelcomeColour, MissingPictureEndsWithFileNotFoundAfterConfigIsWritten) {
    WelcomeRun w;
    w.services.equipment = 0x20;
    auto outcome = w.run();
    EXPECT_EQ(outcome.fatal_message, "File not found");
    EXPECT_EQ(outcome.handed_over_to, "");
    EXPECT_EQ(w.dir.read("config.zvk"), colour_config);
}

struct ClockCase {
    console::TimeOfDay time;
    const char* text;
};

TEST(WelcomeClock, TextRoundsToTheNearestSecond) {
    const ClockCase cases[] = {
        {{0, 0, 0, 0}, "00:00:00"},    {{0, 0, 4, 49}, "00:00:04"},   {{0, 0, 4, 50}, "00:00:05"},
        {{0, 0, 59, 50}, "00:01:00"},  {{0, 59, 59, 99}, "01:00:00"}, {{23, 59, 59, 50}, "00:00:00"},
        {{12, 34, 56, 7}, "12:34:56"}, {{9, 5, 3, 0}, "09:05:03"},
    };
    for (const ClockCase& c : cases) {
        EXPECT_EQ(welcome::clock_text(c.time), c.text)
            << c.time.hours << ":" << c.time.minutes << ":" << c.time.seconds << "." << c.time.hundredths;
    }
}

struct WaitCase {
    int step;                ///< hundredths the clock moves between readings
    console::TimeOfDay end;  ///< the reading that ends the wait
};

TEST(WelcomeClock, TheRestLastsUntilTheReadingShowsTheTimeASecondAtMost) {
    struct Case {
        console::TimeOfDay now;
        const char* until;
        long long milliseconds;
    };
    const Case cases[] = {
        {{0, 0, 4, 0}, "00:00:05", 500},     // 00:00:05 shows from 00:00:04.50 on
        {{0, 0, 4, 49}, "00:00:05", 10},
        {{0, 0, 4, 50}, "00:00:05", 5},      // due now: the shortest rest
        {{0, 0, 0, 0}, "00:00:05", 1000},    // far ahead: a second, then read again
        {{0, 0, 9, 0}, "00:00:05", 5},       // past it
        {{23, 59, 59, 0}, "00:00:05", 5},    // past midnight the other way
        {{12, 59, 59, 80}, "13:00:00", 5},
        {{12, 59, 58, 90}, "13:00:00", 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.until) + " from " + std::to_string(c.now.hours) + ":" +
                     std::to_string(c.now.minutes) + ":" + std::to_string(c.now.seconds) + "." +
                     std::to_string(c.now.hundredths));
        EXPECT_EQ(welcome::time_until(c.now, c.until).count(), c.milliseconds);
    }
}

TEST(WelcomeClock, WaitEndsAtTheFirstReadingOfFiveSecondsOrLater) {
    // A reading that misses 00:00:05 altogether (a slow machine, a stopped
    // process) still ends the wait instead of waiting for the next day.
    const WaitCase cases[] = {
        {1, {0, 0, 4, 50}},
        {70, {0, 0, 4, 90}},
        {220, {0, 0, 6, 60}},
        {1000, {0, 0, 10, 0}},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        WelcomeRun w;
        int reads = 0;
        w.services.on_clock_read = [&](console::TimeOfDay& time) {
            advance(time, c.step);
            if (++reads > 100000) throw std::runtime_error("the wait does not end");
        };
        w.console.set_time_of_day({0, 0, 0, 0});
        welcome::wait_for_clock(w.console, "00:00:05");
        EXPECT_EQ(welcome::clock_text(w.services.clock), welcome::clock_text(c.end));
        EXPECT_EQ(w.services.clock.hundredths, c.end.hundredths);
    }
}

}  // namespace
