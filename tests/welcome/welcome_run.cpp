/*
 * Turns the exception that ends a welcome run into an Outcome, and makes and compares picture
 * bytes. Tests store a picture_file result in the directory before run(), then pass the video
 * memory, which outlives the run, to memory_holds.
 */
#include "welcome_run.hpp"

#include "welcome/welcome.hpp"

namespace welcome_test {

WelcomeRun::WelcomeRun() {
    services.on_clock_read = [](console::TimeOfDay& time) { advance(time, 10); };
}

Outcome WelcomeRun::run() {
    try {
        welcome::run(console);
    } catch (const test_support::HandedOver& handed) {
        return {handed.name, ""};
    } catch (const console::FatalError& error) {
        return {"", error.message()};
    }
}

std::string picture_file(std::string_view image, std::uint16_t length, std::uint16_t segment,
                         std::uint16_t offset, std::uint8_t mark) {
    std::string file;
    file.push_back(static_cast<char>(mark));
    // Low byte first: length 20000 (0x4E20) becomes 20 4E. It isn't checked against the image, so
    // a header can claim more bytes than follow.
    for (std::uint16_t word : {segment, offset, length}) {
        file.push_back(static_cast<char>(word & 0xFF));
        file.push_back(static_cast<char>(word >> 8));
    }
    file += image;
    return file;
}

std::string pattern(std::size_t count) {
    std::string bytes(count, '\0');
    // Byte 0 is 3, its top two bits clear, so setting the corner pixel shows as 0xC3.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    return bytes;
}

::testing::AssertionResult memory_holds(std::span<const std::uint8_t> memory, std::string_view expected) {
    if (memory.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << "memory of " << memory.size() << " bytes, expected " << expected.size();
    }
    for (std::size_t i = 0; i < memory.size(); ++i) {
        // Plain char may be signed, which would make bytes from 0x80 up compare unequal.
        auto want = static_cast<std::uint8_t>(expected[i]);
        if (memory[i] != want) {
            return ::testing::AssertionFailure()
                   << "byte " << i << " is " << int(memory[i]) << ", expected " << int(want);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace welcome_test
