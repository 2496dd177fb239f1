// The data-file item reader over small fixture files, each read whole and
// also delivered by the file in small pieces, so that items run over the
// ends of the reader's buffer fills.
#include "datafile/data_file_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "console.hpp"
#include "memory_pc.hpp"
#include "record_files.hpp"
#include "temp_dir.hpp"

using datafile::DataFileReader;

namespace {

using reader_test::PiecewiseServices;

// 0: the file hands out what is asked for.
constexpr std::array<std::size_t, 5> piece_sizes{0, 1, 2, 3, 7};

// An expected result of read_number(). It is compared for exact equality, so a case writes the
// float the conversion must give, as in -0.05F and not -0.05.
struct Number {
    float value;
};
struct Text {
    std::string text;
};
// Number items to pass over. The step checks nothing itself; a wrong count shows in the step after
// it, which then meets a different item.
struct Skip {
    int count;
};
struct PastEnd {};  // the next item is asked for after the end
using Step = std::variant<Number, Text, Skip, PastEnd>;

// The steps run in order on one reader, so each begins where the one before left off, and leaving
// one out shifts all that follow.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<Step> steps;
};

// Builds a directory, services, console and reader of its own for every run, so nothing a reader
// holds carries over from one piece size to the next. The traces name the case, the piece size and
// the step in a failure.
void run_case(const Case& c, std::size_t piece) {
    SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
    test_support::TempDir dir;
    dir.write("DATA", c.bytes);
    PiecewiseServices services(dir.path(), piece);
    console::Console console(services, "test");
    DataFileReader reader = reader_test::open_reader(console, "DATA");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& step = c.steps[i];
        // The last branch takes whatever the three tests before it leave, which is PastEnd alone.
        // A further alternative of Step needs its own branch, or it would be treated as the end of
        // the file.
        if (const auto* n = std::get_if<Number>(&step)) {
            EXPECT_EQ(reader.read_number(), n->value);
        } else if (const auto* t = std::get_if<Text>(&step)) {
            EXPECT_EQ(reader.read_text(), t->text);
        } else if (const auto* s = std::get_if<Skip>(&step)) {
            reader.skip_items(s->count);
        } else {
            // The end is checked in two ways: at_end() must report it without an error, and a
            // further read must throw with exactly this message.
            EXPECT_TRUE(reader.at_end());
            try {
                (void)reader.read_text();
                // ADD_FAILURE records the failure and goes on, which also works in a helper called
                // from a test.
                ADD_FAILURE() << "no error after the end";
            } catch (const console::FatalError& error) {
                EXPECT_EQ(error.message(), "Input past end");
            }
        }
    }
}

// Each case runs five times, once for each piece size, so a case must hold wherever the file's
// reads happen to break its bytes.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        for (std::size_t piece : piece_sizes) run_case(c, piece);
    }
}

}  // namespace

// A line end separates items as a comma does, but repeated line ends make no empty item while
// repeated commas do. In "1,,3\r\n,A,,B," the items are 1, 0, 3, an empty text, A, an empty text
// and B; the comma after B ends B and starts nothing.
TEST(DataFileReader, ItemsSeparatedByCommasAndLineEnds) {
    // An item read as a number gives the value of its leading numeric part and is used up to its
    // separator: "12X" gives 12 and "ABC" gives 0, and the next read gets 5. D works as an
    // exponent letter, so +1.5D2 is 150, and 1e39, too large for a float, becomes the largest
    // float.
    run_cases({
        {"CR LF",
         "2\r\nKV1,1,2.5,-3\r\n",
         {Number{2}, Text{"KV1"}, Number{1}, Number{2.5F}, Number{-3}, PastEnd{}}},
        {"LF", "1\nA\n2\n", {Number{1}, Text{"A"}, Number{2}, PastEnd{}}},
        {"CR alone", "1\rA\r2", {Number{1}, Text{"A"}, Number{2}, PastEnd{}}},
        {"spread over lines",
         "A,\r\n1\r\n\r\n\r\n,B",
         {Text{"A"}, Number{1}, Text{""}, Text{"B"}, PastEnd{}}},
        {"blanks before items",
         "  12 ,  34\r\n   ABC  ,\tx",
         {Number{12}, Number{34}, Text{"ABC  "}, Text{"x"}, PastEnd{}}},
        {"a blank ends a number", "1 2   3\r\n", {Number{1}, Number{2}, Number{3}, PastEnd{}}},
        {"a blank does not end a text", "2N 3819,X", {Text{"2N 3819"}, Text{"X"}, PastEnd{}}},
        {"empty items",
         "1,,3\r\n,A,,B,",
         {Number{1}, Number{0}, Number{3}, Text{""}, Text{"A"}, Text{""}, Text{"B"}, PastEnd{}}},
        {"number syntax",
         "+1.5D2,-.05,1E-08, 5. ,007,1e39",
         {Number{150}, Number{-0.05F}, Number{1.0E-08F}, Number{5}, Number{7},
          Number{std::numeric_limits<float>::max()}, PastEnd{}}},
        {"a text where a number is asked for", "ABC,12X,5", {Number{0}, Number{12}, Number{5}, PastEnd{}}},
        {"a number read as a text keeps its blanks", "12.50 ,x", {Text{"12.50 "}, Text{"x"}, PastEnd{}}},
    });
}

