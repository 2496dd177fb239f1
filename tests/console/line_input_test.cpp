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
// The cast goes through an unsigned byte because char may be signed: '\xE6' would otherwise be a
// negative number instead of 230.
Key ch(char c) {
    return Key::normal(static_cast<std::uint8_t>(c));
}
const Key backspace = Key::normal(console::key_code::backspace);
const Key escape = Key::normal(console::key_code::escape);

// Every test here queues its whole key script first and then calls the editor or question, which
// reads the queue until an ENTER ends the line. A script without that ENTER would leave the call
// without an end to its line.
class LineInput : public ::testing::Test {
protected:
    // Members are built in this order, each from the one before: the PC needs the directory's
    // path, the console needs the PC, and the screen reference needs the console. Reordering them
    // would use an object before it exists.
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "test"};
    console::Screen& screen = console.screen();

    // Queues the keys as they are, without an ENTER, so the caller adds press_enter().
    void type(const std::vector<Key>& keys) {
        for (const Key& key : keys) services.type(key);
    }
};

}  // namespace

TEST_F(LineInput, TypedLineEndsWithEnterAtStartOfNextRow) {
    services.type_line("2N3819");
    EXPECT_EQ(console::edit_line(console), "2N3819");
    // The blank behind the text is part of the check: column 9, just after the last character,
    // must be empty.
    EXPECT_TRUE(has_text(screen, 1, 1, "? 2N3819 "));
    EXPECT_EQ(screen.cursor_row(), 2);
    EXPECT_EQ(screen.cursor_column(), 1);
}

// Each case in the PC's key style (overtyping until INS) and in the modern
// one (inserting until INS).
TEST_F(LineInput, EditingKeys) {
    const Key insert = ext(scan::insert);
    const Key left = ext(scan::left);
    // The keys leave out ENTER, which the loop below adds. The two strings are the lines expected
    // from the same keys in each style.
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* faithful;
        const char* modern;
    };
    // Second case traced: "0123" less the backspace is "012", and two steps left put the cursor on
    // the "1". Overtyping replaces it and gives "0Q2"; inserting pushes it right and gives "0Q12".
    // The expected "\xE6" and "A" stand as two literals because "\xE6A" would be read as one
    // longer hex escape.
    const Case cases[] = {
        {"typing in the middle",
         {ch('a'), ch('b'), ch('c'), left, left, ch('X')},
         "aXc",
         "aXbc"},
        {"backspace, two to the left, a character",
         {ch('0'), ch('1'), ch('2'), ch('3'), backspace, left, left, ch('Q')},
         "0Q2",
         "0Q12"},
        {"INS first switches the mode",
         {insert, ch('0'), ch('1'), ch('2'), ch('3'), backspace, left, left, ch('Q')},
         "0Q12",
         "0Q2"},
        {"INS again switches back",
         {ch('a'), ch('b'), ch('c'), left, left, insert, ch('X'), insert, ch('Y'), ch('Z')},
         "aXYZ",
         "aXYZc"},
        {"overtyping runs on past the end",
         {ch('a'), ch('b'), left, ch('X'), ch('Y'), ch('Z')},
         "aXYZ",
         "aXYZb"},
        {"home", {ch('a'), ch('b'), ext(scan::home), ch('X')}, "Xb", "Xab"},
        {"end", {ch('a'), ch('b'), ext(scan::home), ext(scan::end), ch('X')}, "abX", "abX"},
        {"right", {ch('a'), ch('b'), ext(scan::home), ext(scan::right), ch('X')}, "aX", "aXb"},
        {"right stops at the end", {ch('a'), ext(scan::right), ext(scan::right), ch('X')}, "aX", "aX"},
        {"left stops at the start", {ch('a'), left, left, ch('X')}, "X", "Xa"},
        {"backspace", {ch('a'), ch('b'), ch('c'), backspace}, "ab", "ab"},
        {"backspace in the middle", {ch('a'), ch('b'), ch('c'), left, backspace}, "ac", "ac"},
        {"backspace at the start", {ch('a'), ext(scan::home), backspace}, "a", "a"},
        {"delete", {ch('a'), ch('b'), ch('c'), ext(scan::home), ext(scan::del)}, "bc", "bc"},
        {"delete at the end", {ch('a'), ext(scan::del)}, "a", "a"},
        {"escape clears the line", {ch('a'), ch('b'), escape, ch('c')}, "c", "c"},
        {"escape keeps the mode",
         {insert, ch('a'), ch('b'), escape, ch('c'), ch('d'), ext(scan::home), ch('X')},
         "Xcd",
         "Xd"},
        {"other keys change nothing",
         {ch('a'), ext(scan::f1), ext(scan::up), ext(scan::page_down), ch('\x01'), Key::normal(9),
          Key::normal(127), ch('b')},
         "ab",
         "ab"},
        {"code page 437 characters",
         {ch('\xE6'), ch('A')},
         "\xE6"
         "A",
         "\xE6"
         "A"},
    };
    for (const Case& c : cases) {
        for (const auto style : {console::KeyStyle::faithful, console::KeyStyle::modern}) {
            const bool modern = style == console::KeyStyle::modern;
            SCOPED_TRACE(std::string(c.name) + (modern ? " (modern)" : " (faithful)"));
            const std::string line = modern ? c.modern : c.faithful;
            // A new PC and console for each run, so that no mode, queued key or screen text from
            // the previous case carries over.
            test_support::MemoryPc keys(dir.path());
            console::Console session(keys, "test", style);
            for (const Key& key : c.keys) keys.type(key);
            keys.press_enter();
            // ESC leaves the edit only where LineKeys ask for it.
            EXPECT_EQ(console::edit_line(session, console::default_prompt, console::LineKeys{}), line);
            // The blank after the line catches leftovers on the screen even when the returned
            // string is right: after "ab", ESC, "c" the old "b" must be gone.
            EXPECT_TRUE(has_text(session.screen(), 1, 1, "? " + line + " "));
        }
    }
}

