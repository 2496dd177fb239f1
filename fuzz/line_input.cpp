// Line input over any keys: the questions of the programs (text, number,
// the raw edited line) read lines until the keys are used up; the screen
// stays a valid screen throughout.
#include <cstdint>
#include <string>

#include "console.hpp"
#include "fuzz_input.hpp"
#include "fuzzed_keys.hpp"
#include "memory_pc.hpp"
#include "screen_valid.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    test_support::MemoryPc pc;
    pc.clock_step = 1;  // a program waiting for the clock gets there
    console::Console console(pc, "fuzz");
    pc.on_present = [](const console::Screen& screen) { fuzz::require_valid_screen(screen); };
    const int kind = in.below(3);
    const std::string prompt(in.piece(90));
    // Where the question stands: anywhere on the screen, as the programs place them.
    console.screen().locate(1 + in.below(console::screen_rows), 1 + in.below(console::screen_columns));
    fuzz::type_fuzzed_keys(pc, in.rest());
    try {
        for (;;) {
            switch (kind) {
                case 0:
                    (void)console::input_text(console, prompt);
                    break;
                case 1:
                    (void)console::input_number(console, prompt);
                    break;
                default:
                    (void)console::edit_line(console, prompt);
                    break;
            }
            fuzz::require_valid_screen(console.screen());
        }
    } catch (const test_support::ScriptExhausted&) {
    }
    fuzz::require_valid_screen(console.screen());
    return 0;
}
