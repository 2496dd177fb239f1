// The key decoder over any bytes from the terminal, with timeouts between
// pieces: never more keys than bytes, nothing pending after a timeout, and
// Ctrl-C after a timeout is the break key whatever came before (no state,
// an unclosed paste included, swallows it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fuzz_input.hpp"
#include "terminal/key_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    terminal::KeyDecoder decoder;
    std::size_t bytes = 0;
    std::size_t keys = 0;
    while (!in.empty()) {
        // A piece of bytes arriving together, then maybe a pause.
        const std::uint8_t control = in.byte();
        for (std::uint8_t b : in.take(control & 0x3F)) {
            decoder.add(b);
            ++bytes;
        }
        if (control & 0x80) {
            decoder.timeout();
            if (decoder.pending()) {
                std::fprintf(stderr, "a sequence still pending after the timeout\n");
                std::abort();
            }
            if (control & 0x40) {
                while (decoder.next()) ++keys;
                decoder.add(0x03);
                ++bytes;
                const std::optional<console::Key> key = decoder.next();
                if (!key || *key != console::Key::normal(0x03) || decoder.pending()) {
                    std::fprintf(stderr, "Ctrl-C after a timeout is not the break key\n");
                    std::abort();
                }
                ++keys;
            }
        }
        while (decoder.next()) ++keys;
    }
    decoder.timeout();
    while (decoder.next()) ++keys;
    if (keys > bytes) {
        std::fprintf(stderr, "%zu keys from %zu bytes\n", keys, bytes);
        std::abort();
    }
    return 0;
}