// The cursor is the ordinary one while overtyping and the block while
// inserting; each line starts again in the key style's mode, and the shape
// the screen had before comes back when the line ends.
TEST_F(LineInput, CursorShapeFollowsTheModeAndEachLineStartsAfresh) {
    using console::CursorShape;
    for (const auto style : {console::KeyStyle::faithful, console::KeyStyle::modern}) {
        const bool modern = style == console::KeyStyle::modern;
        SCOPED_TRACE(modern ? "modern" : "faithful");
        test_support::MemoryPc keys(dir.path());
        // Has to be set before the lines are edited, since the shapes are read from the recorded
        // frames afterwards.
        keys.record_frames = true;
        console::Console session(keys, "test", style);
        // INS comes first, so this line is edited in the opposite of the style's starting mode.
        // With the cursor back on the "a", the X is inserted in the faithful style ("Xab") and
        // overtypes in the modern one ("Xb").
        keys.type(ext(scan::insert));
        keys.type("ab");
        keys.type(ext(scan::left));
        keys.type(ext(scan::left));
        keys.type("X");
        keys.press_enter();
        // Queued before the first line is read, so the first call must stop at its own ENTER and
        // leave these keys alone. No INS here: the result shows that the mode went back to the
        // style's own, "cY" overtyped or "cYd" inserted.
        keys.type("cd");
        keys.type(ext(scan::left));
        keys.type("Y");
        keys.press_enter();
        EXPECT_EQ(console::edit_line(session), modern ? "Xb" : "Xab");
        EXPECT_EQ(session.screen().cursor_shape(), CursorShape::line);
        EXPECT_EQ(console::edit_line(session), modern ? "cYd" : "cY");
        EXPECT_EQ(session.screen().cursor_shape(), CursorShape::line);

        // The shapes the frames showed, each run of one shape once.
        std::vector<CursorShape> shown;
        for (const console::Screen& frame : keys.frames) {
            // The empty() test comes first because back() on an empty vector is undefined.
            if (shown.empty() || shown.back() != frame.cursor_shape()) shown.push_back(frame.cursor_shape());
        }
        const CursorShape usual = modern ? CursorShape::block : CursorShape::line;
        const CursorShape other = modern ? CursorShape::line : CursorShape::block;
        // Three runs: the style's shape until INS is read, the other one for the rest of the first
        // line, the style's shape again for the second. In the modern style a frame taken after
        // the final restore would show the line shape and add a fourth run.
        EXPECT_EQ(shown, (std::vector<CursorShape>{usual, other, usual}));
    }
}

