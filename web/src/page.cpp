/*
 * Carries screens, keys and files between the C++ program and the page's script, flattening them
 * into plain numbers and byte arrays in module memory. The program shares the browser's thread, so
 * the page runs only while the program is suspended in await_key, rest or stopped. Each of these
 * resets last_rest_ms on return, and rest_if_due measures from it. start comes first: it hands
 * over the colour and character tables and sets that clock going.
 */
#include "web/page.hpp"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/code_page.hpp"
#include "console/palette.hpp"

// The page's script (web/page/page.js) defines datalithPage; these are the
// only places where the module calls it.

EM_JS(void, js_start,
      (const std::uint8_t* text_palette, const std::uint8_t* graphics_palette,
       const std::uint32_t* characters),
      {
          datalithPage.start(HEAPU8.slice(text_palette, text_palette + 48),
                             HEAPU8.slice(graphics_palette, graphics_palette + 12),
                             HEAPU32.slice(characters >> 2, (characters >> 2) + 256));
      });

// The pointer is a byte address but HEAPU32 counts 4-byte words, hence the shift by 2. The 2000
// must equal the size of the cell array in show_text. subarray is a view, not a copy, so the next
// frame overwrites what it shows.
EM_JS(void, js_show_text,
      (const std::uint32_t* cells, int cursor_row, int cursor_column, int cursor_visible, int cursor_block,
       int border),
      {
          datalithPage.showText(HEAPU32.subarray(cells >> 2, (cells >> 2) + 2000), cursor_row, cursor_column,
                                cursor_visible != 0, cursor_block != 0, border);
      });

EM_JS(void, js_show_graphics, (const std::uint8_t* pixels),
      { datalithPage.showGraphics(HEAPU8.subarray(pixels, pixels + 320 * 200)); });

EM_JS(int, js_take_key, (), { return datalithPage.takeKey(); });

EM_JS(int, js_modern_keys, (), { return datalithPage.modernKeys() ? 1 : 0; });

// Suspends the C++ stack until the promise settles; the browser runs meanwhile.
EM_ASYNC_JS(void, js_await_key, (), { await datalithPage.keyArrival(); });

EM_JS(void, js_drop_keys, (), { datalithPage.dropKeys(); });

// The name comes with its length because a string_view need not end in a zero. slice copies the
// bytes, so the page's array outlives the caller's buffer.
EM_JS(void, js_store_file, (const char* name, int name_length, const std::uint8_t* bytes, int length),
      { datalithPage.storeFile(UTF8ToString(name, name_length), HEAPU8.slice(bytes, bytes + length)); });

EM_ASYNC_JS(void, js_stopped, (const char* report, int length, int error),
            { await datalithPage.stopped(UTF8ToString(report, length), error != 0); });

namespace web::page {
namespace {

// The flags lie above the 24 value bits and below the sign bit, leaving negative words free to
// mean "no key".
constexpr int extended_flag = 1 << 24;
constexpr int click_flag = 1 << 25;
/// The longest the program keeps the browser's thread between two rests.
constexpr double longest_hold_ms = 12.0;

double last_rest_ms = 0.0;

// One byte per field, lowest first: character 0x41, foreground 7, background 1, blinking gives
// 0x01010741.
std::uint32_t cell_word(const console::Cell& cell) {
    return static_cast<std::uint32_t>(cell.ch) | static_cast<std::uint32_t>(cell.fg) << 8 |
           static_cast<std::uint32_t>(cell.bg) << 16 | static_cast<std::uint32_t>(cell.blink ? 1 : 0) << 24;
}

}  // namespace

void start() {
    std::array<std::uint8_t, 48> text_palette{};
    for (int i = 0; i < 16; ++i) {
        console::Rgb c = console::vga_colour(i);
        text_palette[3 * i] = c.r;
        text_palette[3 * i + 1] = c.g;
        text_palette[3 * i + 2] = c.b;
    }
    std::array<std::uint8_t, 12> graphics_palette{};
    for (int i = 0; i < 4; ++i) {
        console::Rgb c = console::video::palette_colour(i);
        graphics_palette[3 * i] = c.r;
        graphics_palette[3 * i + 1] = c.g;
        graphics_palette[3 * i + 2] = c.b;
    }
    std::array<std::uint32_t, 256> characters{};
    for (int code = 0; code < 256; ++code) {
        characters[static_cast<std::size_t>(code)] =
            console::cp437_to_unicode(static_cast<std::uint8_t>(code));
    }
    // The script slices copies out of these arrays, so they may be locals.
    js_start(text_palette.data(), graphics_palette.data(), characters.data());
    last_rest_ms = emscripten_get_now();
}

void show_text(const console::Screen& screen) {
    static std::array<std::uint32_t, console::screen_rows * console::screen_columns> cells{};
    for (int row = 1; row <= console::screen_rows; ++row) {
        for (int column = 1; column <= console::screen_columns; ++column) {
            // Screen cells count from 1, the array from 0: with 80 columns, row 2, column 1 lands
            // at index 80.
            cells[static_cast<std::size_t>((row - 1) * console::screen_columns + column - 1)] =
                cell_word(screen.cell(row, column));
        }
    }
    js_show_text(cells.data(), screen.cursor_row(), screen.cursor_column(), screen.cursor_visible() ? 1 : 0,
                 screen.cursor_shape() == console::CursorShape::block ? 1 : 0, screen.border());
}

void show_graphics(console::ConstVideoMemory memory) {
    static std::array<std::uint8_t, static_cast<std::size_t>(console::video::width * console::video::height)>
        pixels{};
    for (int y = 0; y < console::video::height; ++y) {
        for (int x = 0; x < console::video::width; ++x) {
            pixels[static_cast<std::size_t>(y * console::video::width + x)] =
                static_cast<std::uint8_t>(console::video::pixel(memory, x, y));
        }
    }
    js_show_graphics(pixels.data());
}

bool take_key(PageKey& key) {
    const int word = js_take_key();
    if (word < 0) return false;
    key.extended = (word & extended_flag) != 0;
    key.click = (word & click_flag) != 0;
    // Keeps the low 24 bits: 0x0100003B is extended key 0x3B, and 0x02000A05 a click whose value
    // 0x0A05 to_key splits into 10 and 5.
    key.value = static_cast<std::uint32_t>(word & (extended_flag - 1));
    return true;
}

bool modern_keys() {
    return js_modern_keys() != 0;
}

void await_key() {
    js_await_key();
    last_rest_ms = emscripten_get_now();
}

void drop_keys() {
    js_drop_keys();
}

void rest(int milliseconds) {
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    // Read after the sleep, so the browser's own time does not count against the program's next
    // hold.
    last_rest_ms = emscripten_get_now();
}

void rest_if_due() {
    // Cheap enough for tight loops: under 12 ms since the last rest it returns at once, otherwise
    // a zero-length sleep yields to the browser.
    if (emscripten_get_now() - last_rest_ms >= longest_hold_ms) rest(0);
}

void store_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    js_store_file(name.data(), static_cast<int>(name.size()), bytes.data(), static_cast<int>(bytes.size()));
}

// Returns only once the page's promise settles; main then starts the first program again.
void stopped(std::string_view report, bool error) {
    js_stopped(report.data(), static_cast<int>(report.size()), error ? 1 : 0);
    last_rest_ms = emscripten_get_now();
}

}  // namespace web::page
