// The names by which the programs of the system find each other: the
// configuration file that the welcome program writes and the others read,
// and the main menu program that the welcome program and the guides start.
#pragma once

#include <string>
#include <string_view>

namespace console {

/// The display mode flag, as the welcome program records it.
inline constexpr std::string_view config_file_name = "config.zvk";

/// The title picture, a memory image of the graphics screen.
inline constexpr std::string_view title_picture_name = "scrn1.";

/// The main menu program, as the welcome program names it.
inline constexpr std::string_view menu_program = "menu";
/// The same program as the guides name it (program names ignore case).
inline constexpr std::string_view menu_program_from_guides = "Menu";

/// The screen files of the modern key style's print key, SCREEN01.TXT to
/// SCREEN99.TXT; the launcher keeps them when a session ends.
inline constexpr int first_screen_file = 1;
inline constexpr int last_screen_file = 99;
[[nodiscard]] inline std::string screen_file_name(int number) {
    return "SCREEN" + std::string(1, static_cast<char>('0' + number / 10 % 10)) +
           static_cast<char>('0' + number % 10) + ".TXT";
}

}  // namespace console
