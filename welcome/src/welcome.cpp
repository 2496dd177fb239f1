/*
 * Prints a greeting, then reduces the equipment byte to a colour flag that steers the rest: the
 * adapter line, the config file contents and whether the title picture is shown. Only the colour
 * path enters graphics mode and waits on the clock; both paths finish by running the menu program.
 */
#include "welcome/welcome.hpp"

#include <algorithm>

#include "console/number_format.hpp"
#include "console/system_files.hpp"
#include "console/video_memory.hpp"
#include "welcome/clock_wait.hpp"
#include "welcome/title_picture.hpp"

namespace welcome {
namespace {

struct Message {
    int row;
    int column;
    std::string_view text;
};

constexpr Message greeting{5, 18, "Welcome to the Korvantel Datalith."};
constexpr Message adapter{20, 10, "Your monitor adaptor is "};
constexpr std::string_view colour_adapter = "color.";
constexpr std::string_view monochrome_adapter = "monochrome.";

constexpr std::uint8_t end_of_file = 0x1A;

/// The picture stays until the clock, set to midnight, reads this.
constexpr console::TimeOfDay picture_start{0, 0, 0, 0};
constexpr std::string_view picture_end = "00:00:05";

}  // namespace

int colour_flag_from_equipment(std::uint8_t equipment) {
    // Only an exact match of the masked bits gives 0; every other pattern counts as colour.
    return (equipment & console::equipment::video_bits) == console::equipment::monochrome_80 ? 0 : -1;
}

std::vector<std::uint8_t> config_bytes(int colour_flag) {
    std::string text = console::format_number(static_cast<float>(colour_flag)) + "\r\n";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The marker follows the line break, so the file ends in 0D 0A 1A for either flag.
    bytes.push_back(end_of_file);
    return bytes;
}

void run(console::Console& console) {
    console::Screen& screen = console.screen();

    console.set_video_mode(console::VideoMode::text);
    screen.set_key_line(false);
    screen.clear();

    screen.locate(greeting.row, greeting.column);
    screen.show_cursor(false);
    screen.print(greeting.text);

    const int colour_flag = colour_flag_from_equipment(console.equipment_byte());
    screen.locate(adapter.row, adapter.column);
    screen.print(adapter.text);
    screen.print(colour_flag == -1 ? colour_adapter : monochrome_adapter);

    // Written before the branch, so the monochrome path records its flag too.
    console.replace_file(console::config_file_name, config_bytes(colour_flag));

    if (colour_flag == -1) {
        console.set_video_mode(console::VideoMode::graphics);
        // The loader writes no more bytes than the picture states, so a short one leaves zeros
        // behind it.
        std::ranges::fill(console.video_memory(), std::uint8_t{0});
        load_title_picture(console);
        // Set after loading, so reading the file does not eat into the five seconds.
        console.set_time_of_day(picture_start);
        wait_for_clock(console, picture_end);
        console::video::set_pixel(console.video_memory(), 0, 0, 3);
        console.present();
    }
    console.run_program(console::menu_program);
}

}  // namespace welcome
