// The screen of the terminal edition's programs for given keys, as JSON, for
// the browser tests to compare with the page cell by cell. Runs the system
// headlessly from a copy of a diskette: welcome first, then every program
// handed over to, with the keys given one by one; prints the screen when
// the keys are used up (or, with --picture, the title picture's pixels as
// soon as it shows; after a fatal error, the screen that shows it).
//
//   web_screen_dump [--picture] DISKETTE KEY...
//   KEY: enter escape space backspace f1-f10 up down left right home end
//        pgup pgdn ins del, or =TEXT for the characters of TEXT
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console.hpp"
#include "dos/fatal_screen.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"
#include "web/program_table.hpp"

namespace {

namespace fs = std::filesystem;

struct PictureShown {};

std::optional<console::Key> named_key(const std::string& name) {
    static const std::map<std::string, console::Key> keys{
        {"enter", console::Key::normal(console::key_code::enter)},
        {"escape", console::Key::normal(console::key_code::escape)},
        {"space", console::Key::normal(console::key_code::space)},
        {"backspace", console::Key::normal(console::key_code::backspace)},
        {"up", console::Key::extended(console::scan_code::up)},
        {"down", console::Key::extended(console::scan_code::down)},
        {"left", console::Key::extended(console::scan_code::left)},
        {"right", console::Key::extended(console::scan_code::right)},
        {"home", console::Key::extended(console::scan_code::home)},
        {"end", console::Key::extended(console::scan_code::end)},
        {"pgup", console::Key::extended(console::scan_code::page_up)},
        {"pgdn", console::Key::extended(console::scan_code::page_down)},
        {"ins", console::Key::extended(console::scan_code::insert)},
        {"del", console::Key::extended(console::scan_code::del)},
    };
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    if (name.size() >= 2 && name[0] == 'f') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 10)
            return console::Key::extended(static_cast<std::uint8_t>(console::scan_code::f1 + n - 1));
    }
    return std::nullopt;
}

void print_row(std::ostream& out, const char* name, const console::Screen& screen, int row,
               int (*field)(const console::Cell&)) {
    out << '"' << name << "\":[";
    for (int column = 1; column <= console::screen_columns; ++column) {
        out << (column > 1 ? "," : "") << field(screen.cell(row, column));
    }
    out << ']';
}

void print_text_screen(std::ostream& out, const console::Screen& screen) {
    out << "{\"mode\":\"text\",\"border\":" << screen.border()
        << ",\"cursor\":{\"row\":" << screen.cursor_row() << ",\"column\":" << screen.cursor_column()
        << ",\"visible\":" << (screen.cursor_visible() ? "true" : "false")
        << ",\"block\":" << (screen.cursor_shape() == console::CursorShape::block ? "true" : "false")
        << "},\"rows\":[";
    for (int row = 1; row <= console::screen_rows; ++row) {
        out << (row > 1 ? "," : "") << '{';
        print_row(out, "codes", screen, row, [](const console::Cell& c) { return static_cast<int>(c.ch); });
        out << ',';
        print_row(out, "fg", screen, row, [](const console::Cell& c) { return static_cast<int>(c.fg); });
        out << ',';
        print_row(out, "bg", screen, row, [](const console::Cell& c) { return static_cast<int>(c.bg); });
        out << ',';
        print_row(out, "blink", screen, row, [](const console::Cell& c) { return c.blink ? 1 : 0; });
        out << '}';
    }
    out << "]}\n";
}

void print_picture(std::ostream& out, console::ConstVideoMemory memory) {
    out << "{\"mode\":\"graphics\",\"pixels\":[";
    for (int y = 0; y < console::video::height; ++y) {
        for (int x = 0; x < console::video::width; ++x) {
            out << (x + y > 0 ? "," : "") << console::video::pixel(memory, x, y);
        }
    }
    out << "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool picture = !args.empty() && args.front() == "--picture";
    if (picture) args.erase(args.begin());
    if (args.empty()) {
        std::cerr << "usage: web_screen_dump [--picture] DISKETTE KEY...\n";
        return 2;
    }
    test_support::TempDir dir;
    fs::copy(args.front(), dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    test_support::MemoryPc pc(dir.path());
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].starts_with("=")) {
            pc.type(std::string_view(args[i]).substr(1));
        } else if (std::optional<console::Key> key = named_key(args[i])) {
            pc.type(*key);
        } else {
            std::cerr << "web_screen_dump: no such key: " << args[i] << '\n';
            return 2;
        }
    }
    // The clock moves on by a second at every reading: the title picture's
    // five seconds pass at once.
    pc.clock_step = 100;
    pc.on_clock_read = [&](console::TimeOfDay&) {
        if (picture && pc.video_mode() == console::VideoMode::graphics) throw PictureShown{};
    };
    const web::ProgramEntry* program = &web::program_entries().front();
    for (;;) {
        console::Console console(pc, std::string(program->name));
        try {
            program->run(console);
            std::cerr << "web_screen_dump: " << program->name << " ended\n";
            print_text_screen(std::cout, console.screen());
            return 0;
        } catch (const test_support::HandedOver& hand_over) {
            program = web::find_program_entry(hand_over.name);
            if (program == nullptr) {
                std::cerr << "web_screen_dump: no program " << hand_over.name << '\n';
                return 1;
            }
        } catch (const test_support::ScriptExhausted&) {
            print_text_screen(std::cout, console.screen());
            return 0;
        } catch (const PictureShown&) {
            print_picture(std::cout, pc.video_memory());
            return 0;
        } catch (const console::FatalError& e) {
            // As every edition shows it: on the screen, which is printed.
            const std::string text = e.message() + " " + e.place();
            std::cerr << "web_screen_dump: " << text << '\n';
            dos::show_fatal_error(console, text);
            print_text_screen(std::cout, console.screen());
            return 0;
        }
    }
}
