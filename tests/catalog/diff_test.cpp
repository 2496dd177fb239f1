// diff: devices added, removed and changed by part number, cross-reference
// entries, and the exit status of diff.
#include <gtest/gtest.h>

#include "catalog_run.hpp"
#include "small_diskette.hpp"
#include "temp_dir.hpp"

namespace {

using catalog_test::lines_of;
using catalog_test::run_command;

// Two separate copies are compared, so the paths differ while the contents agree; equal catalogues
// must give status 0 and no output at all.
TEST(CatalogDiff, TheShippedDisketteAgainstItselfIsEmpty) {
    test_support::TempDir first;
    test_support::TempDir second;
    first.copy_diskette();
    second.copy_diskette();
    auto output = run_command("diff", {first.path().string(), second.path().string()});
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(output.out, "");
}

TEST(CatalogDiff, NamesEachChangeByPartNumberAndField) {
    test_support::TempDir first;
    test_support::TempDir second;
    catalog_test::write_clean_diskette(first);
    catalog_test::write_clean_diskette(second);
    // Records are paired by part number, not by position. 2N5555 takes the place and the numbers
    // of KVF1001, yet counts as one removal and one addition, while 2N4416 is compared field by
    // field: noise 6 to 7, page 32 to 33.
    second.write(
        "DATAMP",
        "2\r\n\"2N4416\",5,-0.1,7,4500,15,2,33,1.15\r\n\"2N5555\",7,-0.5,2.5,20000,30,-1,1,1.35\r\n");
    second.write("XREF", "2\r\n\"XPF111\",\"DVT8N06\"\r\n\"XPF222\",\"DVT8N06\"\r\n");
    // Both pairs start with 2N4416, so the first field alone cannot tell them apart; swapping them
    // must be reported as a change of order only.
    second.write("CHECK", "2\r\n\"2N4416\",\"2SK49\"\r\n\"2N4416\",\"2SK19\"\r\n");
    std::filesystem::remove(second.path() / "DATVCR");
    auto output = run_command("diff", {first.path().string(), second.path().string()});
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(lines_of(output.out), (std::vector<std::string>{
                                        "DATAMP: changed \"2N4416\" noise: \"6\" -> \"7\"",
                                        "DATAMP: changed \"2N4416\" page: \"32\" -> \"33\"",
                                        "DATAMP: removed \"KVF1001\"",
                                        "DATAMP: added \"2N5555\"",
                                        "DATVCR: only in " + first.path().string(),
                                        "CHECK: the records' order changed",
                                        "XREF: added \"XPF222\" replacement=\"DVT8N06\"",
                                    }));
}

TEST(CatalogDiff, TroubleIsStatusTwo) {
    test_support::TempDir first;
    test_support::TempDir second;
    catalog_test::write_clean_diskette(first);
    catalog_test::write_clean_diskette(second);
    // The count promises three records and one follows, so reading breaks off in record 2. The
    // message must carry the second directory's path to show which side failed.
    second.write("DATAMP", "3\r\n\"2N4416\",5,-0.1,7,4500,15,2,33,1.15\r\n");
    auto output = run_command("diff", {first.path().string(), second.path().string()});
    EXPECT_EQ(output.status, 2);
    EXPECT_NE(output.err.find(second.path().string() + "/DATAMP: the file ends in record 2 of 3"),
              std::string::npos)
        << output.err;
    // A missing argument shares status 2, which leaves 1 to mean that differences were found.
    EXPECT_EQ(run_command("diff", {first.path().string()}).status, 2);
}

}  // namespace
