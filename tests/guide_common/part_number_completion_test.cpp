// Completion of a part number from small data and cross-reference files.
#include "guide_common/part_number_completion.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

namespace {

using guide_common::CrossReferenceOrder;
using guide_common::DataFileLayout;
using guide_common::PartNumberLookup;

constexpr DataFileLayout files[] = {{"FIRST", 2}, {"SECOND", 1}};
constexpr PartNumberLookup lookup{files, {"XR", CrossReferenceOrder::replacement_first, std::nullopt}};

class Completion : public ::testing::Test {
protected:
    Completion() {
        // Names in both files and the cross reference (its second texts are
        // the ones typed; its last record is not compared), one not in the
        // form a look-up can find, a count that reads fewer records.
        dir.write("FIRST", "3\r\n2N3819,1,2\r\n2N3820,3,4\r\n\"J 310\",5,6\r\n2N9999,7,8\r\n");
        dir.write("SECOND", "2\r\n2N3819,9\r\nBF245A,10\r\n");
        dir.write("XR", "4\r\n2N3819,2N3821X\r\n2N3820,BF245B\r\nXYZ,2n3822\r\nXYZ,2N3823\r\n");
    }
    console::Completion complete(std::string_view typed,
                                 std::size_t kept = guide_common::completion_names_kept) {
        return guide_common::complete_part_number(console, lookup, typed, kept);
    }

    test_support::TempDir dir;
    test_support::MemoryPc services{dir.path()};
    console::Console console{services, "test", console::KeyStyle::modern};
};

TEST_F(Completion, CandidatesFromEveryFileOnceInTextOrder) {
    const console::Completion c = complete("2n38");
    EXPECT_EQ(c.candidates, (std::vector<std::string>{"2N3819", "2N3820", "2N3821X"}));
    EXPECT_EQ(c.more, 0U);
    EXPECT_EQ(c.fill, "");  // they share no more than what was typed
    EXPECT_EQ(complete("2N").fill, "2N38");
    EXPECT_EQ(complete("2N382").fill, "");                 // "2N3820" and "2N3821X": nothing to add
    EXPECT_EQ(complete("2 n 3 8").candidates.size(), 3U);  // typed as the look-up normalises it
}

TEST_F(Completion, OneCandidateFillsTheLine) {
    EXPECT_EQ(complete("bf245").candidates, (std::vector<std::string>{"BF245A", "BF245B"}));
    EXPECT_EQ(complete("bf245b").fill, "BF245B");
    EXPECT_EQ(complete("2n3821").fill, "2N3821X");
    // Beyond the record count, not comparable, or not findable: never offered.
    EXPECT_TRUE(complete("2N9").candidates.empty());
    EXPECT_TRUE(complete("2N3823").candidates.empty());
    EXPECT_TRUE(complete("J").candidates.empty());
    EXPECT_TRUE(complete("Q").candidates.empty());
    EXPECT_EQ(complete("Q").fill, "");
}

TEST_F(Completion, OnlyTheFirstNamesAreKeptTheRestCounted) {
    std::string records;
    const int count = 5000;
    for (int i = 0; i < count; ++i) records += "P" + std::to_string(100000 + (i * 7919) % count) + ",1,2\r\n";
    dir.write("FIRST", std::to_string(count) + "\r\n" + records);
    const console::Completion c = complete("P", 100);
    ASSERT_EQ(c.candidates.size(), 100U);
    EXPECT_EQ(c.candidates.front(), "P100000");
    EXPECT_EQ(c.candidates.back(), "P100099");
    EXPECT_EQ(c.more, static_cast<std::size_t>(count - 100));
    EXPECT_EQ(c.fill, "P10");
}

}  // namespace
