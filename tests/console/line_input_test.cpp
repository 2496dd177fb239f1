// The one-line editor and the questions built on it, driven by scripted keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.hpp"
#include "memory_pc.hpp"
#include "screen_check.hpp"
#include "temp_dir.hpp"

using console::Key;
using test_support::has_text;
using test_support::row_is_blank;

namespace {

namespace scan = console::scan_code;

Key ext(std::uint8_t scan_code) {
    return Key::extended(scan_code);
}
Key ch(char c) {
    return Key::normal(static_cast<std::uint8_t>(c));
}
const Key backspace = Key::normal(console::key_code::backspace);
const Key escape = Key::normal(console::key_code::escape);

class LineInput : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "test"};
    console::Screen& screen = console.screen();

    void type(const std::vector<Key>& keys) {
        for (const Key& key : keys) services.type(key);
    }
};

}  // namespace

TEST_F(LineInput, TypedLineEndsWithEnterAtStartOfNextRow) {
    services.type_line("2N3819");
    EXPECT_EQ(console::edit_line(console), "2N3819");
    EXPECT_TRUE(has_text(screen, 1, 1, "? 2N3819 "));
    EXPECT_EQ(screen.cursor_row(), 2);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(LineInput, EditingKeys) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* line;
    };
    const Case cases[] = {
        {"insert in the middle",
         {ch('a'), ch('b'), ch('c'), ext(scan::left), ext(scan::left), ch('X')},
         "aXbc"},
        {"home", {ch('a'), ch('b'), ext(scan::home), ch('X')}, "Xab"},
        {"end", {ch('a'), ch('b'), ext(scan::home), ext(scan::end), ch('X')}, "abX"},
        {"right", {ch('a'), ch('b'), ext(scan::home), ext(scan::right), ch('X')}, "aXb"},
        {"right stops at the end", {ch('a'), ext(scan::right), ext(scan::right), ch('X')}, "aX"},
        {"left stops at the start", {ch('a'), ext(scan::left), ext(scan::left), ch('X')}, "Xa"},
        {"backspace", {ch('a'), ch('b'), ch('c'), backspace}, "ab"},
        {"backspace in the middle", {ch('a'), ch('b'), ch('c'), ext(scan::left), backspace}, "ac"},
        {"backspace at the start", {ch('a'), ext(scan::home), backspace}, "a"},
        {"delete", {ch('a'), ch('b'), ch('c'), ext(scan::home), ext(scan::del)}, "bc"},
        {"delete at the end", {ch('a'), ext(scan::del)}, "a"},
        {"escape clears the line", {ch('a'), ch('b'), escape, ch('c')}, "c"},
        {"other keys change nothing",
         {ch('a'), ext(scan::f1), ext(scan::up), ext(scan::page_down), ch('\x01'), Key::normal(9),
          Key::normal(127), ch('b')},
         "ab"},
        {"code page 437 characters",
         {ch('\xE6'), ch('A')},
         "\xE6"
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::MemoryPc keys(dir.path());
        console::Console session(keys, "test");
        for (const Key& key : c.keys) keys.type(key);
        keys.press_enter();
        EXPECT_EQ(console::edit_line(session), c.line);
        EXPECT_TRUE(has_text(session.screen(), 1, 1, std::string("? ") + c.line + " "));
    }
}

TEST_F(LineInput, ShortenedLineLeavesNoCharactersBehind) {
    screen.print("Name");
    type(
        {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), backspace, backspace, ext(scan::home), ext(scan::del)});
    services.press_enter();
    EXPECT_EQ(console::edit_line(console), "bc");
    EXPECT_EQ(screen.row_trimmed(1), "Name? bc");
}

TEST_F(LineInput, EchoUsesTheCurrentColoursAndShowsTheCursorWhileTyping) {
    screen.set_colour(14, 7);
    screen.show_cursor(false);
    services.record_frames = true;
    services.type_line("ab");
    EXPECT_EQ(console::edit_line(console, "  "), "ab");
    EXPECT_TRUE(has_text(screen, 1, 1, "  ab", 14, 7));
    ASSERT_FALSE(services.frames.empty());
    for (const auto& frame : services.frames) EXPECT_TRUE(frame.cursor_visible());
    // The cursor stands behind the last character typed.
    const auto& last = services.frames.back();
    EXPECT_EQ(last.cursor_column(), 5);
    EXPECT_FALSE(screen.cursor_visible());
}

