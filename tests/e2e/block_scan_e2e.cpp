// Every program takes its block scan from DATALITH_BLOCK_SCAN: the FET
// guide's look-up by part number on the portable scan shows the data sheet
// the widest scan shows, cell text for cell text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "diskette_copy.hpp"
#include "fet_guide/tables.hpp"
#include "guide_flows.hpp"
#include "pty_harness.hpp"

namespace {

using test_support::PtyProgram;

TEST(BlockScanE2E, LookUpOnThePortableScanShowsTheSameDataSheet) {
    const test_support::DisketteCopy disk({"fet_guide", "menu"});
    ASSERT_TRUE(disk.programs_built());
    // The last record of the last file in search order: the scan passes over
    // every file before it.
    const auto& last_file = fet_guide::data_files.back();
    const std::vector<test_support::DisketteRecord> records =
        test_support::read_records(disk.path() / std::string(last_file.name));
    ASSERT_FALSE(records.empty());
    const std::string part = records.back().texts.at(0);

    std::vector<std::string> screens;
    for (const char* scan : {"", "portable"}) {
        SCOPED_TRACE(*scan == '\0' ? "widest scan" : scan);
        test_support::PtyOptions options = disk.options();
        if (*scan != '\0') options.env.emplace_back("DATALITH_BLOCK_SCAN", scan);
        PtyProgram p(disk.path() / "fet_guide", std::move(options));
        ASSERT_TRUE(e2e_flows::fet_to_prompt(p));
        p.type(part + "\r");
        ASSERT_TRUE(e2e_flows::shows(p, e2e_flows::fet_table_end));
        p.settle();
        EXPECT_NE(p.row_text(9).find("Here is the data for part number " + part + ":"), std::string::npos)
            << p.screen_text();
        screens.push_back(p.screen_text());
    }
    EXPECT_EQ(screens[1], screens[0]);
}

}  // namespace
