// Runs the DYNAVOLT guide headlessly on fixture files and scripted keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "headless_services.hpp"
#include "temp_dir.hpp"

namespace dynavolt_lookup_test {

// Colour numbers of the colour display.
inline constexpr int blue = 1;
inline constexpr int white = 7;
inline constexpr int light_blue = 9;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;
inline constexpr int blink_white = 31;

class GuideRun {
public:
    /// `colour_flag` is written to config.zvk ("-1" colour, "0" monochrome).
    explicit GuideRun(std::string_view colour_flag = "-1") { dir.write("config.zvk", colour_flag); }

    /// Runs until the key script is used up (nullopt) or the guide hands
    /// over (the program's name). Fatal errors pass through.
    std::optional<std::string> run() {
        try {
            dynavolt_guide::run(console);
        } catch (const test_support::ScriptExhausted&) {
            return std::nullopt;
        } catch (const test_support::HandedOver& handed_over) {
            return handed_over.name;
        }
    }

    /// The message of the fatal error that ends the run, or "" without one.
    std::string fatal_message() {
        try {
            run();
        } catch (const console::FatalError& error) {
            return error.message();
        }
        return "";
    }

    /// Types a part number at the prompt reached from the DYNAVOLT MENU.
    void look_up(std::string_view typed) {
        services.press_enter();
        services.type_line(typed);
    }

    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }

    test_support::TempDir dir;
    test_support::HeadlessServices services{dir.path()};
    console::Console console{services, "dynavolt_guide"};
};

}  // namespace dynavolt_lookup_test
