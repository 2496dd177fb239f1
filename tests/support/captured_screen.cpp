/*
 * Compares a screen captured from a terminal with an expected one, cell by cell, and reports the
 * differences as a test result. The expected side is either the model's screen, read from the
 * output of a dump program, or a second capture; both go through one comparison that differs only
 * in how a cell's colours become keys. Characters are compared directly, while colours are
 * gathered into one-to-one mappings that start empty for each comparison, so the first appearance
 * of a colour sets what later cells must agree with. Screens are flat lists in row order, 80 cells
 * to a row.
 */
#include "captured_screen.hpp"

#include <map>
#include <regex>
#include <sstream>

#include "command_output.hpp"
#include "console/code_page.hpp"

namespace test_support {
namespace {

// A space, an empty cell and a no-break space look alike on a screen, so they count as the same
// character.
bool blank(char32_t ch) {
    return ch == U' ' || ch == 0 || ch == U'\u00A0';
}

// Blinking is part of the key, so 15 and "15 blinking" must show as two different looks.
std::string look_of(int colour, bool blink) {
    return std::to_string(colour) + (blink ? " blinking" : "");
}

/// Checks that each key of one side maps to one look of the other, and no
/// two keys to the same look.
class Correspondence {
public:
    explicit Correspondence(std::string what) : what_(std::move(what)) {}

    // With 1 seen as "red", a later 1 shown as "blue" breaks the first map, and a 2 shown as "red"
    // breaks the second. The first pair seen stays the reference, so if that cell was the wrong
    // one, the faults name the later cells.
    void add(const std::string& key, const std::string& look, int row, int column, std::vector<std::string>& faults) {
        auto [it, fresh] = forward_.emplace(key, look);
        if (!fresh && it->second != look) {
            faults.push_back(place(row, column) + what_ + " " + key + " shows as " + look + ", elsewhere as " +
                             it->second);
            // Returning here keeps a look already known to be inconsistent out of the backward
            // map, where it would cause further faults for other keys.
            return;
        }
        auto [back, new_look] = backward_.emplace(look, key);
        if (!new_look && back->second != key) {
            faults.push_back(place(row, column) + what_ + "s " + key + " and " + back->second +
                             " both show as " + look);
        }
    }

    static std::string place(int row, int column) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": ";
    }

private:
    std::string what_;
    std::map<std::string, std::string> forward_;
    std::map<std::string, std::string> backward_;
};

// The two key functions turn an expected cell into strings, which lets one body serve both cell
// types. The expected text comes ready made because each caller builds it from its own type.
template <typename Cell, typename FgKey, typename BgKey>
::testing::AssertionResult compare(const CapturedScreen& shown, const std::vector<Cell>& expected, FgKey fg_key,
                                   BgKey bg_key, const std::string& expected_text) {
    std::vector<std::string> faults;
    Correspondence foreground("foreground"), background("background");
    // This comes first because the loop uses one index for both lists.
    if (shown.size() != expected.size()) return ::testing::AssertionFailure() << "screens of different sizes";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Index 81 is row 2, column 2.
        const int row = static_cast<int>(i / 80) + 1, column = static_cast<int>(i % 80) + 1;
        const char32_t want = expected[i].ch;
        if (shown[i].ch != want && !(blank(shown[i].ch) && blank(want))) {
            std::ostringstream fault;
            fault << Correspondence::place(row, column) << "character U+" << std::hex
                  << static_cast<std::uint32_t>(shown[i].ch) << ", expected U+" << static_cast<std::uint32_t>(want);
            faults.push_back(fault.str());
            // The colours of a cell with the wrong character are left out, since pairing them
            // could record a false match and raise faults in cells that are right.
            continue;
        }
        background.add(bg_key(expected[i]), shown[i].background, row, column, faults);
        // A blank cell shows no foreground, so whatever colour the terminal reports for it proves
        // nothing.
        if (!blank(want)) foreground.add(fg_key(expected[i]), shown[i].foreground, row, column, faults);
    }
    if (faults.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    // Only the first 12 faults are listed, as one wrong colour can repeat over hundreds of cells;
    // the total follows.
    for (std::size_t i = 0; i < faults.size() && i < 12; ++i) failure << faults[i] << '\n';
    return failure << "(" << faults.size() << " faults)\nshown:\n"
                   << screen_text(shown) << "expected:\n"
                   << expected_text;
}

}  // namespace

std::string screen_text(const CapturedScreen& screen) {
    std::string text;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        // An empty cell is written as a space, since a zero character would put a NUL byte in the
        // message and shift the row.
        console::append_utf8(text, screen[i].ch == 0 ? U' ' : screen[i].ch);
        if (i % 80 == 79) text += '\n';
    }
    return text;
}

ModelScreen model_screen(const std::filesystem::path& dump, const std::filesystem::path& diskette,
                         const std::vector<std::string>& keys, std::string& error) {
    std::vector<std::string> args{dump.string(), diskette.string()};
    args.insert(args.end(), keys.begin(), keys.end());
    const CommandOutput result = run_command(args);
    if (result.status != 0) {
        error = dump.string() + " exited with " + std::to_string(result.status);
        return {};
    }
    // {"codes":[...],"fg":[...],"bg":[...],"blink":[...]} for each row.
    static const std::regex row_pattern(
        R"re("codes":\[([0-9,]*)\],"fg":\[([0-9,]*)\],"bg":\[([0-9,]*)\],"blink":\[([0-9,]*)\])re");
    const auto numbers = [](const std::string& list) {
        std::vector<int> values;
        std::istringstream in(list);
        std::string item;
        while (std::getline(in, item, ',')) values.push_back(std::stoi(item));
        return values;
    };
    ModelScreen screen;
    // The matches refer to the text in result.out, so result has to live as long as the loop. Rows
    // are taken in the order they are printed.
    for (auto it = std::sregex_iterator(result.out.begin(), result.out.end(), row_pattern);
         it != std::sregex_iterator(); ++it) {
        const std::vector<int> codes = numbers((*it)[1]), fg = numbers((*it)[2]), bg = numbers((*it)[3]),
                               blink = numbers((*it)[4]);
        for (std::size_t c = 0; c < codes.size(); ++c) {
            screen.push_back({console::cp437_to_unicode(static_cast<std::uint8_t>(codes[c])), fg[c], bg[c],
                              blink[c] != 0});
        }
    }
    // 25 rows of 80 cells. Output without a single matching row also ends here, with an empty
    // list.
    if (screen.size() != 2000) {
        error = "the screen dump printed no text screen";
        return {};
    }
    return screen;
}

::testing::AssertionResult same_screen(const CapturedScreen& shown, const ModelScreen& model) {
    // The same layout as screen_text, built here because the model's cells are of another type.
    std::string text;
    for (std::size_t i = 0; i < model.size(); ++i) {
        console::append_utf8(text, model[i].ch == 0 ? U' ' : model[i].ch);
        if (i % 80 == 79) text += '\n';
    }
    // Blinking goes into the foreground key only; the background is keyed by its colour number
    // alone.
    return compare(
        shown, model, [](const ModelCell& c) { return look_of(c.fg, c.blink); },
        [](const ModelCell& c) { return std::to_string(c.bg); }, text);
}

::testing::AssertionResult same_screen(const CapturedScreen& shown, const CapturedScreen& reference) {
    // The reference's own colour descriptions serve as keys, so two terminals may name their
    // colours differently as long as each pairs with exactly one of the other's.
    return compare(
        shown, reference, [](const CapturedCell& c) { return c.foreground; },
        [](const CapturedCell& c) { return c.background; }, screen_text(reference));
}

}  // namespace test_support
