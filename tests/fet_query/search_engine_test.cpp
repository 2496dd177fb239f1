// The characteristic search apart from the dialogue: which devices pass,
// where the scan stops, the ordering and its abandon key, and the search
// screen's texts (with the FET guide's limit of 12).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fet_guide/characteristic_tables.hpp"
#include "typed_query.hpp"
#include "guide_common/data_file.hpp"
#include "guide_common/search_screen.hpp"
#include "screen_check.hpp"

namespace fet_query_test {
namespace {

using guide_common::MatchRow;
using guide_common::MatchTable;
using guide_common::SearchCriteria;
using test_support::dump;
using test_support::has_text;

MatchRow row(std::string part, float first, float second) {
    MatchRow r;
    r.part_number = std::move(part);
    r.fields[1] = first;
    r.fields[2] = second;
    return r;
}

std::vector<std::string> parts(const MatchTable& table) {
    std::vector<std::string> out;
    for (const MatchRow& r : table.rows) out.push_back(r.part_number);
    return out;
}

TEST(Ordering, DescendingByFirstThenSecondKeepingFileOrderOfTies) {
    struct Case {
        const char* what;
        std::vector<MatchRow> rows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"numeric, not textual", {row("A", 1, 0), row("B", 5, 0), row("C", 10, 0)}, {"C", "B", "A"}},
        {"negative gate currents", {row("A", -5, 0), row("B", -0.1F, 0)}, {"B", "A"}},
        {"zero before negatives", {row("A", -3, 0), row("B", -0.5F, 0), row("C", 0, 0)}, {"C", "B", "A"}},
        {"ties by the second",
         {row("A", 2, 1), row("B", 2, 3), row("C", 7, 0), row("D", 2, 2)},
         {"C", "B", "D", "A"}},
        {"full ties keep file order",
         {row("A", 2, 2), row("B", 2, 2), row("C", 3, 1), row("D", 2, 2)},
         {"C", "A", "B", "D"}},
        {"one row", {row("A", 1, 1)}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchTable table{c.rows};
        EXPECT_EQ(guide_common::order_matches(table, 1, 2), guide_common::OrderOutcome::ordered);
        EXPECT_EQ(parts(table), c.expected);
    }
}

TEST(Ordering, ExchangesSwapWholeRows) {
    MatchTable table{{row("A", 1, 9), row("B", 2, 8)}};
    table.rows[0].fields[0] = 7;
    table.rows[0].fields[7] = 42;
    guide_common::order_matches(table, 1, 2);
    ASSERT_EQ(parts(table), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(table.rows[1].fields[0], 7);
    EXPECT_EQ(table.rows[1].fields[2], 9);
    EXPECT_EQ(table.rows[1].fields[7], 42);
}

TEST(Ordering, AbandonIsAskedOnlyDuringTheSecondPhase) {
    // The first question comes after phase 1 has finished: the rows stand in
    // order of the first field, ties not yet ordered by the second.
    MatchTable table{{row("A", 1, 1), row("B", 5, 1), row("C", 5, 9)}};
    int asked = 0;
    const auto outcome = guide_common::order_matches(table, 1, 2, [&] {
        ++asked;
        return true;
    });
    EXPECT_EQ(outcome, guide_common::OrderOutcome::abandoned);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(parts(table), (std::vector<std::string>{"B", "C", "A"}));

    // Asked before every step of every pass: 2 steps, 2 passes (one exchange, then none).
    MatchTable ordered{{row("A", 5, 1), row("B", 5, 9), row("C", 1, 0)}};
    asked = 0;
    guide_common::order_matches(ordered, 1, 2, [&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(parts(ordered), (std::vector<std::string>{"B", "A", "C"}));

    // One row: no step, so no key is read.
    MatchTable single{{row("A", 1, 1)}};
    asked = 0;
    guide_common::order_matches(single, 1, 2, [&] {
        ++asked;
        return true;
    });
    EXPECT_EQ(asked, 0);
}

TEST(Passing, PackageAndBothClosedIntervals) {
    SearchCriteria criteria{2, {-10, -2}, 3, {0, 99999}, 0};
    std::array<float, guide_common::match_field_count> fields{};
    const auto with = [&](float package, float first, float second) {
        fields[0] = package;
        fields[2] = first;
        fields[3] = second;
        return guide_common::passes(criteria, fields);
    };
    EXPECT_TRUE(with(7, -10, 0));     // both lower ends included
    EXPECT_TRUE(with(7, -2, 99999));  // both upper ends included
    EXPECT_FALSE(with(7, -1.9F, 5));
    EXPECT_FALSE(with(7, -5, -0.1F));
    criteria.wanted_package = 7;
    EXPECT_TRUE(with(7, -5, 5));
    EXPECT_FALSE(with(1, -5, 5));
}

// A search on fixture files through the search screen, as the guide runs it.
class SearchScreen : public ::testing::Test {
protected:
    SearchScreen() {
        dir.write("config.zvk", "-1");
        palette = guide_common::palette_from_flag(-1);
    }
    guide_common::SearchEnd search(std::string_view records, const SearchCriteria& criteria,
                                   bool ordered = true, int numbers = 6) {
        dir.write("DATA", records);
        datafile::DataFileReader file = guide_common::open_presenting_data_file(console, "DATA");
        console.screen().set_colour(palette.bright_white, palette.white);
        console.screen().clear();
        const guide_common::SearchSettings spec{numbers, fet_guide::match_limit,
                                                fet_guide::more_than_limit_text, ordered};
        return guide_common::run_search_screen(console, palette, file, spec, criteria, table);
    }
    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }

    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "fet_guide"};
    guide_common::Palette palette;
    MatchTable table;
};

// Records of six numbers: package, two parameters, section, page, trailing.
std::string records(const std::vector<std::pair<std::string, float>>& devices, int count = -1) {
    std::string text = std::to_string(count < 0 ? static_cast<int>(devices.size()) : count) + "\r\n";
    for (const auto& [part, value] : devices)
        text += part + ",7," + std::to_string(value) + ",50,3,132,0\r\n";
    return text;
}

const SearchCriteria open_criteria{1, {0, 99999}, 2, {0, 99999}, 0};

TEST_F(SearchScreen, CountLineOfThreeMatches) {
    const auto end = search(records({{"A", 1}, {"B", 2}, {"C", 3}}), open_criteria);
    EXPECT_EQ(end, guide_common::SearchEnd::results);
    const console::Screen& s = screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 7, 1, "Searching...", blink_yellow, white));
    EXPECT_TRUE(s.cell(7, 1).blink);
    EXPECT_TRUE(test_support::row_is_blank(s, 8));
    EXPECT_TRUE(has_text(s, 9, 6, "Located  3  matches", bright_white, white));
    EXPECT_TRUE(has_text(s, 10, 1, "Sorting...", bright_white, white));
    EXPECT_EQ(parts(table), (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(SearchScreen, OneMatchHasNoLineEndAndIgnoresTheAbandonKey) {
    services.on_open = [this](std::string_view) { services.type_ahead("X"); };
    const auto end = search(records({{"A", 1}, {"B", -1}}), open_criteria);
    EXPECT_EQ(end, guide_common::SearchEnd::results);
    const console::Screen& s = screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 9, 6, "Located  1  matchSorting..."));
    EXPECT_EQ(table.match_count(), 1);
}

TEST_F(SearchScreen, TheCountLineIsRewrittenInPlace) {
    services.record_frames = true;
    std::vector<std::pair<std::string, float>> devices;
    for (int i = 1; i <= 10; ++i) devices.emplace_back("P" + std::to_string(i), static_cast<float>(i));
    search(records(devices), open_criteria);
    const console::Screen& s = screen();
    SCOPED_TRACE(dump(s));
    EXPECT_EQ(s.row_trimmed(9), "     Located  10  matches");
    EXPECT_TRUE(has_text(s, 10, 1, "Sorting..."));
    // Shown while the file is read: an earlier count stood on the same row.
    bool seen_two = false;
    for (const console::Screen& frame : services.frames)
        seen_two |= frame.row_trimmed(9) == "     Located  2  matches";
    EXPECT_TRUE(seen_two);
}

TEST_F(SearchScreen, TwelvePassingDevicesAreAllKept) {
    std::vector<std::pair<std::string, float>> devices;
    for (int i = 1; i <= 12; ++i) devices.emplace_back("P" + std::to_string(i), static_cast<float>(i));
    devices.emplace_back("OUT", -1.0F);
    EXPECT_EQ(search(records(devices), open_criteria), guide_common::SearchEnd::results);
    EXPECT_EQ(table.match_count(), 12);
    EXPECT_TRUE(has_text(screen(), 10, 1, "Sorting..."));
}

TEST_F(SearchScreen, TheThirteenthPassingDeviceEndsTheScan) {
    std::vector<std::pair<std::string, float>> devices;
    for (int i = 1; i <= 12; ++i) devices.emplace_back("P" + std::to_string(i), static_cast<float>(i));
    devices.emplace_back("LAST", 99.0F);
    // The count promises more records than the file holds: reading on would
    // end in "Input past end".
    EXPECT_EQ(search(records(devices, 40), open_criteria), guide_common::SearchEnd::results);
    const console::Screen& s = screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 9, 6, "Located  12  matches"));
    EXPECT_TRUE(has_text(s, 10, 1, "...More than 12 Korvantel parts meet your needs.", bright_white, white));
    EXPECT_TRUE(has_text(s, 11, 1, "Sorting..."));
    // The first 12 in file order, whatever the values of the others.
    ASSERT_EQ(table.match_count(), 12);
    EXPECT_EQ(table.rows.front().part_number, "P12");
    EXPECT_EQ(table.rows.back().part_number, "P1");
}