TEST_F(LineInput, LongLineWrapsLikeOutput) {
    screen.locate(12, 1);
    screen.print("Please type in the specific part number you wish to examine");
    const std::string typed(30, 'x');
    services.type_line(typed);
    EXPECT_EQ(console::edit_line(console, "  "), typed);
    EXPECT_TRUE(has_text(screen, 12, 60, "  " + std::string(19, 'x')));
    EXPECT_TRUE(has_text(screen, 13, 1, std::string(11, 'x') + " "));
    EXPECT_EQ(screen.cursor_row(), 14);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(LineInput, LineFillingRow24ScrollsTheRows) {
    screen.locate(1, 1);
    screen.print("top");
    screen.locate(24, 70);
    const std::string typed(15, 'y');
    services.type_line(typed);
    EXPECT_EQ(console::edit_line(console), typed);
    // Typing past column 80 of row 24 scrolled once, ENTER once more.
    EXPECT_TRUE(has_text(screen, 22, 70, "? " + std::string(9, 'y')));
    EXPECT_TRUE(has_text(screen, 23, 1, std::string(6, 'y') + " "));
    EXPECT_TRUE(row_is_blank(screen, 24));
    EXPECT_TRUE(row_is_blank(screen, 25));
    EXPECT_EQ(screen.cursor_row(), 24);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_TRUE(row_is_blank(screen, 1));  // "top" scrolled away
}

TEST_F(LineInput, LineEndingInColumn80) {
    // The prompt takes 2 columns, 78 characters fill the row; the cursor
    // waits at the start of the next row, and ENTER leaves it there.
    services.type_line(std::string(78, 'z'));
    EXPECT_EQ(console::edit_line(console).size(), 78U);
    EXPECT_EQ(screen.cursor_row(), 2);
    EXPECT_TRUE(row_is_blank(screen, 2));
}

TEST_F(LineInput, AtMost255Characters) {
    services.type(std::string(300, 'q'));
    services.type(ext(scan::home));
    services.type("A");  // full: not taken either
    services.press_enter();
    EXPECT_EQ(console::edit_line(console), std::string(255, 'q'));
    EXPECT_EQ(screen.cursor_row(), 5);  // 2 + 255 characters end on row 4
}

TEST_F(LineInput, TextQuestionRedoesOnCommaOutsideQuotes) {
    services.type_line("a,b");
    services.type_line("  \"a,b\"");
    EXPECT_EQ(console::input_text(console), "a,b");
    EXPECT_EQ(screen.row_trimmed(1), "? a,b");
    EXPECT_EQ(screen.row_trimmed(2), "?Redo from start");
    EXPECT_EQ(screen.row_trimmed(3), "?   \"a,b\"");
    EXPECT_EQ(screen.cursor_row(), 4);
}

TEST_F(LineInput, TextQuestionOfTheEmptyLine) {
    services.press_enter();
    EXPECT_EQ(console::input_text(console, "  "), "");
}

TEST_F(LineInput, NumberQuestion) {
    struct Case {
        std::vector<std::string> lines;
        float value;
        int redos;
    };
    const Case cases[] = {
        {{"12"}, 12.0F, 0},
        {{""}, 0.0F, 0},
        {{" -.5 "}, -0.5F, 0},
        {{"1E-08"}, 1.0E-08F, 0},
        {{"12x", "1,5", "abc", "99999"}, 99999.0F, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        test_support::MemoryPc keys(dir.path());
        console::Console session(keys, "test");
        session.screen().print("Minimum");
        for (const auto& line : c.lines) keys.type_line(line);
        EXPECT_EQ(console::input_number(session), c.value);
        std::string first = "Minimum? " + c.lines.front();
        first.erase(first.find_last_not_of(' ') + 1);
        EXPECT_EQ(session.screen().row_trimmed(1), first);
        // Each refusal: the message on its own row, then the prompt alone.
        for (int i = 0; i < c.redos; ++i) {
            EXPECT_EQ(session.screen().row_trimmed(2 + 2 * i), "?Redo from start");
            EXPECT_EQ(session.screen().row_trimmed(3 + 2 * i),
                      "? " + c.lines[static_cast<std::size_t>(i + 1)]);
        }
        EXPECT_EQ(session.screen().cursor_row(), 2 + 2 * c.redos);
        EXPECT_EQ(keys.keys_left(), 0U);
    }
}
