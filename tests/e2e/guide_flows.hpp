// Ways through the guides on a real terminal over the shipped diskette, for
// the tests that need a guide standing on a certain kind of screen.
#pragma once

#include <gtest/gtest.h>

#include "diskette_copy.hpp"
#include "pty_harness.hpp"

namespace e2e_flows {

namespace keys = test_support::keys;

inline constexpr const char* fet_menu = "F E T   M E N U";
inline constexpr const char* dynavolt_menu = "D Y N A V O L T   M E N U";
inline constexpr const char* part_number_request =
    "Please type in the specific part number you wish to examine";
inline constexpr const char* fet_table_end = "Type any key to return to FET menu.";

/// From the FET MENU to the part-number request (the prompt, nothing typed).
inline ::testing::AssertionResult fet_to_prompt(test_support::PtyProgram& p) {
    if (!p.wait_for_text(fet_menu))
        return ::testing::AssertionFailure() << "no FET MENU\n" << p.screen_text();
    p.settle();
    p.type(keys::enter);
    if (!p.wait_for_text(part_number_request)) {
        return ::testing::AssertionFailure() << "no part-number request\n" << p.screen_text();
    }
    return ::testing::AssertionSuccess();
}

/// From the FET MENU to the ordered table of an amplifier query.
inline ::testing::AssertionResult fet_to_result_table(test_support::PtyProgram& p) {
    if (!p.wait_for_text(fet_menu))
        return ::testing::AssertionFailure() << "no FET MENU\n" << p.screen_text();
    p.type(keys::space);
    if (!p.wait_until([&] { return p.row_text(15).find("--->") != std::string::npos; })) {
        return ::testing::AssertionFailure() << "marker did not move\n" << p.screen_text();
    }
    p.type(keys::enter);
    if (!p.wait_for_text("fits your needs.")) return ::testing::AssertionFailure() << p.screen_text();
    p.type(keys::enter);  // AMPLIFIER
    if (!p.wait_for_text("importance to your application."))
        return ::testing::AssertionFailure() << p.screen_text();
    if (auto moved = test_support::space_to(p, 15, 25); !moved) return moved;
    if (auto moved = test_support::space_to(p, 16, 25); !moved) return moved;
    p.type(keys::enter);  // Gain
    if (!p.wait_for_text("What is the UPPER limit for Gain in micro mhos?")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type("\r2000\r");
    if (!p.wait_for_text("Choose the parameter of SECOND importance to your application.")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    if (auto moved = test_support::space_to(p, 15, 25); !moved) return moved;
    p.type(keys::enter);  // Noise
    if (!p.wait_for_text("What is the UPPER limit for Noise in nanovolts/Hz?")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type("\r\r");
    if (!p.wait_for_text("At prompt, please enter package code  (number)")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type("7\r");
    if (!p.wait_for_text(fet_table_end)) return ::testing::AssertionFailure() << p.screen_text();
    p.settle();
    return ::testing::AssertionSuccess();
}

/// From the DYNAVOLT MENU through a look-up by part number and a search
/// by characteristics, back to the DYNAVOLT MENU.
inline ::testing::AssertionResult dynavolt_session(test_support::PtyProgram& p, const std::string& part) {
    if (!p.wait_for_text(dynavolt_menu))
        return ::testing::AssertionFailure() << "no DYNAVOLT MENU\n" << p.screen_text();
    p.settle();
    p.type(keys::enter);
    if (!p.wait_for_text(part_number_request)) return ::testing::AssertionFailure() << p.screen_text();
    p.type(part + "\r");
    if (!p.wait_for_text("Type any key to return to DYNAVOLT menu.")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type(keys::space);
    if (!p.wait_for_text(dynavolt_menu)) return ::testing::AssertionFailure() << p.screen_text();
    if (auto moved = test_support::space_to(p, 15, 18); !moved) return moved;
    p.type(keys::enter);
    if (!p.wait_for_text("Choose the technology which BEST fits your needs.")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    if (auto moved = test_support::space_to(p, 15, 18); !moved) return moved;
    if (auto moved = test_support::space_to(p, 16, 18); !moved) return moved;
    p.type(keys::enter);
    if (!p.wait_for_text("Choose the parameter of HIGHEST importance.")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type(keys::enter);
    if (!p.wait_for_text("What is the UPPER limit for BVDSS in Volts?")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type("\r\r");
    if (!p.wait_for_text("Choose the parameter of SECOND importance.")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type(keys::enter);
    if (!p.wait_for_text("What is the UPPER limit for PD (max) in Watts?")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type("\r\r");
    if (!p.wait_for_text("Type any key to return to DYNAVOLT menu.")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.type("q");
    if (!p.wait_for_text("Choose the technology which BEST fits your needs.")) {
        return ::testing::AssertionFailure() << p.screen_text();
    }
    p.settle();
    p.type(keys::escape);
    if (!p.wait_for_text(dynavolt_menu)) return ::testing::AssertionFailure() << p.screen_text();
    p.settle();
    return ::testing::AssertionSuccess();
}

}  // namespace e2e_flows
