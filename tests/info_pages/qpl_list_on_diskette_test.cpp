// The QPL list of the featured products names devices the shipped diskette
// holds: each number is in DATA1 and its JANTX version among the hi-rel
// devices of DATA6, so a reader can look every one of them up.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "dynavolt_guide/info_pages.hpp"
#include "temp_dir.hpp"

namespace {

std::set<std::string> quoted_part_numbers(const std::string& file) {
    std::set<std::string> numbers;
    for (std::size_t at = file.find('"'); at != std::string::npos; at = file.find('"', at)) {
        std::size_t end = file.find('"', at + 1);
        if (end == std::string::npos) break;
        numbers.insert(file.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return numbers;
}

TEST(QplList, EveryNumberIsOnTheDiskette) {
    test_support::TempDir dir;
    dir.copy_diskette();
    const auto data1 = quoted_part_numbers(dir.read("DATA1"));
    const auto data6 = quoted_part_numbers(dir.read("DATA6"));
    const guide_common::TextPage& qpl_page = dynavolt_guide::new_products_text[3];
    int listed = 0;
    for (const auto& piece : qpl_page.texts) {
        if (piece.row < 9 || piece.row > 14) continue;  // the list rows
        std::string number(piece.text);
        ++listed;
        EXPECT_TRUE(data1.contains(number)) << number << " is not in DATA1";
        EXPECT_TRUE(data6.contains("JANTX" + number)) << "JANTX" << number << " is not in DATA6";
    }
    EXPECT_EQ(listed, 17);
}

}  // namespace
