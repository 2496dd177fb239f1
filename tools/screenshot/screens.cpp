// The README's pictures, made from the real programs' screens: each program
// runs headlessly on the shipped diskette with a script of keys, and the
// screen it shows when the keys are used up is drawn.
//   screens DIR            writes the pictures into DIR
//   screens --check DIR    exit status 1 when a picture in DIR differs
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "dynavolt_guide/dynavolt_guide.hpp"
#include "fet_guide/fet_guide.hpp"
#include "memory_pc.hpp"
#include "menu/main_menu.hpp"
#include "screenshot/pictures.hpp"
#include "temp_dir.hpp"
#include "welcome/welcome.hpp"

namespace {

namespace fs = std::filesystem;

struct Picture {
    std::string file;
    std::string bytes;
};

const console::Key space = console::Key::normal(' ');
const console::Key enter = console::Key::normal(console::key_code::enter);

/// A key script: text is typed as it stands ("\r" is ENTER), a number of
/// spaces moves a list's marker.
struct Step {
    int spaces = 0;
    std::string_view typed;
};

using Program = void (*)(console::Console&);

/// Runs a program on the shipped diskette of a colour PC until its keys are
/// used up; the picture of its screen then.
std::string text_screen(Program program, std::string_view name, const std::vector<Step>& steps,
                        const std::string& title) {
    test_support::TempDir dir;
    dir.copy_diskette();
    dir.write("config.zvk", "-1 \r\n\x1a");
    test_support::MemoryPc pc(dir.path());
    console::Console console(pc, std::string(name));
    for (const Step& step : steps) {
        for (int i = 0; i < step.spaces; ++i) pc.type(space);
        for (char c : step.typed) {
            if (c == '\r') {
                pc.type(enter);
            } else {
                pc.type(std::string_view(&c, 1));
            }
        }
    }
    try {
        program(console);
    } catch (const test_support::ScriptExhausted&) {
        return screenshot::screen_svg(console.screen(), title);
    } catch (const test_support::HandedOver& handed) {
        throw std::runtime_error(std::string(name) + " handed over to " + handed.name + " before " + title);
    }
    throw std::runtime_error(std::string(name) + " ended before " + title);
}

/// The welcome program up to its hand-over to the menu: the title picture
/// stands in the video memory then. The clock moves on at every reading.
std::vector<Picture> title_pictures() {
    test_support::TempDir dir;
    dir.copy_diskette();
    test_support::MemoryPc pc(dir.path());
    pc.clock_step = 10;
    console::Console console(pc, "welcome");
    try {
        welcome::run(console);
    } catch (const test_support::HandedOver&) {
    }
    std::vector<std::uint8_t> png = screenshot::graphics_png(pc.video_memory());
    return {{"title_picture.png", std::string(png.begin(), png.end())},
            {"title_picture.svg", screenshot::graphics_svg(pc.video_memory(), "The title picture")}};
}

std::vector<Picture> pictures() {
    std::vector<Picture> all = title_pictures();
    auto fet = [](console::Console& c) { fet_guide::run(c); };
    auto dynavolt = [](console::Console& c) { dynavolt_guide::run(c); };
    auto main_menu = [](console::Console& c) { menu::run(c); };
    all.push_back({"main_menu.svg", text_screen(main_menu, "menu", {}, "MAIN MENU")});
    all.push_back({"fet_menu.svg", text_screen(fet, "fet_guide", {}, "FET MENU")});
    all.push_back({"fet_part_number.svg",
                   text_screen(fet, "fet_guide", {{0, "\r2N4416\r"}}, "FET look-up by part number: 2N4416")});
    // Amplifiers by gain from 2000 up first, any noise second, TO-92 package.
    all.push_back({"fet_amplifiers.svg",
                   text_screen(fet, "fet_guide", {{1, "\r\r"}, {2, "\r\r2000\r"}, {1, "\r\r\r7\r"}},
                               "FET amplifiers: gain from 2000 micro mhos, TO-92")});
    all.push_back({"dynavolt_menu.svg", text_screen(dynavolt, "dynavolt_guide", {}, "DYNAVOLT MENU")});
    // Quad arrays by N-channel current first, P-channel current second.
    all.push_back(
        {"dynavolt_quad_arrays.svg",
         text_screen(dynavolt, "dynavolt_guide", {{1, "\r"}, {7, "\r"}, {1, "\r\r\r"}, {2, "\r\r\r"}},
                     "DYNAVOLT quad arrays by drain current")});
    return all;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args[0] == "--check";
    if (args.size() != (check ? 2U : 1U)) {
        std::fprintf(stderr, "usage: screens [--check] DIR\n");
        return 2;
    }
    const fs::path dir(args.back());
    try {
        int differing = 0;
        for (const Picture& picture : pictures()) {
            const fs::path path = dir / picture.file;
            if (check) {
                if (read_file(path) != picture.bytes) {
                    std::fprintf(stderr, "%s differs from the program's screen\n", path.c_str());
                    ++differing;
                }
                continue;
            }
            fs::create_directories(dir);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(picture.bytes.data(), static_cast<std::streamsize>(picture.bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + path.string());
        }
        if (differing > 0) {
            std::fprintf(stderr, "run scripts/screenshots to make the pictures anew\n");
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screens: %s\n", error.what());
        return 1;
    }
    return 0;
}
