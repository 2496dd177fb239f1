// The characteristic search apart from the dialogue: which devices pass and
// the ordering (the search screen with each guide's limit: tests/both_guides).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide_common/search_screen.hpp"

namespace fet_query_test {
namespace {

using guide_common::MatchRow;
using guide_common::MatchTable;
using guide_common::SearchCriteria;

// Only fields 1 and 2 are set, which is why the ordering tests below sort by exactly these two
// indexes.
MatchRow row(std::string part, float first, float second) {
    MatchRow r;
    r.part_number = std::move(part);
    r.fields[1] = first;
    r.fields[2] = second;
    return r;
}

// Returns the part numbers in table order, so one comparison checks both which rows are present
// and how they are ordered.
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
    // In the case of ties by the second, the first field puts C (7) ahead of the three rows with
    // 2; these are then ordered by 3, 2, 1 into B, D, A. In the full tie A, B and D are equal in
    // both fields and must not change places.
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

// Fields 0 and 7 are not sort keys. They are given marked values to show that they move along with
// the part number when A goes from index 0 to index 1.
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
    // Abandoning does not restore the table. B and C are tied at 5 and a finished second phase
    // would put C first with its 9, but they stay as the first phase left them.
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
    // The first phase asks nothing, or the count would be higher. In the second, the first pass
    // exchanges A and B, and the next finds nothing to do and ends the ordering.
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
    // The values are a field index with its lower and upper end, the same again for the second
    // field, and the wanted package, where 0 accepts any.
    SearchCriteria criteria{2, {-10, -2}, 3, {0, 99999}, 0};
    std::array<float, guide_common::match_field_count> fields{};
    // criteria is captured by reference, so the package set further down takes effect in later
    // calls of the same lambda.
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
    // Both values lie within their limits, so the package alone rejects this device.
    EXPECT_FALSE(with(1, -5, 5));
}

}  // namespace
}  // namespace fet_query_test
