// The look-up engine over small data and cross-reference files.
#include "guide_common/part_number_lookup.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.hpp"
#include "datafile/record_count.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

namespace {

using guide_common::CrossReferenceLayout;
using guide_common::CrossReferenceOrder;
using guide_common::DataFileLayout;

// The number is how many values follow the part number in each record, so a FIRST record looks
// like "A,1,2,3". The order is the search order, and a found record's file_index counts from 0 in
// it.
constexpr DataFileLayout two_files[] = {{"FIRST", 3}, {"SECOND", 2}};
// Both bounds belong to the range and are compared as text, not by the number inside the name.
constexpr guide_common::ApproximateRange range{"2SK1100000", "2SK508ZZZZZ"};
// The order says which item of a record is the replacement: here "R1,X1" replaces X1 by R1, while
// the layout below reads "X1,R1" for the same.
constexpr CrossReferenceLayout replacement_first{"XR", CrossReferenceOrder::replacement_first, range};
constexpr CrossReferenceLayout replacement_second{"XR", CrossReferenceOrder::cross_referenced_first,
                                                  std::nullopt};

// The members build on one another in this order: the services need the directory's path and the
// console needs the services.
class Lookup : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "test"};

    std::optional<guide_common::FoundRecord> find(std::string_view part_number) {
        return guide_common::find_part_number(console, two_files, part_number);
    }
    // Returns "no error" when nothing is thrown, so a missing error shows up as a plain text
    // mismatch.
    std::string fatal_message(const std::function<void()>& body) {
        try {
            body();
        } catch (const console::FatalError& error) {
            return error.message();
        }
        return "no error";
    }
};

TEST_F(Lookup, FirstFileAndFirstRecordWin) {
    dir.write("FIRST", "3\r\nA1,1,2,3\r\nDUP,4,5,6\r\nDUP,7,8,9\r\n");
    // A1 stands in both files to show that the earlier file wins. The quotes are not part of the
    // name.
    dir.write("SECOND", "2\r\nB1,10,11\r\n\"A1\",12,13\r\n");
    auto found = find("DUP");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file_index, 0U);
    EXPECT_EQ(found->numbers, (std::vector<float>{4, 5, 6}));
    found = find("A1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file_index, 0U);
    found = find("B1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file_index, 1U);
    EXPECT_EQ(found->numbers, (std::vector<float>{10, 11}));
}

TEST_F(Lookup, ComparesExactlyAndCaseSensitively) {
    // The quotes keep the blank inside "AB 12", so it is a different name from "AB12", and a mere
    // beginning such as "AB1" matches nothing.
    dir.write("FIRST", "3\r\nab12,1,2,3\r\n\"AB 12\",1,2,3\r\nAB123,1,2,3\r\n");
    dir.write("SECOND", "0\r\n");
    for (std::string_view part_number : {"AB12", "ab12x", "AB1", "AB 12x"}) {
        EXPECT_FALSE(find(part_number)) << part_number;
    }
    EXPECT_TRUE(find("ab12"));  // found only by a text that normalisation never gives
}

TEST_F(Lookup, ReadsEveryRecordInFullAndHonoursTheCount) {
    // Numbers that look like part numbers must not be taken for one; the
    // record beyond the count is never read.
    dir.write("FIRST", "2\r\nX,7,8,9\r\nY,1,2,3\r\nZ,4,5,6\r\n");
    dir.write("SECOND", "0\r\n");
    // If a record's numbers were left unread after its name failed to match, the 7 would be taken
    // for the next record's name.
    EXPECT_FALSE(find("7"));
    EXPECT_FALSE(find("8"));
    EXPECT_TRUE(find("Y"));
    EXPECT_FALSE(find("Z"));
}

TEST_F(Lookup, RecordCountsBelowOneContributeNothing) {
    // 0.5 is cut to 0. A FIRST without records is no error: the search goes on and finds A in
    // SECOND.
    for (std::string_view count : {"0", "-3", "0.5"}) {
        dir.write("FIRST", std::string(count) + "\r\nA,1,2,3\r\n");
        dir.write("SECOND", "1\r\nA,5,6\r\n");
        auto found = find("A");
        ASSERT_TRUE(found) << count;
        EXPECT_EQ(found->file_index, 1U) << count;
    }
    dir.write("FIRST", "1.9\r\nA,1,2,3\r\nB,1,2,3\r\n");  // fractions are cut off
    EXPECT_TRUE(find("A"));
    EXPECT_FALSE(find("B"));
}

TEST_F(Lookup, FileErrorsArriveOnlyWhenTheSearchReachesTheFile) {
    dir.write("FIRST", "1\r\nA,1,2,3\r\n");
    EXPECT_TRUE(find("A"));  // SECOND is missing but never reached
    EXPECT_EQ(fatal_message([&] { (void)find("B"); }), "File not found");

    // The count promises three records and the file holds one, so a part number that is not there
    // runs into the end of the file.
    dir.write("SECOND", "3\r\nB,1,2\r\n");
    EXPECT_EQ(fatal_message([&] { (void)find("C"); }), "Input past end");
    // The name A does not match, yet its missing numbers still raise the error, because a record
    // is read in full before the search moves on.
    dir.write("FIRST", "1\r\nA,1\r\n");  // ends in the middle of a record
    EXPECT_EQ(fatal_message([&] { (void)find("C"); }), "Input past end");
    dir.write("FIRST", "");
    EXPECT_EQ(fatal_message([&] { (void)find("C"); }), "Input past end");
}

TEST(CrossReferenceCount, ComparesRecordsOneToNMinusOne) {
    // Records are compared while their number is below N, but the first one always is. For 2.5
    // these are records 1 and 2, for 3 also 1 and 2, and for -5 just record 1.
    const struct {
        float count;
        std::int64_t compared;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 1}, {2.5F, 2}, {3, 2}, {4, 3}, {100, 99}};
    for (const auto& c : cases) EXPECT_EQ(datafile::records_to_compare(c.count), c.compared) << c.count;
}

