// Ways through the guides on a real terminal over the shipped diskette, for
// the tests that need a guide standing on a certain kind of screen.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "diskette_copy.hpp"
#include "pty_harness.hpp"

namespace e2e_flows {

namespace keys = test_support::keys;

inline constexpr const char* fet_menu = "F E T   M E N U";
inline constexpr const char* dynavolt_menu = "D Y N A V O L T   M E N U";
inline constexpr const char* part_number_request =
    "Please type in the specific part number you wish to examine";
inline constexpr const char* fet_table_end = "Type any key to return to FET menu.";

/// Waits for `text` on the screen; fails with what the screen shows instead.
inline ::testing::AssertionResult shows(test_support::PtyProgram& p, std::string_view text) {
    if (p.wait_for_text(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << text << "\"\n" << p.screen_text();
}

/// From the FET MENU to the part-number request (the prompt, nothing typed).
inline ::testing::AssertionResult fet_to_prompt(test_support::PtyProgram& p) {
    if (auto shown = shows(p, fet_menu); !shown) return shown;
    p.settle();
    p.type(keys::enter);
    if (auto shown = shows(p, part_number_request); !shown) return shown;
    return ::testing::AssertionSuccess();
}

/// From the FET MENU to the ordered table of an amplifier query.
inline ::testing::AssertionResult fet_to_result_table(test_support::PtyProgram& p) {
    if (auto shown = shows(p, fet_menu); !shown) return shown;
    p.type(keys::space);
    if (!p.wait_until([&] { return p.row_text(15).find("--->") != std::string::npos; })) {
        return ::testing::AssertionFailure() << "marker did not move\n" << p.screen_text();
    }
    p.type(keys::enter);
    if (auto shown = shows(p, "fits your needs."); !shown) return shown;
    p.type(keys::enter);  // AMPLIFIER
    if (auto shown = shows(p, "importance to your application."); !shown) return shown;
    if (auto moved = test_support::space_to(p, 15, 25); !moved) return moved;
    if (auto moved = test_support::space_to(p, 16, 25); !moved) return moved;
    p.type(keys::enter);  // Gain
    if (auto shown = shows(p, "What is the UPPER limit for Gain in micro mhos?"); !shown) return shown;
    p.type("\r2000\r");
    if (auto shown = shows(p, "Choose the parameter of SECOND importance to your application."); !shown)
        return shown;
    if (auto moved = test_support::space_to(p, 15, 25); !moved) return moved;
    p.type(keys::enter);  // Noise
    if (auto shown = shows(p, "What is the UPPER limit for Noise in nanovolts/Hz?"); !shown) return shown;
    p.type("\r\r");
    if (auto shown = shows(p, "At prompt, please enter package code  (number)"); !shown) return shown;
    p.type("7\r");
    if (auto shown = shows(p, fet_table_end); !shown) return shown;
    p.settle();
    return ::testing::AssertionSuccess();
}

/// From the DYNAVOLT MENU through a look-up by part number and a search
/// by characteristics, back to the DYNAVOLT MENU.
inline ::testing::AssertionResult dynavolt_session(test_support::PtyProgram& p, const std::string& part) {
    if (auto shown = shows(p, dynavolt_menu); !shown) return shown;
    p.settle();
    p.type(keys::enter);
    if (auto shown = shows(p, part_number_request); !shown) return shown;
    p.type(part + "\r");
    if (auto shown = shows(p, "Type any key to return to DYNAVOLT menu."); !shown) return shown;
    p.type(keys::space);
    if (auto shown = shows(p, dynavolt_menu); !shown) return shown;
    if (auto moved = test_support::space_to(p, 15, 18); !moved) return moved;
    p.type(keys::enter);
    if (auto shown = shows(p, "Choose the technology which BEST fits your needs."); !shown) return shown;
    if (auto moved = test_support::space_to(p, 15, 18); !moved) return moved;
    if (auto moved = test_support::space_to(p, 16, 18); !moved) return moved;
    p.type(keys::enter);
    if (auto shown = shows(p, "Choose the parameter of HIGHEST importance."); !shown) return shown;
    p.type(keys::enter);
    if (auto shown = shows(p, "What is the UPPER limit for BVDSS in Volts?"); !shown) return shown;
    p.type("\r\r");
    if (auto shown = shows(p, "Choose the parameter of SECOND importance."); !shown) return shown;
    p.type(keys::enter);
    if (auto shown = shows(p, "What is the UPPER limit for PD (max) in Watts?"); !shown) return shown;
    p.type("\r\r");
    if (auto shown = shows(p, "Type any key to return to DYNAVOLT menu."); !shown) return shown;
    p.type("q");
    if (auto shown = shows(p, "Choose the technology which BEST fits your needs."); !shown) return shown;
    p.settle();
    p.type(keys::escape);
    if (auto shown = shows(p, dynavolt_menu); !shown) return shown;
    p.settle();
    return ::testing::AssertionSuccess();
}

}  // namespace e2e_flows
