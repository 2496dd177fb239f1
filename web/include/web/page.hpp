// The calls from the module to the page's script (web/page/page.js) that
// draw, read keys, keep files and show errors. Only the browser backend and
// the module's loop use them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/screen.hpp"
#include "console/video_memory.hpp"

namespace web::page {

/// Hands the page the palettes and the character set it draws with.
void start();

/// Draws the text screen.
void show_text(const console::Screen& screen);
/// Draws the graphics screen.
void show_graphics(console::ConstVideoMemory memory);

/// A key the page has read, if any: a character (as Unicode) or an
/// extended key's scan code.
struct PageKey {
    bool extended = false;
    bool click = false;       ///< a tap or click on a cell (the modern keys only)
    std::uint32_t value = 0;  ///< the character or extended code; for a click, row * 256 + column
};
/// Whether the page was opened with ?keys=modern: the programs then take
/// today's conveniences, as with DATALITH_KEYS=modern on the terminal.
[[nodiscard]] bool modern_keys();
[[nodiscard]] bool take_key(PageKey& key);
/// Suspends the program until the page reads a key (at once when one waits);
/// the page tells its tests meanwhile that the screen waits for a key.
void await_key();
/// Forgets the keys the page has read and not handed over.
void drop_keys();

/// Gives the browser its thread for a moment (at least `milliseconds`).
void rest(int milliseconds);
/// Gives the browser its thread when the program has kept it for long.
void rest_if_due();

/// Keeps a written file in the browser's storage for the next visit.
void store_file(std::string_view name, std::span<const std::uint8_t> bytes);

/// Reports how the program stopped (in the browser's console and on the
/// page) and waits until the user asks to start again.
void stopped(std::string_view report, bool error);

}  // namespace web::page
