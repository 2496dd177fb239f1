// A demo screen of the terminal platform: box characters, the micro sign,
// the 16 colours, blinking text and a marker menu moved by SPACE. Keys:
//   SPACE  move the marker          g  graphics screen until a key, then text
//   f      a fatal error            l  type a line with the cursor shown
//   h      hand over to PLATFORM_DEMO2 by name
//   o      hand over to OUTSIDER (a program not ours, beside this one)
//   m      hand over to a program that does not exist
//   r      read the file DEMODATA, showing the bytes read so far
//   a      abort (SIGABRT)          s  segmentation fault (SIGSEGV)
//   q      end normally
// The last key read is shown as "KEY <code>" or "KEY 0 <scan>".
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "console.hpp"
#include "terminal/program_main.hpp"

namespace {

constexpr int menu_row = 13;
constexpr int menu_items = 4;
constexpr const char* items[menu_items] = {"FIRST", "SECOND", "THIRD", "FOURTH"};

void draw_box(console::Screen& screen) {
    screen.set_colour(15, 1);
    screen.locate(3, 5);
    screen.put_char(201);
    for (int i = 0; i < 30; ++i) screen.put_char(205);
    screen.put_char(187);
    screen.locate(4, 5);
    screen.put_char(186);
    screen.print("  10 ");
    screen.put_char(230);
    screen.print("A drain current         ");
    screen.put_char(186);
    screen.locate(5, 5);
    screen.put_char(200);
    for (int i = 0; i < 30; ++i) screen.put_char(205);
    screen.put_char(188);
}

void draw_colours(console::Screen& screen) {
    // Row 7: "#" in each of the 16 foreground colours on black; row 8: a blank
    // on each of the 8 background colours, two cells each.
    for (int fg = 0; fg < 16; ++fg) {
        screen.set_colour(fg, 0);
        screen.locate(7, 5 + fg);
        screen.put_char('#');
    }
    for (int bg = 0; bg < 8; ++bg) {
        screen.set_colour(7, bg);
        screen.locate(8, 5 + 2 * bg);
        screen.print("  ");
    }
    screen.set_colour(16 + 14, 1);  // blinking yellow
    screen.locate(10, 5);
    screen.print("BLINK");
}

void draw_marker(console::Screen& screen, int choice, bool on) {
    screen.set_colour(14, 0);
    screen.locate(menu_row + choice, 5);
    screen.print(on ? "--->" : "    ");
}

void draw_screen(console::Screen& screen, int choice) {
    screen.set_colour(7, 0, 1);
    screen.set_key_line(false);
    screen.clear();
    screen.show_cursor(false);
    screen.set_colour(0, 7);
    screen.locate(1, 1);
    screen.print("PLATFORM DEMO                                                                   ");
    draw_box(screen);
    draw_colours(screen);
    screen.set_colour(7, 0);
    for (int i = 0; i < menu_items; ++i) {
        screen.locate(menu_row + i, 10);
        screen.print(items[i]);
    }
    draw_marker(screen, choice, true);
    screen.set_colour(7, 0);
    screen.locate(22, 1);
    screen.print("READY");
}

void show_key(console::Screen& screen, console::Key key) {
    std::string text = "KEY " + std::to_string(key.code);
    if (key.is_extended()) text += " " + std::to_string(key.scan);
    screen.set_colour(7, 0);
    screen.locate(20, 1);
    screen.print(text + "          ");
}

void graphics_screen(console::Console& console) {
    console.set_video_mode(console::VideoMode::graphics);
    const console::VideoMemory memory = console.video_memory();
    // Four bands of the four colours, with a white frame.
    for (int y = 0; y < console::video::height; ++y) {
        for (int x = 0; x < console::video::width; ++x) {
            int colour = x / 80;
            if (x == 0 || y == 0 || x == console::video::width - 1 || y == console::video::height - 1) {
                colour = 3;
            }
            console::video::set_pixel(memory, x, y, colour);
        }
    }
    console.wait_key();
    console.set_video_mode(console::VideoMode::text);
}

void type_line(console::Console& console) {
    console::Screen& screen = console.screen();
    screen.set_colour(7, 0);
    screen.locate(18, 1);
    screen.print("LINE? ");
    screen.show_cursor(true);
    std::string line;
    for (;;) {
        console::Key key = console.wait_key();
        if (key.code == console::key_code::enter) break;
        if (key.is_extended() || key.code < 32) continue;
        line += static_cast<char>(key.code);
        screen.put_char(key.code);
    }
    screen.show_cursor(false);
    screen.locate(19, 1);
    screen.print("GOT " + line);
}

void read_data(console::Console& console) {
    console::Screen& screen = console.screen();
    screen.set_colour(7, 0);
    screen.locate(18, 1);
    screen.print("WAITING FOR DATA");
    std::unique_ptr<console::InputFile> file = console.open_input("DemoData");
    std::size_t total = 0;
    // Small pieces: a file of a few bytes takes several reads.
    char buffer[3];
    for (std::size_t n; (n = file->read(buffer)) > 0;) {
        total += n;
        screen.locate(19, 1);
        screen.print("GOT " + std::to_string(total) + " BYTES");
    }
    screen.locate(19, 1);
    screen.print("END OF DATA " + std::to_string(total) + "   ");
}

void run(console::Console& console) {
    console::Screen& screen = console.screen();
    int choice = 0;
    draw_screen(screen, choice);
    for (;;) {
        console::Key key = console.wait_key();
        show_key(screen, key);
        switch (key.code) {
            case ' ':
                draw_marker(screen, choice, false);
                choice = (choice + 1) % menu_items;
                draw_marker(screen, choice, true);
                break;
            case 'f':
                console::fatal(console::message::disk_media_error, "in platform_demo on request");
            case 'h':
                console.run_program("Platform_Demo2");
            case 'o':
                console.run_program("Outsider");
            case 'm':
                console.run_program("NoSuchProgram");
            case 'g':
                graphics_screen(console);
                draw_screen(screen, choice);
                break;
            case 'l':
                type_line(console);
                break;
            case 'r':
                read_data(console);
                break;
            case 'a':
                console.sync();
                std::abort();
            case 's':
                console.sync();
                std::raise(SIGSEGV);
                break;
            case 'q':
                return;
            default:
                break;
        }
    }
}

}  // namespace

int main() {
    return terminal::program_main("platform_demo", [](console::Console& console) { run(console); });
}