TEST_F(Lookup, CrossReferenceComparesOnlyRecordsOneToNMinusOne) {
    const std::string records = "\"R1\",\"X1\"\r\n\"R2\",\"X2\"\r\n\"R3\",\"X3\"\r\n";
    const struct {
        std::string_view count;
        std::string_view part_number;
        bool found;
    } cases[] = {
        {"3", "X1", true}, {"3", "X2", true},  {"3", "X3", false},  // record N is never compared
        {"2", "X1", true}, {"2", "X2", false},                      // N of 2 or less: record 1 only
        {"1", "X1", true}, {"0", "X1", true},  {"-1", "X1", true}, {"0", "X2", false}, {"4", "X3", true},
    };
    // The three records stay the same and only the count changes, so N alone decides: X3 is missed
    // with 3 and found with 4.
    for (const auto& c : cases) {
        dir.write("XR", std::string(c.count) + "\r\n" + records);
        auto result = guide_common::check_cross_reference(console, replacement_first, c.part_number);
        EXPECT_EQ(result.replacement.has_value(), c.found) << "N " << c.count << ", " << c.part_number;
    }
}

TEST_F(Lookup, CrossReferenceItemOrderAndFirstMatchWins) {
    // LAST fills the place of record N, which is not compared; without it the third record, needed
    // for TYPED2, would be out of reach.
    dir.write("XR", "4\r\nREPL,TYPED\r\nOTHER,TYPED\r\nTYPED2,REPL2\r\nLAST,LAST\r\n");
    auto result = guide_common::check_cross_reference(console, replacement_first, "TYPED");
    ASSERT_TRUE(result.replacement);
    EXPECT_EQ(*result.replacement, "REPL");
    // REPL occurs only as a replacement, and that side of a record is not searched.
    EXPECT_FALSE(guide_common::check_cross_reference(console, replacement_first, "REPL").replacement);

    result = guide_common::check_cross_reference(console, replacement_second, "TYPED2");
    ASSERT_TRUE(result.replacement);
    EXPECT_EQ(*result.replacement, "REPL2");
    EXPECT_FALSE(result.approximate);
}

