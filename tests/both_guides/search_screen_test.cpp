// The search screen of the look-up by characteristics in either guide, with
// the guide's limit: the count line, the line that says more passed, where
// the scan stops, the ordering and its abandon key.
#include <string>
#include <utility>
#include <vector>

#include "both_guides.hpp"
#include "guide_common/data_file.hpp"
#include "guide_common/palette.hpp"

namespace both_guides {
namespace {

using guide_common::MatchTable;
using guide_common::SearchCriteria;
using guide_common::SearchEnd;
using test_support::dump;
using test_support::has_text;

std::vector<std::string> parts(const MatchTable& table) {
    std::vector<std::string> out;
    for (const guide_common::MatchRow& r : table.rows) out.push_back(r.part_number);
    return out;
}

// The numbers of a record in these tests: six for the FET guide (package,
// two parameters, section, page, trailing), a device record's eight for the
// DYNAVOLT guide.
template <class Guide>
constexpr int record_numbers = 6;
template <>
constexpr int record_numbers<test_support::Dynavolt> = 8;

// Records of `numbers` numbers: package, two parameters, section, page, the
// rest 0.
std::string records(const std::vector<std::pair<std::string, float>>& devices, int count, int numbers) {
    std::string text = std::to_string(count < 0 ? static_cast<int>(devices.size()) : count) + "\r\n";
    for (const auto& [part, value] : devices) {
        text += part + ",7," + std::to_string(value) + ",50,3,132";
        for (int n = 5; n < numbers; ++n) text += ",0";
        text += "\r\n";
    }
    return text;
}

/// P1 to P`count` with the values 1 to `count`.
std::vector<std::pair<std::string, float>> numbered(int count) {
    std::vector<std::pair<std::string, float>> devices;
    for (int i = 1; i <= count; ++i) devices.emplace_back("P" + std::to_string(i), static_cast<float>(i));
    return devices;
}

const SearchCriteria open_criteria{1, {0, 99999}, 2, {0, 99999}, 0};

// A search on fixture files through the search screen, as the guide runs it.
template <class Guide>
class SearchScreen : public ::testing::Test {
protected:
    SearchScreen() { dir.write("config.zvk", "-1"); }
    /// Records of the guide's length.
    static std::string records(const std::vector<std::pair<std::string, float>>& devices, int count = -1) {
        return both_guides::records(devices, count, record_numbers<Guide>);
    }
    SearchEnd search(std::string_view records, const SearchCriteria& criteria, bool ordered = true,
                     int numbers = record_numbers<Guide>) {
        dir.write("DATA", records);
        datafile::DataFileReader file = guide_common::open_presenting_data_file(console, "DATA");
        console.screen().set_colour(palette.bright_white, palette.white);
        console.screen().clear();
        return guide_common::run_search_screen(console, palette, file, Guide::search_settings(numbers, ordered),
                                               criteria, table);
    }
    [[nodiscard]] const console::Screen& screen() const { return console.screen(); }

    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, std::string(Guide::program)};
    guide_common::Palette palette = guide_common::palette_from_flag(-1);
    MatchTable table;
};
TYPED_TEST_SUITE(SearchScreen, Guides, GuideName);

TYPED_TEST(SearchScreen, CountLineOfThreeMatches) {
    const auto end = this->search(this->records({{"A", 1}, {"B", 2}, {"C", 3}}), open_criteria);
    EXPECT_EQ(end, SearchEnd::results);
    const console::Screen& s = this->screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 7, 1, "Searching...", blink_yellow, white));
    EXPECT_TRUE(s.cell(7, 1).blink);
    EXPECT_TRUE(test_support::row_is_blank(s, 8));
    EXPECT_TRUE(has_text(s, 9, 6, "Located  3  matches", bright_white, white));
    EXPECT_TRUE(has_text(s, 10, 1, "Sorting...", bright_white, white));
    EXPECT_EQ(parts(this->table), (std::vector<std::string>{"C", "B", "A"}));
}

TYPED_TEST(SearchScreen, OneMatchHasNoLineEndAndIgnoresTheAbandonKey) {
    this->services.on_open = [this](std::string_view) { this->services.type_ahead("X"); };
    const auto end = this->search(this->records({{"A", 1}, {"B", -1}}), open_criteria);
    EXPECT_EQ(end, SearchEnd::results);
    const console::Screen& s = this->screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 9, 6, "Located  1  matchSorting..."));
    EXPECT_EQ(this->table.match_count(), 1);
}

TYPED_TEST(SearchScreen, TheCountLineIsRewrittenInPlace) {
    this->services.record_frames = true;
    this->search(this->records(numbered(10)), open_criteria);
    const console::Screen& s = this->screen();
    SCOPED_TRACE(dump(s));
    EXPECT_EQ(s.row_trimmed(9), "     Located  10  matches");
    EXPECT_TRUE(has_text(s, 10, 1, "Sorting..."));
    // Shown while the file is read: an earlier count stood on the same row.
    bool seen_two = false;
    for (const console::Screen& frame : this->services.frames)
        seen_two |= frame.row_trimmed(9) == "     Located  2  matches";
    EXPECT_TRUE(seen_two);
}

