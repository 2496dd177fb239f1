#include "menu/main_menu.hpp"

#include <array>
#include <string_view>

#include "console/fatal.hpp"
#include "guide_common/banner.hpp"
#include "guide_common/config_file.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/menu_screen.hpp"

namespace menu {
namespace {

/// One item of the MAIN MENU and the program it starts (none: leave).
struct MainMenuItem {
    std::string_view text;
    std::string_view program;
    int row;
};

// run uses the selector's answer as a position in this table, so the order matters. Row 16 stays
// free above the last item.
constexpr std::array<MainMenuItem, 3> main_menu_items{{
    {"SMALL-SIGNAL FET GUIDE", "fet_guide", 14},
    {"DYNAVOLT POWER MOSFET GUIDE", "dynavolt_guide", 15},
    {"LEAVE THE DATALITH", "", 17},
}};

// Built on the first call and kept until the program ends, so the pointer that draw_main_menu
// passes on stays valid.
const guide_common::Banner& main_banner() {
    static const guide_common::Banner banner{{
        guide_common::banner_line({{18, "KORVANTEL DATALITH:  The Interactive Data Book"}}),
        guide_common::banner_line({{14, "-Small-Signal FETs"}, {52, "-DYNAVOLT Power MOSFETs"}}),
        guide_common::banner_line({{14, "-Look Up by Part Number"}, {52, "-Look Up by Characteristics"}}),
    }};
    return banner;
}

constexpr guide_common::MenuScreen main_menu_screen{"key to select a guide.", "key to leave the DATALITH.",
                                                    "M A I N   M E N U", 12, 32};
constexpr int marker_column = 18;
/// The display mode flag of a colour adapter.
constexpr float colour_flag = -1.0F;

guide_common::ListInstance main_menu_list() {
    guide_common::ListInstance list;
    for (const MainMenuItem& item : main_menu_items) {
        list.items.push_back(item.text);
        list.rows.push_back(item.row);
    }
    list.marker_column = marker_column;
    list.text_column = 0;  // centred
    return list;
}

}  // namespace

guide_common::Palette menu_palette(console::Console& console) {
    try {
        return guide_common::load_palette(console);
    } catch (const console::FatalError&) {
        // The menu may run before the welcome program ever wrote the file,
        // or after something left it empty or unreadable: it is the
        // system's own program, so it shows its menu in colour then rather
        // than stopping.
        return guide_common::palette_from_flag(colour_flag);
    }
}

void draw_main_menu(console::Console& console, const guide_common::Palette& palette) {
    guide_common::draw_menu_screen(console, palette, {&main_banner(), palette.red}, main_menu_screen);
}

int choose_item(console::Console& console, const guide_common::Palette& palette) {
    return guide_common::run_selector(console, palette, main_menu_list(), 1);
}

void run(console::Console& console) {
    console.set_video_mode(console::VideoMode::text);
    const guide_common::Palette palette = menu_palette(console);
    draw_main_menu(console, palette);
    const int choice = choose_item(console, palette);
    if (choice == 0) return;
    // Items count from 1, and ESC, which is 0, must have returned already, as 0 - 1 would index
    // far outside the array. Choice 2 gives index 1, dynavolt_guide; choice 3 gives index 2, whose
    // empty program ends the menu.
    const MainMenuItem& item = main_menu_items[static_cast<std::size_t>(choice - 1)];
    if (item.program.empty()) return;
    console.run_program(item.program);
}

}  // namespace menu
