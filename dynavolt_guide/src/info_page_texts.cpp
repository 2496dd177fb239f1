// Page texts of the DYNAVOLT guide. Each piece stands at its screen row and
// column; the drawing routine writes them row by row.
#include "dynavolt_guide/info_pages.hpp"

namespace dynavolt_guide {

namespace {

using guide_common::PageText;

// The texts are plain literals, so facts stated here have to be kept in step with the code by
// hand. The maximum of 15 part numbers is not derived from match_limit, which
// characteristic_search passes to the search, and the markers [1] and [2] follow the order of the
// look-up screens in the home menu. A marker and its text are separate pieces on the same row: [1]
// covers columns 4 to 6 of row 7, and its text starts at column 8. The last piece is on row 23,
// which leaves row 24 for the key prompt.
constexpr PageText instructions_pieces[] = {
    {1, 1, "This Datalith program searches the entire Korvantel DYNAVOLT device data base"},
    {2, 1, "and displays the characteristics appropriate to your needs.  The data base"},
    {3, 1, "is reached through either of two operating modes:"},

    {5, 5, "LOOK UP BY PART NUMBER "},
    {7, 4, "[1]"},
    {7, 8, "Type the part number of the DYNAVOLT device you are interested in."},
    {8, 8, "After a short search of the data base, the short form data for that"},
    {9, 8, "part is displayed.  Best results are obtained when the part number is"},
    {10, 8, "typed exactly as it is published; for example, do not type the letter"},
    {11, 8, "O in place of the digit zero (0)."},

    {13, 5, "LOOK UP BY CHARACTERISTICS "},
    {15, 4, "[2]"},
    {15, 8, "This feature locates the DYNAVOLT part numbers that meet the product"},
    {16, 8, "category and parameter criteria you specify.  Choose a category, then"},
    {17, 8, "give limits for two of its major parameters; the data base is searched"},
    {18, 8, "for every part of the category that lies within both sets of limits."},
    {19, 8, "A maximum of 15 part numbers will appear on the screen.  To search for"},
    {20, 8, "P-channel devices, a negative value must be entered for the appropriate"},
    {21, 8, "limit."},

    {22, 1, "Getting Printouts"},
    {23, 8, "Use the {SHIFT} + PrtSc keys to print any screen on paper"},
};

// Page 1 starts on row 7, under the banner box.
constexpr PageText generation_ahead_pieces[] = {
    {7, 9, "DYNAVOLT-6 --- A GENERATION AHEAD IN DYNAVOLT"},

    {10, 1, "Korvantel combines a Class 1, six-inch wafer fabrication line, advanced"},
    {11, 1, "packaging technology, leadership in military products and the broadest"},
    {12, 1, "product line in the industry to offer you the most advanced power MOSFET"},
    {13, 1, "technology available today."},

    {15, 1, "The new generation includes high voltage N- and P-channel devices, high"},
    {16, 1, "energy switches for telecommunications, low on-resistance MOSFETs,"},
    {17, 1, "leadership packaging and many QPL approved military products."},

    {19, 1, "All of it is backed by world class support: the most complete DYNAVOLT"},
    {20, 1, "applications handbook in the industry, an applications video tape, and"},
    {21, 1, "now the industry's first Datalith."},
};

// The table rows are single strings starting at column 1, so a character's place in the string is
// also its screen column, and the blanks alone keep the columns straight. Numbers are aligned on
// the right: in the voltage column, 30 takes columns 32 and 33, while 100 takes columns 31 to 33
// and has one blank less before it. When a value gains or loses a digit, adjust the blanks in
// front of it, or the rest of that row shifts against the headings.
constexpr PageText lowest_on_resistance_pieces[] = {
    {4, 8, "The Lowest On-Resistance Products In The Industry"},

    {6, 1, "Korvantel's DYNAVOLT-6 technology delivers the lowest on-resistance in the"},
    {7, 1, "industry, at a price that no other supplier can match."},

    {9, 1, "                 rds(on)   V(br)dss   Id"},
    {10, 1, "   Part Number    (ohms)    (volts)  (amps)   Package"},
    {11, 1, "   -----------   -------   --------  ------   -------"},
    {12, 1, "   DVT50N03       0.018        30      50     TO-220"},
    {13, 1, "   DVT40N05       0.028        50      40     TO-220"},
    {14, 1, "   DVM40N06       0.028        60      40     TO-3"},
    {15, 1, "   DVK40N10       0.045       100      40     TO-218"},

    {17, 1, "Applications:  synchronous rectification, DC motor drives, DC to DC"},
    {18, 1, "               conversion and automotive power switching."},
    {19, 1, "Features:      fast switching, high temperature performance and the"},
    {20, 1, "               proven reliability of DYNAVOLT-6."},
};

// "\xF8" is the degree sign of the PC character set.
constexpr PageText isolated_package_pieces[] = {
    {1, 3, "HIGH VOLTAGE `DYNAVOLT-6' DEVICES IN ISOLATED TO-218 PACKAGE"},

    {4, 1, "High voltage DYNAVOLT-6 devices are now available in an electrically"},
    {5, 1, "isolated TO-218 package.  They replace the more expensive products that"},
    {6, 1, "competitors offer in TO-204 (TO-3), TO-218 and TO-247 packages, with no"},
    {7, 1, "separate insulating hardware to buy or to mount."},

    {9, 1, "                 V(br)dss      Id     rds(on)     RthJC"},
    {10, 1,
     "   Part Number    (volts)    (amps)    (ohms)     (\xF8"
     "C/W)"},
    {11, 1, "   -----------   --------    ------   -------     ------"},
    {13, 1, "   DVI12N50         500       12.0      0.40       1.67"},
    {14, 1, "   DVI6N60          600        6.2      1.20       1.79"},

    {16, 1, "A proprietary over-mold technique gives these ISOWATT218 devices the"},
    {17, 1, "standard TO-218 outline while providing 4000 volts of isolation between"},
    {18, 1, "the internal electrical points of the device and the heatsink or"},
    {19, 1, "mounting surface."},
};

// Rows of the QPL list begin with three blanks; the columns start at 4,
// 20, 36 and 49.
constexpr PageText qpl_military_pieces[] = {
    {3, 21, "QPL Military DYNAVOLT"},

    {6, 1, "Military DYNAVOLT products are supplied in JAN, JANTX and JANTXV"},
    {7, 1, "versions.  The full range includes the types listed below."},

    {9, 4, "2N6756"},
    {9, 20, "2N6758"},
    {9, 36, "2N6760"},
    {9, 49, "2N6762"},
    {10, 20, "2N6764"},
    {10, 36, "2N6766"},
    {10, 49, "2N6768"},
    {11, 4, "2N6770"},
    {11, 20, "2N6782"},
    {11, 36, "2N6784"},
    {11, 49, "2N6786"},
    {12, 4, "2N6788"},
    {12, 20, "2N6790"},
    {12, 36, "2N6792"},
    {12, 49, "2N6660"},
    {13, 4, "2N6804"},
    {14, 4, "2N6849"},

    {16, 1, "The family is well suited to military applications such as switch mode"},
    {17, 1, "power supplies, motor and solenoid drivers, AC motor drives and general"},
    {18, 1, "purpose switching."},
};

// The heading on row 3 is 78 characters long and starts at column 1, so it nearly fills an
// 80-column row; a longer text would need a second row. In the table, the resistances line up on
// the decimal point at column 37, which is why 25.0 has one blank less before it than 6.0. Shorter
// part numbers are padded as well: DVZN60 is followed by 14 blanks so that its voltage ends at
// column 25 like the others.
constexpr PageText small_signal_pieces[] = {
    {3, 1, "SMALL SIGNAL DYNAVOLT WITH HIGH VOLTAGE, LOW-THRESHOLD, HIGH ENERGY CAPABILITY"},

    {5, 1, "As the market share leader in small signal DYNAVOLT, Korvantel is expanding"},
    {6, 1, "its line of low cost TO-92 products for telecom and industrial customers."},

    {8, 1, "                   V(br)dss     rds(on)      Pd"},
    {9, 1, "   Part Number      (volts)      (ohms)    (watts)     Package"},
    {10, 1, "   -----------     --------     -------    -------     -------"},
    {11, 1, "   DVZN240            240          6.0       1.0       TO-92"},
    {12, 1, "   DVZN350            350         25.0       1.0       TO-92"},
    {13, 1, "   DVZN500            500         45.0       1.0       TO-92"},
    {14, 1, "   DVZN60              60          1.8       1.0       TO-92"},

    {16, 1, "For telecom customers these devices offer 1500V surge energy capability."},
    {17, 1, "For industrial customers they are reliable high voltage solid state"},
    {18, 1, "alternatives to relays and other electromechanical parts.  And the low"},
    {19, 1, "threshold products are driven directly from digital logic, with no"},
    {20, 1, "interface circuit needed."},
};

}  // namespace

// The leading false marks a page without a banner, which fits both the text starting on row 1 and
// the call in instructions_page, which passes no banner box. The prompt's row has to stay below
// the last piece: the text ends on row 23 and the prompt stands on row 24, so another line of text
// has no free row beneath it.
const guide_common::TextPage instructions_text{
    false, instructions_pieces, {24, "Type any key to return to DYNAVOLT menu.", false}};

// new_products_pages shows the pages in this order and offers the general banner box to all of
// them; the leading flag decides, and it is true for the first page, whose text starts on row 7 to
// leave room. Each prompt stands three rows below the last text row: page 1 ends on row 21 and
// prompts on row 24, page 4 ends on row 18 and prompts on row 21. Move the prompt when a page
// grows. The last prompt names the menu because the loop ends there, so reordering pages means
// swapping prompts too. A sixth page needs the array size raised.
const std::array<guide_common::TextPage, 5> new_products_text{{
    {true, generation_ahead_pieces, {24, "Type any key to continue.", false}},
    {false, lowest_on_resistance_pieces, {23, "Type any key to continue.", false}},
    {false, isolated_package_pieces, {22, "Type any key to continue.", false}},
    {false, qpl_military_pieces, {21, "Type any key to continue.", false}},
    {false, small_signal_pieces, {23, "Type any key to return to the DYNAVOLT menu.", false}},
}};

}  // namespace dynavolt_guide
