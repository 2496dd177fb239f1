// The scrn1. loader over any file: either the picture's bytes land in the
// video memory as they stand in the file, or the load ends with the error
// the file's form calls for.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console.hpp"
#include "fuzz_input.hpp"
#include "memory_pc.hpp"
#include "welcome/title_picture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    constexpr std::size_t pieces[] = {0, 1, 7, 512};
    test_support::MemoryPc pc;
    pc.clock_step = 1;  // a program waiting for the clock gets there
    pc.read_piece = pieces[in.below(4)];
    const std::string bytes(in.rest());
    pc.add_file("scrn1.", bytes);
    console::Console console(pc, "fuzz");
    console.set_video_mode(console::VideoMode::graphics);
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    std::string expected_error;
    std::size_t length = 0;
    if (bytes.empty() || byte(0) != 0xFD) {
        expected_error = console::message::bad_file_mode;
    } else if (bytes.size() < 7) {
        expected_error = console::message::input_past_end;
    } else {
        length = byte(5) | static_cast<std::size_t>(byte(6)) << 8;
        if (bytes.size() - 7 < length) expected_error = console::message::input_past_end;
    }
    std::string error;
    try {
        welcome::load_title_picture(console);
    } catch (const console::FatalError& e) {
        error = e.message();
    }
    if (error != expected_error) {
        std::fprintf(stderr, "error \"%s\", expected \"%s\"\n", error.c_str(), expected_error.c_str());
        std::abort();
    }
    if (error.empty()) {
        const console::VideoMemory memory = console.video_memory();
        const std::size_t shown = std::min(length, memory.size());
        if (!std::equal(memory.begin(), memory.begin() + static_cast<std::ptrdiff_t>(shown),
                        reinterpret_cast<const std::uint8_t*>(bytes.data()) + 7)) {
            std::fprintf(stderr, "the video memory differs from the picture's bytes\n");
            std::abort();
        }
    }
    return 0;
}