TYPED_TEST(SearchScreen, AsManyPassingDevicesAsTheLimitAreAllKept) {
    auto devices = numbered(TypeParam::match_limit);
    devices.emplace_back("OUT", -1.0F);
    EXPECT_EQ(this->search(this->records(devices), open_criteria), SearchEnd::results);
    EXPECT_EQ(this->table.match_count(), TypeParam::match_limit);
    EXPECT_TRUE(has_text(this->screen(), 10, 1, "Sorting..."));
}

TYPED_TEST(SearchScreen, ThePassingDeviceAfterTheLimitEndsTheScan) {
    const std::string limit = std::to_string(TypeParam::match_limit);
    auto devices = numbered(TypeParam::match_limit);
    devices.emplace_back("LAST", 99.0F);
    // The count promises more records than the file holds: reading on would
    // end in "Input past end".
    EXPECT_EQ(this->search(this->records(devices, 40), open_criteria), SearchEnd::results);
    const console::Screen& s = this->screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 9, 6, "Located  " + limit + "  matches"));
    EXPECT_TRUE(has_text(s, 10, 1, TypeParam::more_than_limit_line, bright_white, white));
    EXPECT_TRUE(has_text(s, 11, 1, "Sorting..."));
    // The first ones in file order, whatever the values of the others.
    ASSERT_EQ(this->table.match_count(), TypeParam::match_limit);
    EXPECT_EQ(this->table.rows.front().part_number, "P" + limit);
    EXPECT_EQ(this->table.rows.back().part_number, "P1");
}

TYPED_TEST(SearchScreen, EqualKeysKeepTheFileOrder) {
    const std::string limit = std::to_string(TypeParam::match_limit);
    std::vector<std::pair<std::string, float>> devices;
    for (int i = 1; i <= TypeParam::match_limit + 1; ++i) devices.emplace_back("D" + std::to_string(i), 1.0F);
    // 30 announced, one more than the limit present: the scan must stop at the last.
    EXPECT_EQ(this->search(this->records(devices, 30), open_criteria), SearchEnd::results);
    const console::Screen& s = this->screen();
    SCOPED_TRACE(dump(s));
    EXPECT_TRUE(has_text(s, 9, 6, "Located  " + limit + "  matches"));
    EXPECT_TRUE(has_text(s, 10, 1, TypeParam::more_than_limit_line));
    EXPECT_TRUE(has_text(s, 11, 1, "Sorting..."));
    EXPECT_EQ(this->table.rows.front().part_number, "D1");
    EXPECT_EQ(this->table.rows.back().part_number, "D" + limit);
}

TYPED_TEST(SearchScreen, NoMatchAndAnEmptyFile) {
    EXPECT_EQ(this->search(this->records({{"A", -1}, {"B", -2}}), open_criteria), SearchEnd::no_match);
    EXPECT_EQ(this->table.match_count(), 0);
    EXPECT_EQ(this->search("0\r\n", open_criteria), SearchEnd::no_match);
    EXPECT_TRUE(test_support::row_is_blank(this->screen(), 9));
}

TYPED_TEST(SearchScreen, FileOrderWithoutSorting) {
    EXPECT_EQ(this->search(this->records({{"A", 1}, {"B", 3}, {"C", 2}}), open_criteria, false),
              SearchEnd::results);
    EXPECT_EQ(parts(this->table), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(test_support::row_is_blank(this->screen(), 10));
}

TYPED_TEST(SearchScreen, AbandonKeyDuringOrdering) {
    struct Case {
        std::string typed_ahead;
        SearchEnd end;
    };
    const Case cases[] = {
        {"X", SearchEnd::abandoned},
        {"x", SearchEnd::abandoned},
        {"a", SearchEnd::results},  // consumed and lost
        {"aX", SearchEnd::abandoned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed ahead '" + c.typed_ahead + "'");
        this->services.on_open = [&](std::string_view) { this->services.type_ahead(c.typed_ahead); };
        EXPECT_EQ(this->search(this->records({{"A", 1}, {"B", 3}, {"C", 2}}), open_criteria), c.end);
        EXPECT_EQ(this->services.poll_key(), std::nullopt);
    }
}

using FetSearchScreen = SearchScreen<test_support::Fet>;

TEST_F(FetSearchScreen, RecordsWithMoreNumbersThanKeptAndPackageTest) {
    // Nine numbers a record, as in the dual amplifier file: the ninth is read past.
    const std::string dual =
        "3\r\n"
        "D1,7,-5,3,100,2,1,4,55,9\r\n"
        "D2,2,-6,3,100,2,1,4,56,9\r\n"
        "D3,7,-7,3,100,2,1,4,57,9\r\n";
    SearchCriteria criteria{1, {-99999, 0}, 3, {0, 99999}, 7};
    EXPECT_EQ(search(dual, criteria, true, 9), SearchEnd::results);
    EXPECT_EQ(parts(table), (std::vector<std::string>{"D1", "D3"}));
    EXPECT_EQ(table.rows[0].fields[7], 55);
}

}  // namespace
}  // namespace both_guides
