/*
 * Drives a guide without a terminal: the helpers queue keys in the services, and run() lets the
 * program consume them until a wait finds none left or it hands over. Keys therefore have to be
 * queued before run() is called. Both of those ends arrive as exceptions and become return values,
 * while a fatal error passes through run() and is caught only by fatal_error().
 */
#include "guide_run.hpp"

namespace test_support {

GuideRun::GuideRun(Program program, std::string_view program_name, std::string_view config)
    : console(services, std::string(program_name)), program_(program) {
    dir.write("config.zvk", config);
}

std::optional<std::string> GuideRun::run() {
    try {
        program_(console);
    } catch (const ScriptExhausted&) {
        return std::nullopt;
    } catch (const HandedOver& handed_over) {
        return handed_over.name;
    }
    return "returned";
}

std::optional<std::string> GuideRun::fatal_error() {
    try {
        (void)run();
    } catch (const console::FatalError& error) {
        return error.message();
    }
    return std::nullopt;
}

void GuideRun::choose(int item) {
    for (int i = 1; i < item; ++i) services.press_space();
    services.press_enter();
}

void GuideRun::choose_second(int first, int item) {
    // The item already chosen is left out of the second list, so the marker starts on the first
    // other one and jumps over it. With first 2 and item 3 it starts on 1, and one SPACE takes it
    // to 3. `item` must differ from `first` and not lie above the start, or the loop never meets
    // it.
    int current = first == 1 ? 2 : 1;
    while (current != item) {
        services.press_space();
        ++current;
        if (current == first) ++current;
    }
    services.press_enter();
}

void GuideRun::answer(const std::vector<std::string_view>& lines) {
    for (std::string_view line : lines) services.type_line(line);
}

void GuideRun::look_up(std::string_view typed) {
    services.press_enter();
    services.type_line(typed);
}

void GuideRun::open_characteristics() {
    services.press_space();
    services.press_enter();
}

void GuideRun::capture_on_open(std::string_view file, console::Screen& into, int occurrence) {
    // Takes the place of any earlier on_open. `into` is held by reference and must outlive the
    // run.
    services.on_open = [this, file = std::string(file), &into, occurrence,
                        seen = 0](std::string_view name) mutable {
        if (name == file && ++seen == occurrence) into = console.screen();
    };
}

std::vector<std::string> listed_parts(const console::Screen& screen, int first_row) {
    std::vector<std::string> parts;
    for (int row = first_row; row <= console::text_rows; ++row) {
        const std::string text = screen.row_trimmed(row);
        if (text.empty() || text.find(" = Highest Priority") != std::string::npos) break;
        parts.push_back(text.substr(0, text.find(' ')));
    }
    return parts;
}

}  // namespace test_support
