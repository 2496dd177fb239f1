// A FET guide run on scripted keys over small data files made by the test.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console.hpp"
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/palette.hpp"
#include "headless_services.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

namespace fet_test {

/// Colour numbers of the colour palette, for cell checks.
inline constexpr int black = 0;
inline constexpr int red = 4;
inline constexpr int white = 7;
inline constexpr int light_blue = 9;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;
inline constexpr int blink_white = 31;

class FetRun : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::HeadlessServices services{dir.path()};
    console::Console console{services, "fet_guide"};

    FetRun() {
        dir.write("config.zvk", "-1 \r\n\x1A");
        for (int a = 1; a <= fet_guide::application_count; ++a) {
            dir.write(fet_guide::data_files[static_cast<std::size_t>(a)].name, "0\r\n");
        }
        dir.write("CHECK", "2\r\n\"NOTHING\",\"NOWHERE\"\r\n");
    }

    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }

    /// Runs the guide until the key script runs out (returns "") or it hands
    /// over to another program (returns its name).
    std::string run_guide() {
        try {
            fet_guide::run(console);
        } catch (const test_support::HandedOver& handed_over) {
            return handed_over.name;
        } catch (const test_support::ScriptExhausted&) {
            return "";
        }
        return "returned";
    }

    /// The fatal error's message of a run, or "none".
    std::string fatal_message_of_run() {
        try {
            (void)run_guide();
        } catch (const console::FatalError& error) {
            return error.message();
        }
        return "none";
    }

    /// ENTER on the FET MENU's first item and one typed line at the prompt.
    void look_up(std::string_view typed) {
        services.press_enter();
        services.type_line(typed);
    }

    /// A copy of the screen taken when the program opens `file` for the
    /// `occurrence`-th time.
    void capture_on_open(std::string_view file, console::Screen& into, int occurrence = 1) {
        services.on_open = [this, file = std::string(file), &into, occurrence,
                            seen = 0](std::string_view name) mutable {
            if (name == file && ++seen == occurrence) into = console.screen();
        };
    }
};

}  // namespace fet_test