// After a closing quote, blanks and one comma belong to the separator, so "A,B" is followed
// directly by "C". With no separator there, the next item starts at once: "AB"CD gives AB and then
// CD. A quote left open runs to the line end or the file end, commas included.
TEST(DataFileReader, QuotedTexts) {
    run_cases({
        {"commas inside quotes", "\"A,B\" , \"C\",D", {Text{"A,B"}, Text{"C"}, Text{"D"}, PastEnd{}}},
        {"blanks inside quotes", "  \"  A \"\r\n", {Text{"  A "}, PastEnd{}}},
        {"empty quotes", "\"\",1", {Text{""}, Number{1}, PastEnd{}}},
        {"an open quote ends at the line end", "\"ABC\r\nD", {Text{"ABC"}, Text{"D"}, PastEnd{}}},
        {"an open quote ends at the file end", "\"AB,C", {Text{"AB,C"}, PastEnd{}}},
        {"behind the closing quote a new item", "\"AB\"CD,E", {Text{"AB"}, Text{"CD"}, Text{"E"}, PastEnd{}}},
        {"quoted part number then numbers",
         "\"KV1\",3,4\r\n\"KV2\",5,6",
         {Text{"KV1"}, Skip{2}, Text{"KV2"}, Number{5}, Number{6}, PastEnd{}}},
    });
}

// The byte 1A ends the file wherever it stands, so "1,23" followed by it and a 4 gives 23 and not
// 234. The literals are split after \x1A because a hex escape takes every hex digit that follows,
// and 3, 4, 1 or CD would become part of it.
TEST(DataFileReader, EndOfFileByteEndsTheFile) {
    run_cases({
        {"after a line end",
         "1,2\r\n\x1A"
         "3,4",
         {Number{1}, Number{2}, PastEnd{}}},
        {"inside an item",
         "1,23\x1A"
         "4",
         {Number{1}, Number{23}, PastEnd{}}},
        {"inside a text",
         "AB\x1A"
         "CD",
         {Text{"AB"}, PastEnd{}}},
        {"first byte",
         "\x1A"
         "1",
         {PastEnd{}}},
        {"empty file", "", {PastEnd{}}},
        {"only blanks and line ends", "  \r\n \r\n\x1A", {PastEnd{}}},
        {"a comma behind the last item", "1 ,\r\n", {Number{1}, PastEnd{}}},
    });
}

// Skipping has to split items just as read_number() does, so a blank ends an item here too. In "1
// , 2 3,,4\r\n5" the five skipped are 1, 2, 3, the empty item and 4, which leaves 5. Blanks and
// the comma behind an item already read count as its tail, not as another item.
TEST(DataFileReader, SkippedItemsAreNumberItems) {
    run_cases({
        {"rest of a record",
         "KV1,1,2,3,4\r\nKV2,5",
         {Text{"KV1"}, Skip{4}, Text{"KV2"}, Number{5}, PastEnd{}}},
        {"blanks, tails and empty items", "1 , 2 3,,4\r\n5", {Skip{5}, Number{5}, PastEnd{}}},
        {"after a blank tail", "1 \t , 2", {Number{1}, Skip{1}, PastEnd{}}},
        {"after a quoted text", "\"A\" , 1,2", {Text{"A"}, Skip{1}, Number{2}, PastEnd{}}},
        {"nothing", "1", {Skip{0}, Number{1}, PastEnd{}}},
        {"to the very end", "1,2,3", {Skip{3}, PastEnd{}}},
        {"garbage is not converted", "x!y,--,1e99999,5", {Skip{3}, Number{5}, PastEnd{}}},
        {"line ends only between items", "1\r\n\r\n2\n\n\n3\r\n", {Skip{2}, Number{3}, PastEnd{}}},
        {"a long run of blanks",
         "1" + std::string(200, ' ') + "2" + std::string(130, ' ') + ", 3",
         {Skip{2}, Number{3}, PastEnd{}}},
        {"long items",
         std::string(150, '7') + "," + std::string(70, '8') + "\r\n9",
         {Skip{2}, Number{9}, PastEnd{}}},
    });
}

