// The page tables of both guides and the line builder that lays them out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dynavolt_guide/info_pages.hpp"
#include "fet_guide/info_pages.hpp"
#include "guide_common/text_page.hpp"

namespace {

using guide_common::page_line;
using guide_common::PageText;
using guide_common::TextPage;

// Row 3 shows the rule: "[1]" at column 4 fills columns 4-6, column 7 becomes a blank and "Enter"
// follows at column 8. Rows 1 and 6 have no pieces and give an empty line, and no line is padded
// at its right end.
TEST(PageLine, PlacesPiecesAtTheirColumnsWithBlanksBetween) {
    const PageText texts[] = {{3, 4, "[1]"}, {3, 8, "Enter"}, {4, 1, "x"}, {5, 9, "-"}, {5, 12, "Die"}};
    struct Case {
        int row;
        std::string line;
    };
    const Case cases[] = {{3, "   [1] Enter"}, {4, "x"}, {5, "        -  Die"}, {1, ""}, {6, ""}};
    for (const Case& c : cases) EXPECT_EQ(page_line(texts, c.row), c.line) << "row " << c.row;
}

struct NamedPage {
    std::string name;
    const TextPage* page;
};

// Collects the addresses of the page tables, which outlive the returned vector. Further
// new-products pages are picked up by the loops, but another single page has to be added to the
// list here.
std::vector<NamedPage> all_pages() {
    std::vector<NamedPage> pages{
        {"FET instructions", &fet_guide::instructions_text},
        {"FET manufacturing capabilities", &fet_guide::manufacturing_capabilities_text},
        {"DYNAVOLT instructions", &dynavolt_guide::instructions_text}};
    for (std::size_t i = 0; i < fet_guide::new_products_text.size(); ++i) {
        pages.push_back({"FET new products " + std::to_string(i + 1), &fet_guide::new_products_text[i]});
    }
    for (std::size_t i = 0; i < dynavolt_guide::new_products_text.size(); ++i) {
        pages.push_back(
            {"DYNAVOLT featured " + std::to_string(i + 1), &dynavolt_guide::new_products_text[i]});
    }
    return pages;
}

// Pieces in row order, left to right without overlapping, every line shorter
// than 80 characters (so none wraps), all between the banner and the prompt.
TEST(PageTables, EveryPageFitsItsRowsWithoutOverlapOrWrap) {
    for (const NamedPage& named : all_pages()) {
        SCOPED_TRACE(named.name);
        const TextPage& page = *named.page;
        // With a banner the text may start at row 7 at the earliest, otherwise at row 1.
        const int first_row = page.banner ? 7 : 1;
        // Row 0 lies above the screen, so the first piece passes the order check and starts with a
        // fresh column count.
        int row = 0;
        int next_free_column = 1;
        for (const PageText& piece : page.texts) {
            SCOPED_TRACE("row " + std::to_string(piece.row) + " \"" + std::string(piece.text) + "\"");
            EXPECT_FALSE(piece.text.empty());
            EXPECT_GE(piece.row, row);
            // Has to happen before the column check, or the first piece of a new row would be
            // measured against the end of the previous row.
            if (piece.row != row) next_free_column = 1;
            row = piece.row;
            EXPECT_GE(piece.row, first_row);
            EXPECT_LT(piece.row, page.prompt.row);
            EXPECT_GE(piece.column, next_free_column);
            // The extra 1 demands a blank between neighbours: a piece of 3 characters at column 4
            // lets the next one start at column 8, not 7.
            next_free_column = piece.column + static_cast<int>(piece.text.size()) + 1;
            EXPECT_LT(static_cast<int>(page_line(page.texts, piece.row).size()), 80);
        }
        EXPECT_LE(page.prompt.row, 24);
        EXPECT_LT(page.prompt.text.size(), 80U);
        // Row 24 itself is allowed for a prompt, provided no line end follows it.
        EXPECT_FALSE(page.prompt.row == 24 && page.prompt.line_end) << "the prompt would scroll the page";
    }
}

}  // namespace