TEST_F(Lookup, ApproximateRangeFollowsTextOrder) {
    // "2SK12" is above the lower bound because its fifth character, 2, beats the bound's 1.
    // "2SK110" is a mere beginning of the bound and so below it, and "2SK508ZZZZZZ" goes one Z
    // past the upper bound.
    const struct {
        std::string_view part_number;
        bool approximate;
    } cases[] = {
        {"2SK12", true},      {"2SK30", true},       {"2SK508", true},        {"2SK508A", true},
        {"2SK1100000", true}, {"2SK508ZZZZZ", true}, {"2SK11", false},        {"2SK110", false},
        {"2SK1000", false},   {"2SK509", false},     {"2SK508ZZZZZZ", false}, {"3SK12", false},
        {"2N4416", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(range.contains(c.part_number), c.approximate) << c.part_number;
        // With a count of 2 only record 1 is compared, so the file needs no second record.
        dir.write("XR", "2\r\n\"R\",\"" + std::string(c.part_number) + "\"\r\n");
        auto result = guide_common::check_cross_reference(console, replacement_first, c.part_number);
        ASSERT_TRUE(result.replacement) << c.part_number;
        EXPECT_EQ(result.approximate, c.approximate) << c.part_number;
    }
}

TEST_F(Lookup, FlagAfterAMissComesFromTheLastRecordRead) {
    // Records 1 and 2 are compared. The last one read holds 2N1, outside the range, so the flag is
    // false although 2SK30 came before it. In the second file 2SK30 is read last and the flag is
    // true. After a miss it therefore says nothing about the part number asked for.
    dir.write("XR", "3\r\nR1,2SK30\r\nR2,2N1\r\nR3,2SK40\r\n");
    auto result = guide_common::check_cross_reference(console, replacement_first, "NONE");
    EXPECT_FALSE(result.replacement);
    EXPECT_FALSE(result.approximate);
    dir.write("XR", "3\r\nR1,2N1\r\nR2,2SK30\r\nR3,2N2\r\n");
    EXPECT_TRUE(guide_common::check_cross_reference(console, replacement_first, "NONE").approximate);
}

TEST_F(Lookup, CrossReferenceFileErrors) {
    EXPECT_EQ(
        fatal_message([&] { (void)guide_common::check_cross_reference(console, replacement_first, "A"); }),
        "File not found");
    // A count with no records behind it fails at the first read, and the file below, with one of
    // the two records to be compared, at the second.
    dir.write("XR", "5\r\n");
    EXPECT_EQ(
        fatal_message([&] { (void)guide_common::check_cross_reference(console, replacement_first, "A"); }),
        "Input past end");
    dir.write("XR", "3\r\nR1,X1\r\n");
    EXPECT_EQ(
        fatal_message([&] { (void)guide_common::check_cross_reference(console, replacement_first, "A"); }),
        "Input past end");
}

// Adds the whole look-up to the fixture: data files first, then the cross reference, then the data
// files again with the replacement. The hooks note each stage in steps, so a test can check the
// order as well as the result.
class Chain : public Lookup {
protected:
    guide_common::PartNumberLookup lookup{two_files, replacement_first};
    // Grows with each run, so a test that looks up a second part number has to clear it first.
    std::vector<std::string> steps;

    guide_common::LookupResult run(std::string part_number) {
        guide_common::LookupSteps hooks;
        hooks.searching = [this](std::string_view p) { steps.push_back("search " + std::string(p)); };
        hooks.not_located = [this](std::string_view p) { steps.push_back("miss " + std::string(p)); };
        hooks.checking_cross_reference = [this](std::string_view p) {
            steps.push_back("check " + std::string(p));
        };
        return guide_common::look_up_part_number(console, lookup, std::move(part_number), hooks);
    }
};

TEST_F(Chain, FollowsReplacementsUntilAFileHoldsOne) {
    dir.write("FIRST", "1\r\nA,1,2,3\r\n");
    dir.write("SECOND", "1\r\nC,4,5\r\n");
    // With a count of 4 the first three records are compared: 2SK30 leads to B, and B to C, which
    // SECOND holds. Z and X only fill the file up.
    dir.write("XR", "4\r\nB,2SK30\r\nC,B\r\nZ,Z\r\nX,Y\r\n");

    auto result = run("A");
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.part_number, "A");
    EXPECT_EQ(steps, (std::vector<std::string>{"search A"}));
    // Has to be checked before the second look-up, which opens further files.
    EXPECT_EQ(services.opened_files, (std::vector<std::string>{"FIRST"}));  // the cross reference stays shut

    steps.clear();
    result = run("2SK30");
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.part_number, "C");
    EXPECT_EQ(result.record->file_index, 1U);
    EXPECT_FALSE(result.approximate);  // the last match (B to C) is outside the range
    EXPECT_EQ(steps, (std::vector<std::string>{"search 2SK30", "miss 2SK30", "check 2SK30", "search B",
                                               "miss B", "check B", "search C"}));
}

TEST_F(Chain, MissNamesTheLastPartNumberChecked) {
    dir.write("FIRST", "0\r\n");
    dir.write("SECOND", "0\r\n");
    dir.write("XR", "3\r\nGONE,2SK30\r\nX,Y\r\nZ,Z\r\n");
    auto result = run("2SK30");
    EXPECT_FALSE(result.record);
    EXPECT_FALSE(result.chain_closed);
    // 2SK30 was replaced by GONE, and GONE is neither in the files nor in the cross reference, so
    // the result names GONE and not the part number typed.
    EXPECT_EQ(result.part_number, "GONE");
    EXPECT_FALSE(result.approximate);  // the last record read, X for Y, is outside the range
}

TEST_F(Chain, StopsAChainThatLeadsBackToAPartNumberTried) {
    dir.write("FIRST", "0\r\n");
    dir.write("SECOND", "0\r\n");
    // A leads to B, B to C and C back to A. Without a record of the part numbers already tried,
    // this search would not end. X fills the place of record N, so that D's record is still
    // compared.
    dir.write("XR", "5\r\nB,A\r\nC,B\r\nA,C\r\nD,D\r\nX,X\r\n");
    auto result = run("A");
    EXPECT_FALSE(result.record);
    EXPECT_TRUE(result.chain_closed);
    EXPECT_EQ(result.part_number, "C");  // C's replacement A closed the chain
    EXPECT_EQ(steps.back(), "check C");

    steps.clear();
    result = run("D");  // a record that names itself
    EXPECT_TRUE(result.chain_closed);
    EXPECT_EQ(result.part_number, "D");
    // D is not searched for a second time: the replacement is checked against those already tried
    // before a new search begins.
    EXPECT_EQ(steps, (std::vector<std::string>{"search D", "miss D", "check D"}));
}

}  // namespace