TEST(DataFileReader, InputPastEndNamesProgramFileAndRecord) {
    test_support::TempDir dir;
    dir.write("DATSWT", "2\r\nKV1,1,2\r\nKV2,3");
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "fet_guide");
    DataFileReader reader = reader_test::open_reader(console, "DATSWT");
    // Before the first begin_record() the place names only program and file; the record number
    // joins it afterwards.
    EXPECT_EQ(reader.place(), "in fet_guide reading DATSWT");
    EXPECT_EQ(reader.read_number(), 2.0F);
    reader.begin_record(1);
    EXPECT_EQ(reader.read_text(), "KV1");
    reader.skip_items(2);
    reader.begin_record(2);
    EXPECT_EQ(reader.read_text(), "KV2");
    try {
        // Record 2 has a single number left, so the second of the two skipped items is the one
        // that runs past the end.
        reader.skip_items(2);
        FAIL() << "skipped past the end";
    } catch (const console::FatalError& error) {
        EXPECT_EQ(error.message(), "Input past end");
        EXPECT_EQ(error.place(), "in fet_guide reading DATSWT, record 2");
    }
    // The failure has to last: a caller that catches the first error must not get a value from a
    // later read.
    for (int i = 0; i < 2; ++i) {
        // Every further item asked for fails again.
        EXPECT_THROW((void)reader.read_number(), console::FatalError);
    }
}

TEST(DataFileReader, MissingFileIsFileNotFound) {
    test_support::TempDir dir;
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "fet_guide");
    try {
        DataFileReader reader = reader_test::open_reader(console, "DATAMP");
        FAIL() << "opened a missing file";
    } catch (const console::FatalError& error) {
        EXPECT_EQ(error.message(), "File not found");
    }
}

TEST(DataFileReader, BeginRecordPresentsAChangedScreen) {
    test_support::TempDir dir;
    dir.write("DATA", "1\r\nA");
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "test");
    DataFileReader reader = reader_test::open_reader(console, "DATA");
    // Taken after opening, so that only presentations made by begin_record() count. The reader
    // reaches the screen through the callback from open_reader(), which calls console.sync().
    const int opened = services.presentations();
    reader.begin_record(1);
    EXPECT_EQ(services.presentations(), opened);
    console.screen().print("Searching...");
    reader.begin_record(2);
    EXPECT_EQ(services.presentations(), opened + 1);
}

// The characters beyond the limit are dropped and not handed out as another item, so the next read
// gets 5 or 6. The quoted text keeps one character fewer than the bare one, the length of its
// opening quote.
TEST(DataFileReader, TextLongerThanTheBufferIsCut) {
    const std::string long_text(DataFileReader::buffer_size + 5000, 'L');
    run_cases({
        {"unquoted",
         "1," + long_text + ",5\r\n",
         {Number{1}, Text{long_text.substr(0, DataFileReader::buffer_size)}, Number{5}, PastEnd{}}},
        {"quoted",
         "\"" + long_text + "\",6",
         {Text{long_text.substr(0, DataFileReader::buffer_size - 1)}, Number{6}, PastEnd{}}},
        {"skipped", long_text + "," + long_text + ",7", {Skip{2}, Number{7}, PastEnd{}}},
    });
}

TEST(DataFileReader, ReadRecordConvertsTheAskedPositions) {
    test_support::TempDir dir;
    dir.write("DATAMP", "2\r\nKV1,1,2,3,4,5\r\n\"KV 2\",6,7,8,9,10\r\n");
    test_support::MemoryPc services(dir.path());
    console::Console console(services, "test");
    DataFileReader reader = reader_test::open_reader(console, "DATAMP");
    EXPECT_EQ(reader.read_number(), 2.0F);
    std::string text;
    // Positions count the numbers of a record from 0, without the text: 0, 3 and 4 of 1,2,3,4,5
    // give 1, 4 and 5. In the second record position 2 of 6,7,8,9,10 gives 8.
    const std::array positions{0, 3, 4};
    std::array<float, 3> values{};
    reader_test::read_record(reader, 1, text, 5, positions, values);
    EXPECT_EQ(text, "KV1");
    EXPECT_EQ(values, (std::array<float, 3>{1, 4, 5}));
    const std::array second{2};
    std::array<float, 1> value{};
    reader_test::read_record(reader, 2, text, 5, second, value);
    EXPECT_EQ(text, "KV 2");
    EXPECT_EQ(value[0], 8.0F);
    EXPECT_TRUE(reader.at_end());
}

