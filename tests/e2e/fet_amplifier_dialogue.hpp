// The FET guide's dialogue up to the package prompt of an amplifier query:
// gain from 2000 up first, any noise second. Shared by the end-to-end tests
// that search the amplifiers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "diskette_copy.hpp"
#include "pty_harness.hpp"

namespace test_support {

/// From the FET MENU (as the guide starts) to "At prompt, please enter
/// package code  (number)"; use with ASSERT_NO_FATAL_FAILURE.
inline void enter_amplifier_query_by_gain_and_noise(PtyProgram& p) {
    ASSERT_TRUE(p.wait_for_text("F E T   M E N U")) << p.screen_text();
    p.type(keys::space);
    ASSERT_TRUE(p.wait_until([&] { return p.row_text(15).find("--->") != std::string::npos; }));
    p.type(keys::enter);
    ASSERT_TRUE(p.wait_for_text("fits your needs.")) << p.screen_text();
    p.type(keys::enter);  // AMPLIFIER
    ASSERT_TRUE(p.wait_for_text("importance to your application.")) << p.screen_text();
    ASSERT_TRUE(space_to(p, 15, 25));
    ASSERT_TRUE(space_to(p, 16, 25));
    p.type(keys::enter);  // Gain
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Gain in micro mhos?")) << p.screen_text();
    p.type("\r2000\r");
    ASSERT_TRUE(p.wait_for_text("Choose the parameter of SECOND importance to your application."))
        << p.screen_text();
    ASSERT_TRUE(space_to(p, 15, 25));
    p.type(keys::enter);  // Noise
    ASSERT_TRUE(p.wait_for_text("What is the UPPER limit for Noise in nanovolts/Hz?")) << p.screen_text();
    p.type("\r\r");
    ASSERT_TRUE(p.wait_for_text("At prompt, please enter package code  (number)")) << p.screen_text();
}

}  // namespace test_support