TEST_F(SearchScreen, NoMatchAndAnEmptyFile) {
    EXPECT_EQ(search(records({{"A", -1}, {"B", -2}}), open_criteria), guide_common::SearchEnd::no_match);
    EXPECT_EQ(table.match_count(), 0);
    EXPECT_EQ(search("0\r\n", open_criteria), guide_common::SearchEnd::no_match);
    EXPECT_TRUE(test_support::row_is_blank(screen(), 9));
}

TEST_F(SearchScreen, FileOrderWithoutSorting) {
    EXPECT_EQ(search(records({{"A", 1}, {"B", 3}, {"C", 2}}), open_criteria, false),
              guide_common::SearchEnd::results);
    EXPECT_EQ(parts(table), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(test_support::row_is_blank(screen(), 10));
}

TEST_F(SearchScreen, AbandonKeyDuringOrdering) {
    struct Case {
        std::string typed_ahead;
        guide_common::SearchEnd end;
    };
    const Case cases[] = {
        {"X", guide_common::SearchEnd::abandoned},
        {"x", guide_common::SearchEnd::abandoned},
        {"a", guide_common::SearchEnd::results},  // consumed and lost
        {"aX", guide_common::SearchEnd::abandoned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed ahead '" + c.typed_ahead + "'");
        services.on_open = [&](std::string_view) { services.type_ahead(c.typed_ahead); };
        EXPECT_EQ(search(records({{"A", 1}, {"B", 3}, {"C", 2}}), open_criteria), c.end);
        EXPECT_EQ(services.poll_key(), std::nullopt);
    }
}

TEST_F(SearchScreen, RecordsWithMoreNumbersThanKeptAndPackageTest) {
    // Nine numbers a record, as in the dual amplifier file: the ninth is read past.
    const std::string dual =
        "3\r\n"
        "D1,7,-5,3,100,2,1,4,55,9\r\n"
        "D2,2,-6,3,100,2,1,4,56,9\r\n"
        "D3,7,-7,3,100,2,1,4,57,9\r\n";
    SearchCriteria criteria{1, {-99999, 0}, 3, {0, 99999}, 7};
    EXPECT_EQ(search(dual, criteria, true, 9), guide_common::SearchEnd::results);
    EXPECT_EQ(parts(table), (std::vector<std::string>{"D1", "D3"}));
    EXPECT_EQ(table.rows[0].fields[7], 55);
}

}  // namespace
}  // namespace fet_query_test
