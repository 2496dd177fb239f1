// Help texts laid out in lines: breaks at blanks, the first line going on
// from the caller's column, a word longer than the line alone on its own.
#include <gtest/gtest.h>

#include <string>

#include "console/word_wrap.hpp"

namespace {

TEST(WordWrap, BreaksAtBlanksWithinTheWidth) {
    struct Case {
        const char* text;
        std::size_t column, indent, width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"one two three", 0, 0, 80, "one two three\n"},
        {"one two three", 0, 2, 7, "one two\n  three\n"},
        // The first line goes on from where the caller's text ends.
        {"one two three", 4, 4, 12, "one two\n    three\n"},
        // Exactly the width fits; one more column does not.
        {"abcd efgh", 0, 0, 9, "abcd efgh\n"},
        {"abcd efghi", 0, 0, 9, "abcd\nefghi\n"},
        // A word longer than the line stands alone; several blanks are one.
        {"a verylongword b", 0, 1, 6, "a\n verylongword\n b\n"},
        {"a  b", 0, 0, 80, "a b\n"},
        {"", 0, 0, 80, "\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console::word_wrap(c.text, c.column, c.indent, c.width), c.wrapped) << c.text;
    }
}

}  // namespace