TEST_F(LineInput, ShortenedLineLeavesNoCharactersBehind) {
    screen.print("Name");
    // "abcde" loses two characters at the end and one at the front, "abc" and then "bc", so both
    // ways of shortening must wipe the columns they free.
    type(
        {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), backspace, backspace, ext(scan::home), ext(scan::del)});
    services.press_enter();
    EXPECT_EQ(console::edit_line(console), "bc");
    // Compares the whole row, so a stray character anywhere behind the line would show.
    EXPECT_EQ(screen.row_trimmed(1), "Name? bc");
}

TEST_F(LineInput, EchoUsesTheCurrentColoursAndShowsTheCursorWhileTyping) {
    screen.set_colour(14, 7);
    // Hidden beforehand, so the test can tell that the edit turns the cursor on and puts the
    // earlier state back.
    screen.show_cursor(false);
    services.record_frames = true;
    services.type_line("ab");
    EXPECT_EQ(console::edit_line(console, "  "), "ab");
    EXPECT_TRUE(has_text(screen, 1, 1, "  ab", 14, 7));
    // ASSERT rather than EXPECT: back() below must not run on an empty list.
    ASSERT_FALSE(services.frames.empty());
    for (const auto& frame : services.frames) EXPECT_TRUE(frame.cursor_visible());
    // The cursor stands behind the last character typed.
    const auto& last = services.frames.back();
    // Two prompt columns and two characters put the cursor in column 5, so the last frame shows
    // the line before ENTER moved on.
    EXPECT_EQ(last.cursor_column(), 5);
    EXPECT_FALSE(screen.cursor_visible());
}

TEST_F(LineInput, LongLineWrapsLikeOutput) {
    screen.locate(12, 1);
    // These 59 characters leave the cursor in column 60. The prompt takes 60 and 61, 19 of the 30
    // characters fill 62 to 80, and the other 11 go on in row 13.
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
    // The prompt takes columns 70 and 71, so 9 characters fit up to column 80 and 6 continue on
    // the next row.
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
    // The last 45 of the 300 are dropped without ending the line.
    services.type(std::string(300, 'q'));
    services.type(ext(scan::home));
    services.type("A");  // overtypes the first character of the full line
    services.type(ext(scan::insert));
    services.type("B");  // full: not inserted
    services.press_enter();
    EXPECT_EQ(console::edit_line(console), "A" + std::string(254, 'q'));
    EXPECT_EQ(screen.cursor_row(), 5);  // 2 + 255 characters end on row 4
}

TEST_F(LineInput, TextQuestionRedoesOnCommaOutsideQuotes) {
    // The unquoted comma has the first line refused, so a second answer must already be queued. In
    // that one the quotes protect the comma, and neither they nor the leading blanks reach the
    // result.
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
    // The lines are typed in order until one is accepted; value belongs to the last, and redos is
    // one less than the number of lines.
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
        // row_trimmed() drops trailing blanks, so the expected text must too: the empty answer
        // leaves "Minimum?". The search cannot fail, as the text begins with a word.
        first.erase(first.find_last_not_of(' ') + 1);
        EXPECT_EQ(session.screen().row_trimmed(1), first);
        // Each refusal: the message on its own row, then the prompt alone.
        for (int i = 0; i < c.redos; ++i) {
            EXPECT_EQ(session.screen().row_trimmed(2 + 2 * i), "?Redo from start");
            EXPECT_EQ(session.screen().row_trimmed(3 + 2 * i),
                      "? " + c.lines[static_cast<std::size_t>(i + 1)]);
        }
        // Each refusal uses two rows: with 3 refusals the last answer stands on row 7 and the
        // cursor on row 8.
        EXPECT_EQ(session.screen().cursor_row(), 2 + 2 * c.redos);
        // An answer accepted too early would leave the later lines in the queue.
        EXPECT_EQ(keys.keys_left(), 0U);
    }
}
