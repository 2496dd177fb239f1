// Runs the FET guide headlessly through a look-up by characteristics, on
// fixture data files and scripted keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"
#include "fet_guide/fet_guide.hpp"
#include "headless_services.hpp"
#include "temp_dir.hpp"

namespace fet_query_test {

// Colour numbers of the colour display.
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int red = 4;
inline constexpr int white = 7;
inline constexpr int light_blue = 9;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;
inline constexpr int blink_yellow = 30;

/// One pass through the dialogue, as typed.
struct TypedQuery {
    int application = 1;
    int first = 1;
    std::vector<std::string_view> first_answers;  ///< one line per limit question
    int second = 2;
    std::vector<std::string_view> second_answers;
    std::optional<std::string_view> package;  ///< the line typed at the package question
};

class FetRun {
public:
    FetRun() { dir.write("config.zvk", "-1"); }

    /// Runs until the key script is used up (nullopt) or the guide hands over.
    std::optional<std::string> run() {
        try {
            fet_guide::run(console);
        } catch (const test_support::ScriptExhausted&) {
            return std::nullopt;
        } catch (const test_support::HandedOver& handed_over) {
            return handed_over.name;
        }
    }

    /// From the FET MENU to the application list.
    void open_application_list() {
        services.press_space();
        services.press_enter();
    }
    /// ENTER on item `item` of a list whose marker starts on item 1.
    void choose(int item) {
        for (int i = 1; i < item; ++i) services.press_space();
        services.press_enter();
    }
    /// ENTER on `item` of the second-priority list after `first` was chosen.
    void choose_second(int first, int item) {
        int current = first == 1 ? 2 : 1;
        while (current != item) {
            services.press_space();
            ++current;
            if (current == first) ++current;
        }
        services.press_enter();
    }
    void answer(const std::vector<std::string_view>& lines) {
        for (std::string_view line : lines) services.type_line(line);
    }
    /// The whole dialogue from the FET MENU.
    void type_query(const TypedQuery& query) {
        open_application_list();
        choose(query.application);
        choose(query.first);
        answer(query.first_answers);
        choose_second(query.first, query.second);
        answer(query.second_answers);
        if (query.package) services.type_line(*query.package);
    }

    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }

    test_support::TempDir dir;
    test_support::HeadlessServices services{dir.path()};
    console::Console console{services, "fet_guide"};
};

/// The part numbers of a result table from `first_row` on, one per row, up
/// to the first blank row or the legend.
inline std::vector<std::string> listed_parts(const console::Screen& screen, int first_row) {
    std::vector<std::string> parts;
    for (int row = first_row; row <= console::text_rows; ++row) {
        const std::string text = screen.row_trimmed(row);
        if (text.empty() || text.find(" = Highest Priority") != std::string::npos) break;
        parts.push_back(text.substr(0, text.find(' ')));
    }
    return parts;
}

}  // namespace fet_query_test
