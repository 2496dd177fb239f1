// The QPL list of the featured products names devices the shipped diskette
// holds: each number is in DATA1, and its JAN, JANTX and JANTXV versions
// are in DATA1 and among the hi-rel devices of DATA6 with the same record,
// so a reader can look every one of them up. They are the 51 QPL approved
// military products banner 6 promises, beside DATA6's module products.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dynavolt_guide/info_pages.hpp"
#include "temp_dir.hpp"

namespace {

/// The record lines of a data file by their part number.
std::map<std::string, std::string> records_by_part_number(const std::string& file) {
    std::map<std::string, std::string> records;
    std::size_t start = file.find("\r\n");
    while (start != std::string::npos && start + 2 < file.size()) {
        start += 2;
        const std::size_t end = file.find("\r\n", start);
        if (end == std::string::npos) break;
        const std::string line = file.substr(start, end - start);
        if (line.starts_with('"')) records.emplace(line.substr(1, line.find('"', 1) - 1), line);
        start = end;
    }
    return records;
}

TEST(QplList, EveryNumberAndItsMilitaryVersionsAreOnTheDiskette) {
    test_support::TempDir dir;
    dir.copy_diskette();
    const auto data1 = records_by_part_number(dir.read("DATA1"));
    const auto data6 = records_by_part_number(dir.read("DATA6"));
    const guide_common::TextPage& qpl_page = dynavolt_guide::new_products_text[3];
    int listed = 0;
    for (const auto& piece : qpl_page.texts) {
        if (piece.row < 9 || piece.row > 14) continue;  // the list rows
        std::string number(piece.text);
        ++listed;
        EXPECT_TRUE(data1.contains(number)) << number << " is not in DATA1";
        for (const char* version : {"JAN", "JANTX", "JANTXV"}) {
            const std::string part_number = version + number;
            ASSERT_TRUE(data6.contains(part_number)) << part_number << " is not in DATA6";
            ASSERT_TRUE(data1.contains(part_number)) << part_number << " is not in DATA1";
            EXPECT_EQ(data6.at(part_number), data1.at(part_number));
        }
    }
    EXPECT_EQ(listed, 17);
    int military = 0;
    int modules = 0;
    for (const auto& [part_number, line] : data6) {
        military += part_number.starts_with("JAN") ? 1 : 0;
        // Package codes 10 and 15: the power modules.
        const std::string package = line.substr(line.find(',') + 1, 3);
        modules += package == "10," || package == "15," ? 1 : 0;
    }
    EXPECT_EQ(military, 51) << "the banner promises 51 QPL approved military products";
    EXPECT_GT(modules, 0);
}

}  // namespace
