// A guide run headlessly: fixture files in a temporary directory, scripted
// keys, the screen read back; with the keys of the menu, the list selector
// and the look-up, and the colour numbers the checks compare with. One
// convention for every guide: run() tells how the run ended (nullopt: the
// keys were used up), fatal_error() the fatal error's message (nullopt:
// none).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

namespace test_support {

/// Colour numbers of the colour display (blinking ones 16 higher).
namespace colours {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int red = 4;
inline constexpr int white = 7;
inline constexpr int light_blue = 9;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;
inline constexpr int blink_yellow = 30;
inline constexpr int blink_white = 31;
}  // namespace colours

class GuideRun {
public:
    using Program = void (*)(console::Console&);

    /// `config` is written to config.zvk ("-1" colour, "0" monochrome).
    GuideRun(Program program, std::string_view program_name, std::string_view config = "-1");

    /// Runs until the key script is used up (nullopt) or the program hands
    /// over (the next program's name; "returned" if it ever simply returns).
    /// Fatal errors pass through.
    std::optional<std::string> run();

    /// The message of the fatal error that ends the run; nullopt without one.
    std::optional<std::string> fatal_error();

    /// ENTER on item `item` of a list whose marker starts on item 1.
    void choose(int item);
    /// ENTER on `item` of the second-priority list after `first` was chosen.
    void choose_second(int first, int item);
    /// One typed line each.
    void answer(const std::vector<std::string_view>& lines);
    /// ENTER on the guide menu's first item (LOOK UP BY PART NUMBER) and one
    /// typed line at its prompt.
    void look_up(std::string_view typed);
    /// From the guide menu to the first list of LOOK UP BY CHARACTERISTICS.
    void open_characteristics();
    /// `into` gets a copy of the screen when the program opens `file` for
    /// the `occurrence`-th time.
    void capture_on_open(std::string_view file, console::Screen& into, int occurrence = 1);

    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }

    TempDir dir;
    MemoryPc services{dir.path()};
    console::Console console;

private:
    Program program_;
};

/// The part numbers of a result table from `first_row` on, one per row, up
/// to the first blank row or the legend.
std::vector<std::string> listed_parts(const console::Screen& screen, int first_row);

}  // namespace test_support
