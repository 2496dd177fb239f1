// Page texts of the FET guide. Each piece stands at its screen row and
// column; the drawing routine writes them row by row.
#include "fet_guide/info_pages.hpp"

namespace fet_guide {

namespace {

using guide_common::PageText;

// Pieces stand in ascending row order and from left to right within a row, the order in which they
// are written. Row 7 shows the pattern: the item number in column 4 and its text in column 8. The
// text uses the rows up to 23, so a further line needs another one to go. The figure of 12 part
// numbers is plain wording here; it does not follow match_limit, which characteristic_search
// passes to the search.
constexpr PageText instructions_pieces[] = {
    {1, 1, "This Datalith program searches the entire Korvantel FET device data base and"},
    {2, 1, "displays the characteristics appropriate to your needs.  The data base is"},
    {3, 1, "reached through either of two operating modes:"},

    {5, 5, "LOOK UP BY PART NUMBER"},
    {7, 4, "[1]"},
    {7, 8, "Enter the part number of the Korvantel device you are interested in."},
    {8, 8, "After a short search of the data base, the short form data for that"},
    {9, 8, "part is displayed.  Best results are obtained when the part number is"},
    {10, 8, "typed exactly as it is published; for example, do not type the letter"},
    {11, 8, "O in place of the digit zero (0)."},

    {13, 5, "LOOK UP BY CHARACTERISTICS"},
    {15, 4, "[2]"},
    {15, 8, "This feature locates the Korvantel FET part numbers that meet the"},
    {16, 8, "application and parameter criteria you specify.  When limits are given"},
    {17, 8, "for two of the major parameter categories of the chosen application,"},
    {18, 8, "the data base is searched for every part that lies within them.  A"},
    {19, 8, "maximum of 12 part numbers will appear on the screen.  To search for"},
    {20, 8, "P-channel devices, a negative value must be entered for the appropriate"},
    {21, 8, "limit."},

    {22, 1, "Getting Printouts"},
    {23, 8, "Use the {SHIFT} + PrtSc keys to print any screen on paper."},
};

// Columns carry the outline: section titles in 5, dashes in 9 with their text in 12, and the
// sub-items in 16 and 19. A new entry needs a piece for its mark and one for its text, both on the
// same row. PACKAGING has one spare row, 13, if a blank row is to stay above TESTING.
constexpr PageText manufacturing_capabilities_pieces[] = {
    {1, 19, "KORVANTEL FET MANUFACTURING CAPABILITIES"},

    {3, 1, "Korvantel manufactures a wide range of FET products, from high volume"},
    {4, 1, "industrial devices to fully military processed parts.  The standard"},
    {5, 1, "options offered are listed below.  For special devices with parameters"},
    {6, 1, "that differ from data book specifications, please contact your Korvantel"},
    {7, 1, "field sales representative or the Korvantel FET Marketing Group."},

    {9, 5, "PACKAGING"},
    {10, 9, "-"},
    {10, 12, "Surface Mount Assembly on selected geometries"},
    {11, 9, "-"},
    {11, 12, "Die or Wafer product available"},
    {12, 9, "-"},
    {12, 12, "Multiple hybrid assembly"},

    {15, 5, "TESTING"},
    {16, 9, "-"},
    {16, 12, "Military processed devices - MIL-S-19500"},
    {17, 16, "o"},
    {17, 19, "JAN, JANTX, JANTXV, JANS"},
    {18, 16, "o"},
    {18, 19, "Qualified Parts List"},
    {19, 9, "-"},
    {19, 12, "Special Electrical selections of standard products"},
    {20, 9, "-"},
    {20, 12, "Special Dynamic Tests"},
    {21, 9, "-"},
    {21, 12, "Data recorded for variables analysis"},
};

// Page 1 and 2 text starts on row 7, under the banner box. "\xE6" is the
// micro sign of the PC character set.
constexpr PageText new_products_first_pieces[] = {
    {7, 30, "NEW PRODUCT PLANS"},

    {9, 1, "Korvantel is committed to supplying high performance products for your"},
    {10, 1, "high performance designs, and we continue to introduce new devices that"},
    {11, 1, "lead the industry in performance and quality.  Our current FET product"},
    {12, 1, "plans include:"},

    {14, 6, "*"},
    {14, 9, "DEPLETION MODE DMOS -- (Lateral Structure) with high gain and"},
    {15, 14, "ultra high speed for amplifier and switching applications"},

    {17, 20, "t (on) < 1 ns"},
    {19, 20, "gfs > 10,000 \xE6mhos"},
};

// Values line up in column 39. A product with two values gets a second row that holds just that
// column, as rows 9 and 10 do. In "\xE6mhos" the escape ends at the m because m is no hexadecimal
// digit; a unit starting with a digit or a letter from a to f would be read as part of the escape
// and would need a split string literal.
constexpr PageText new_products_second_pieces[] = {
    {7, 6, "*"},
    {7, 9, "ENHANCEMENT MODE DMOS -- (Vertical Structure)"},

    {9, 14, "-"},
    {9, 17, "Current Regulators"},
    {9, 39, "I(f) = 10 - 100 mA"},
    {10, 39, "BV = 300 V"},

    {12, 14, "-"},
    {12, 17, "Switches"},
    {12, 39, "BV => 60V"},
    {13, 39, "RDS (on) < 10 Ohms"},

    {15, 6, "*"},
    {15, 9, "JFETs -- Ultra High Gain, Very Low Noise and Low Capacitance"},
    {16, 17, "for high performance amplifier designs"},

    {18, 23, "-"},
    {18, 25, "gfs => 25,000 \xE6mhos thru 500 mHz"},
    {19, 23, "-"},
    {19, 25, "Noise < 5nV/Hz at 10 Hz"},
    {20, 23, "-"},
    {20, 25, "C (iss) < 2 pF"},
};

}  // namespace

// The text ends on row 23, so the prompt takes row 24, one lower than on the other pages. The
// first flag is false for the two pages that are shown without a banner and true for the two that
// new_products_pages shows under one.
const guide_common::TextPage instructions_text{
    false, instructions_pieces, {24, "Type any key to return to FET menu.", false}};

// The last text row is 21, which leaves row 22 blank above the prompt.
const guide_common::TextPage manufacturing_capabilities_text{
    false, manufacturing_capabilities_pieces, {23, "Type any key to return to the FET menu", true}};

// The array order is the display order: new_products_pages waits for a key after each page, and
// the key of the last one stays in guide.reply. The prompts depend on the position, since the
// first announces another page and the last the return to the menu. A page added at the end needs
// a larger array size and a change to the prompt before it.
const std::array<guide_common::TextPage, 2> new_products_text{{
    {true, new_products_first_pieces, {23, "Type any key to continue", true}},
    {true, new_products_second_pieces, {23, "Type any key to return to the FET menu", true}},
}};

}  // namespace fet_guide
