// Runs the welcome program headlessly and tells how it ended.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

namespace welcome_test {

/// How a run ended: the program it handed over to, or a fatal error's message.
struct Outcome {
    std::string handed_over_to;
    std::string fatal_message;
};

/// A directory, headless services on it and a console for the program.
/// The clock moves on by a tenth of a second at every reading unless a test
/// sets its own `on_clock_read`.
struct WelcomeRun {
    WelcomeRun();

    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "welcome"};

    Outcome run();
};

/// The bytes of a picture file: header with the given length, segment and
/// offset, then `image`.
std::string picture_file(std::string_view image, std::uint16_t length, std::uint16_t segment = 0xB800,
                         std::uint16_t offset = 0, std::uint8_t mark = 0xFD);

/// `count` bytes of a recognisable pattern.
std::string pattern(std::size_t count);

/// Compares the video memory with the bytes expected in it: a success, or
/// the first byte that differs.
::testing::AssertionResult memory_holds(std::span<const std::uint8_t> memory, std::string_view expected);

using test_support::advance;

}  // namespace welcome_test