TEST(DataFileReader, SkippingAgreesWithReadingOverRandomFiles) {
    // Files of number items with every kind of separator, larger than the
    // buffer: skipping k items and then reading must give what reading all
    // of them one by one gives.
    std::mt19937 random(20240611);
    const char* separators[] = {",", "\r\n", "\n", " ", "  ,  ", " ,", ", ", "\r\n\r\n", ",,", "\t", "\r"};
    for (int file = 0; file < 4; ++file) {
        std::string bytes;
        int items = 0;
        // One and a half buffers of bytes, so the reader has to refill at least once in every
        // file.
        while (bytes.size() < 3 * DataFileReader::buffer_size / 2) {
            const int length = std::uniform_int_distribution<int>(1, file == 3 ? 90 : 6)(random);
            for (int i = 0; i < length; ++i) bytes += static_cast<char>('0' + random() % 10);
            const char* separator = separators[random() % std::size(separators)];
            bytes += separator;
            // Two commas also enclose an empty item, as in 4,,7, which reads as 4, 0, 7. The
            // string_view makes this a comparison of characters; comparing the pointers would not
            // be reliable.
            items += std::string_view(separator) == ",," ? 2 : 1;
            // Blanks after a separator add no item, so the count stays as it is.
            if (file == 2 && random() % 50 == 0) bytes.append(random() % 200, ' ');
        }
        test_support::TempDir dir;
        dir.write("DATA", bytes);
        std::vector<float> all;
        {
            test_support::MemoryPc services(dir.path());
            console::Console console(services, "test");
            DataFileReader reader = reader_test::open_reader(console, "DATA");
            // Reading exactly the counted items and then being at the end proves the count;
            // without that the comparison below would rest on a wrong list.
            for (int i = 0; i < items; ++i) all.push_back(reader.read_number());
            EXPECT_TRUE(reader.at_end());
        }
        for (std::size_t piece : {std::size_t{0}, std::size_t{997}}) {
            PiecewiseServices pieces(dir.path(), piece);
            console::Console console(pieces, "test");
            DataFileReader reader = reader_test::open_reader(console, "DATA");
            std::size_t next = 0;
            while (next < all.size()) {
                const auto skip = std::uniform_int_distribution<std::size_t>(0, 40)(random);
                // Stops when no item would be left to read after the skip: with 10 items left, a
                // skip of 9 is still checked and a skip of 10 is not made.
                if (next + skip >= all.size()) break;
                reader.skip_items(static_cast<std::int64_t>(skip));
                next += skip;
                // An ASSERT, because after one mismatch the reader and the list are out of step
                // and every later comparison would fail too.
                ASSERT_EQ(reader.read_number(), all[next]) << "item " << next << " of file " << file;
                ++next;
            }
        }
    }
}

// The number items as the file holds them and where each item starts, also
// across many buffer fills: what the catalogue tool's diagnostics name.
TEST(DataFileReader, NumberTextsAndItemPositions) {
    struct Item {
        bool number;
        std::string text;
        std::int64_t line;
        std::int64_t column;
    };
    std::string bytes = "3\r\n";
    std::vector<Item> items{{true, "3", 1, 1}};
    // Blank lines, blanks before items, a number ended by a blank, quoted
    // texts with commas; then enough lines for several buffer fills.
    bytes += "\r\n  \"A,B\", -.5 7x,+1D2\r\n";
    // Lines and columns count from 1, and a quoted item starts at its quote. After two blanks
    // "A,B" fills columns 3 to 7, then a comma and a blank put -.5 at 10, 7x at 14 and +1D2 at 17.
    // The line is 3 because the blank line counts.
    items.insert(items.end(),
                 {{false, "A,B", 3, 3}, {true, "-.5", 3, 10}, {true, "7x", 3, 14}, {true, "+1D2", 3, 17}});
    for (int line = 4; line < 4 + 9000; ++line) {
        const std::string text = "\"PART" + std::to_string(line) + "\"";
        bytes += text + ",1.25\n";
        items.push_back({false, text.substr(1, text.size() - 2), line, 1});
        // The quoted text fills columns 1 to its size and the comma takes the next, so the number
        // starts at size + 2: "PART4" with quotes is 7 long, which gives column 9.
        items.push_back({true, "1.25", line, static_cast<std::int64_t>(text.size()) + 2});
    }
    for (std::size_t piece : piece_sizes) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        test_support::TempDir dir;
        dir.write("DATA", bytes);
        PiecewiseServices services(dir.path(), piece);
        console::Console console(services, "test");
        DataFileReader reader = reader_test::open_reader(console, "DATA");
        // Switched on before the first item is read, so that lines and columns are counted from
        // the start of the file.
        reader.track_positions();
        for (const Item& item : items) {
            // Asking for the position does not use the item up: the read below must still return
            // that same item.
            const auto position = reader.next_item_position();
            ASSERT_TRUE(position) << item.text;
            ASSERT_EQ(position->line, item.line) << item.text;
            ASSERT_EQ(position->column, item.column) << item.text;
            // The kind of read matters because a blank ends a number but not a text: -.5 7x is two
            // number items and would be one text. The number's text comes back as written, 7x
            // included.
            ASSERT_EQ(item.number ? reader.read_number_text() : reader.read_text(), item.text);
        }
        EXPECT_FALSE(reader.next_item_position());
    }
}
