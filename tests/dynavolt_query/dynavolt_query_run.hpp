// Runs the DYNAVOLT guide headlessly through a look-up by characteristics,
// on fixture data files and scripted keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "headless_services.hpp"
#include "temp_dir.hpp"

namespace dynavolt_query_test {

// Colour numbers of the colour display.
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int white = 7;
inline constexpr int light_blue = 9;
inline constexpr int yellow = 14;
inline constexpr int bright_white = 15;

/// One pass through the dialogue, as typed (two lines per limit question pair).
struct TypedQuery {
    int category = 1;
    int first = 1;
    std::vector<std::string_view> first_answers;
    int second = 2;
    std::vector<std::string_view> second_answers;
};

class DynavoltRun {
public:
    DynavoltRun() { dir.write("config.zvk", "-1"); }

    std::optional<std::string> run() {
        try {
            dynavolt_guide::run(console);
        } catch (const test_support::ScriptExhausted&) {
            return std::nullopt;
        } catch (const test_support::HandedOver& handed_over) {
            return handed_over.name;
        }
    }

    /// From the DYNAVOLT MENU to the category list.
    void open_category_list() {
        services.press_space();
        services.press_enter();
    }
    void choose(int item) {
        for (int i = 1; i < item; ++i) services.press_space();
        services.press_enter();
    }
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
    /// The dialogue from the category list.
    void type_query_from_list(const TypedQuery& query) {
        choose(query.category);
        choose(query.first);
        answer(query.first_answers);
        choose_second(query.first, query.second);
        answer(query.second_answers);
    }
    /// The whole dialogue from the DYNAVOLT MENU.
    void type_query(const TypedQuery& query) {
        open_category_list();
        type_query_from_list(query);
    }

    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }

    test_support::TempDir dir;
    test_support::HeadlessServices services{dir.path()};
    console::Console console{services, "dynavolt_guide"};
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

}  // namespace dynavolt_query_test
