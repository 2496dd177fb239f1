// Queries on the shipped diskette whose screens its data shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "typed_query.hpp"
#include "screen_check.hpp"

namespace fet_query_test {
namespace {

using test_support::dump;

// Every answer left empty: the first twelve N-channel amplifiers of the
// file, among them the maker's featured parts.
TEST(ShippedDiskette, DefaultAmplifierQueryShowsTheMakersFeaturedParts) {
    FetRun run;
    run.dir.copy_diskette();
    type_query(run, {1, 1, {""}, 2, {"", ""}, ""});
    ASSERT_EQ(run.run(), std::nullopt);
    const console::Screen& s = run.screen();
    SCOPED_TRACE(dump(s));
    const std::vector<std::string> parts = listed_parts(s, 9);
    EXPECT_EQ(parts.size(), 12U);
    for (std::string_view featured : {"KVF1001", "KVF3050", "KVF3060"})
        EXPECT_NE(std::find(parts.begin(), parts.end(), featured), parts.end()) << featured;
}

}  // namespace
}  // namespace fet_query_test
