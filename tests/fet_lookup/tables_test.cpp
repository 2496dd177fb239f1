// Consistency between the FET tables that screens combine.
#include <string>

#include <gtest/gtest.h>

#include "fet_guide/tables.hpp"

namespace {

using fet_guide::application_count;

// Checks rules that the drawing of data sheets and banners relies on. Labels start in column 18,
// so 23 characters put the value in column 41. Entries count from 1, and the label behind the last
// parameter must exist and be empty.
TEST(FetTables, DataSheetLabelsLineValuesUpAtColumnFortyOne) {
    for (int a = 1; a <= application_count; ++a) {
        const fet_guide::FetDataFile& file = fet_guide::data_files[static_cast<std::size_t>(a)];
        for (int k = 1; k <= file.parameter_count; ++k) {
            const std::string_view label = file.labels[static_cast<std::size_t>(k)];
            EXPECT_EQ(label.size(), 23U) << file.name << " " << k;
            EXPECT_EQ(label.back(), '>') << file.name << " " << k;
            EXPECT_FALSE(file.units[static_cast<std::size_t>(k)].empty()) << file.name << " " << k;
        }
        EXPECT_TRUE(file.labels[static_cast<std::size_t>(file.parameter_count + 1)].empty()) << file.name;
    }
}

TEST(FetTables, BannerPiecesStandInsideTheFrameWithoutOverlapping) {
    const auto check = [](const guide_common::BannerText& banner, int number) {
        for (std::size_t row = 0; row < banner.rows.size(); ++row) {
            // Column 1 holds the frame, so the first piece may start in column 2. A piece may
            // touch the one before it but not cover it.
            int end_of_previous = 1;  // the frame character
            for (const guide_common::BannerPiece& piece : banner.rows[row]) {
                if (piece.text.empty()) continue;
                EXPECT_GT(piece.column, end_of_previous) << "banner " << number << " row " << row + 2;
                // DIODES in column 71 ends at 71 + 6 - 1 = 76; the limit is 79 because column 80
                // holds the frame.
                end_of_previous = piece.column + static_cast<int>(piece.text.size()) - 1;
                EXPECT_LE(end_of_previous, 79) << "banner " << number << " row " << row + 2;
            }
        }
    };
    check(fet_guide::general_banner_text, 0);
    for (int a = 1; a <= application_count; ++a) {
        check(fet_guide::application_banner_texts[static_cast<std::size_t>(a)], a);
        // 78 characters fill the row between the frame characters.
        EXPECT_EQ(fet_guide::application_banner(a).lines[0].size(), 78U);
    }
}

}  // namespace
