// The shipped data diskette: it passes the catalogue tool's check without a
// warning (the rules every diskette keeps are there), and holds the content
// that makes it this data book: enough devices for the "More than ..."
// message, both polarities, every package, the banners' promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/diskette_check.hpp"
#include "catalog/file_layouts.hpp"
#include "shipped_diskette.hpp"

namespace diskette_check {
namespace {

// The returned reference points into the one shared diskette object, so callers below keep
// references, iterators and pointers to records without copying them.
const FileContents& file(std::string_view name) {
    return ShippedDiskette::get().file(name);
}

// The seven files share one package code list (1 to 15) and are the files searched before CHECK is
// consulted. The first entry also stands for the whole group in some failure messages.
const std::vector<std::string_view> fet_files = {"DATAMP", "DATSWT", "DATCR", "DATDD",
                                                 "DATDMP", "DATOMX", "DATVCR"};
// DATA8 is left out on purpose: its records hold separate N-channel and P-channel currents and
// resistances, so field 2 there is a drain current and not a power rating. Tests that want it add
// it themselves or check it in a loop of its own.
const std::vector<std::string_view> dynavolt_device_files = {"DATA1", "DATA2", "DATA3", "DATA4",
                                                             "DATA5", "DATA6", "DATA7"};

/// Positions of the databook section and page in a record of the file.
int section_position(const FileContents& contents) {
    // Counts from the end because the number of fields before the section differs from file to
    // file. The section is followed by the page and one more number: a DATAMP record has eight
    // numbers, so 8 - 3 = 5 is the section and 6 the page. Only the first record is measured, so
    // the file needs at least one device (at(0) throws otherwise) and records of equal length.
    return static_cast<int>(contents.devices.at(0).numbers.size()) - 3;
}

// Compares exact strings over the device records of the named files, so a part number must already
// be in its normalised spelling to be found. An empty list of files gives false.
bool holds(const std::vector<std::string_view>& files, const std::string& part_number) {
    return std::any_of(files.begin(), files.end(), [&](std::string_view name) {
        const auto& devices = file(name).devices;
        return std::any_of(devices.begin(), devices.end(),
                           [&](const DeviceRecord& record) { return record.part_number == part_number; });
    });
}

// Returns the first exact match as a pointer into the shared diskette contents, which the caller
// must not delete, or nullptr when the file lacks the part. Callers assert on the pointer before
// reading from it.
const DeviceRecord* find_device(std::string_view name, const std::string& part_number) {
    for (const DeviceRecord& record : file(name).devices) {
        if (record.part_number == part_number) return &record;
    }
    return nullptr;
}

// --------------------------------------------------------------------------
// The rules

TEST(ShippedDiskette, PassesTheCatalogueCheckWithoutAWarning) {
    for (const catalog::Problem& problem : catalog::check_diskette(source_diskette())) {
        ADD_FAILURE() << problem.path << ":" << problem.line << ":" << problem.column << ": "
                      << (problem.error ? "error: " : "warning: ") << problem.message;
    }
}

// --------------------------------------------------------------------------
// Content of the FET book (and the counts of both)

TEST(ShippedDiskette, EveryPackageIsUsed) {
    struct PackageTable {
        std::vector<std::string_view> files;
        int highest;
        std::set<int> empty_codes;
    };
    const PackageTable tables[] = {
        {fet_files, 15, {}},
        {{"DATA1", "DATA2", "DATA3", "DATA4", "DATA5", "DATA6", "DATA7", "DATA8"}, 26, {23, 24}},
    };
    for (const PackageTable& table : tables) {
        std::set<int> used;
        for (std::string_view name : table.files) {
            for (const DeviceRecord& record : file(name).devices)
                used.insert(static_cast<int>(record.numbers.at(0)));
        }
        for (int code = 1; code <= table.highest; ++code) {
            if (table.empty_codes.count(code) == 0) {
                EXPECT_EQ(used.count(code), 1U)
                    << "no device in package " << code << " of " << table.files[0];
            }
        }
    }
    for (const DeviceRecord& quad : file("DATA8").devices) {
        EXPECT_TRUE(std::set<float>({7, 8, 20, 21}).count(quad.numbers.at(0)))
            << quad.part_number << " is not in a 14-pin package";
    }
}

TEST(ShippedDiskette, EachFileHoldsAFullSectionOfTheDataBook) {
    // Lower bounds, so devices can be added freely. Some are tied to other tests: DATA2, DATA4 and
    // DATA6 need 16 devices because WideLimitsFindMoreDevicesThanATableShows wants more than 15
    // hits. DATVCR is the exception to free growth, since its own test demands exactly the five
    // fixed rows.
    const std::map<std::string_view, std::size_t> least = {
        {"DATAMP", 40}, {"DATSWT", 30}, {"DATCR", 25},  {"DATDD", 12}, {"DATDMP", 20},
        {"DATOMX", 15}, {"DATVCR", 5},  {"DATA1", 150}, {"DATA2", 16}, {"DATA3", 5},
        {"DATA4", 16},  {"DATA5", 5},   {"DATA6", 16},  {"DATA7", 7},  {"DATA8", 10},
    };
    for (const auto& [name, count] : least) EXPECT_GE(file(name).devices.size(), count) << name;
}

// A search by two parameters: p1 and p2 are positions in a record's numbers, where 0 is the
// package code, and the limits include both ends.
struct WideQuery {
    std::string_view file;
    int p1;
    float lower1, upper1;
    int p2;
    float lower2, upper2;
    std::size_t more_than;  ///< 12 or 15 for the "More than ..." message
};

TEST(ShippedDiskette, WideLimitsFindMoreDevicesThanATableShows) {
    // In DATA8 a current of 0 means the array lacks that channel. The upper limit of -0.00001 on
    // field 4 therefore keeps arrays without P-channel devices out of the count, which a limit of
    // 0 would let in.
    const WideQuery queries[] = {
        // empty answers: N-channel gate current [-99999, 0], others [0, 99999]
        {"DATAMP", 1, -99999, 0, 3, 0, 99999, 12},
        {"DATSWT", 1, 0, 99999, 2, 0, 99999, 12},
        {"DATCR", 1, 0, 99999, 2, 0, 99999, 12},
        {"DATDD", 1, 0, 99999, 2, 0, 99999, 0},
        {"DATDMP", 1, -99999, 0, 3, 0, 99999, 12},
        {"DATOMX", 1, 0, 99999, 3, 0, 99999, 12},
        // P-channel devices are found by a positive gate current limit
        {"DATAMP", 1, 0, 50, 3, 0, 99999, 0},
        {"DATDMP", 1, 0, 50, 3, 0, 99999, 0},
        {"DATA1", 1, 0, 99999, 2, 0, 99999, 15},
        {"DATA2", 1, 0, 99999, 2, 0, 99999, 15},
        {"DATA4", 1, 0, 99999, 4, 0, 99999, 15},
        {"DATA6", 1, 0, 99999, 3, 0, 99999, 15},
        {"DATA3", 1, -99999, 0, 2, 0, 99999, 0},
        {"DATA5", 1, -99999, 0, 2, 0, 99999, 0},
        {"DATA7", 1, 0, 99999, 4, 0, 99999, 0},
        // quads: P-channel current [-99999, -0.00001], N-channel current [0, 99999]
        {"DATA8", 4, -99999, -0.00001F, 1, -99999, 99999, 0},
        {"DATA8", 2, 0, 99999, 1, -99999, 99999, 0},
    };
    for (const WideQuery& query : queries) {
        std::size_t found = 0;
        for (const DeviceRecord& record : file(query.file).devices) {
            // at() makes a position beyond the record throw instead of reading a stray value.
            float v1 = record.numbers.at(query.p1);
            float v2 = record.numbers.at(query.p2);
            if (query.lower1 <= v1 && v1 <= query.upper1 && query.lower2 <= v2 && v2 <= query.upper2) ++found;
        }
        // The comparison is strict: a limit of 12 needs at least 13 matching devices, and a limit
        // of 0 just asks that the search finds something.
        EXPECT_GT(found, query.more_than) << query.file << " p1 " << query.p1 << " [" << query.lower1 << ", "
                                          << query.upper1 << "], p2 " << query.p2;
    }
}

TEST(ShippedDiskette, FetFilesHoldBothPolarities) {
    // The field whose sign is the polarity (the check keeps the others in
    // step): positive for N-channel devices.
    struct Polarity {
        std::string_view file;
        int field;
        bool n_positive;
    };
    const Polarity files[] = {{"DATAMP", 4, true},
                              {"DATSWT", 4, true},
                              {"DATDMP", 4, true},
                              {"DATOMX", 3, true},
                              {"DATVCR", 2, false}};
    for (const Polarity& polarity : files) {
        int n_channel = 0;
        int p_channel = 0;
        for (const DeviceRecord& record : file(polarity.file).devices)
            ((record.numbers.at(polarity.field) > 0) == polarity.n_positive ? n_channel : p_channel)++;
        EXPECT_GT(n_channel, 0) << polarity.file << ": no N-channel device";
        EXPECT_GT(p_channel, 0) << polarity.file << ": no P-channel device";
    }
}

TEST(ShippedDiskette, DatvcrHoldsTheDevicesOfTheFixedTable) {
    // The rows of the guide's fixed VOLTAGE CONTROLLED RESISTOR table:
    // part, package, RDS (on), IGSS, Crss, BVGSS, section - page.
    const std::string_view fixed_rows[] = {
        "QRT1N        TO-18        60       -5       7.5      -15      3 - 132",
        "QRT2P        TO-18       200       20        25       15      3 - 132",
        "QRT3N        TO-18       600       -.2        3      -15      3 - 132",
        "QRT4N        TO-18      8000       -.1      1.5      -15      3 - 132",
        "QRT15N       TO-71       200       -.2        8      -25      3 - 134",
    };
    // The index is the package code. Codes start at 1, so entry 0 is a placeholder that keeps
    // TO-18 at 1 and TO-71 at 4; inserting or removing a name shifts the codes after it.
    const std::vector<std::string> package_names = {
        "",      "TO-18",  "T0-39",   "TO-52",  "TO-71",       "TO-72",       "TO-78", "TO-92",
        "TO-99", "SOT-23", "SOT-143", "SOIC-8", "16P PLASTIC", "16P CERAMIC", "SO-14", "16P FLAT PK"};
    const auto& devices = file("DATVCR").devices;
    // Has to stop the test on a mismatch, because the loop uses the same index for the devices and
    // for the fixed rows.
    ASSERT_EQ(devices.size(), std::size(fixed_rows));
    for (std::size_t i = 0; i < devices.size(); ++i) {
        std::istringstream row{std::string(fixed_rows[i])};
        std::string part, package, rds, igss, crss, bvgss, section, dash, page;
        // Splits at white space, so "3 - 132" arrives as three words and the dash is dropped. A
        // package name with a blank in it, such as "16P PLASTIC", would shift the words after it;
        // the rows here have none.
        row >> part >> package >> rds >> igss >> crss >> bvgss >> section >> dash >> page;
        const DeviceRecord& record = devices[i];
        SCOPED_TRACE(part);
        EXPECT_EQ(record.part_number, part);
        // A name missing from the list gives 16, the size of the list, which is above the highest
        // FET code of 15 and so fails the comparison instead of passing by chance.
        auto code = std::find(package_names.begin(), package_names.end(), package) - package_names.begin();
        EXPECT_EQ(record.numbers.at(0), static_cast<float>(code));
        // Listed in record order, so expected[position - 1] belongs to field position: for QRT1N
        // fields 1 to 6 are 60, -5, 7.5, -15, 3 and 132.
        const std::string expected[] = {rds, igss, crss, bvgss, section, page};
        for (int position = 1; position <= 6; ++position) {
            // Exact equality works because the text is converted to the nearest float, just as the
            // expected literal means it; stof also accepts forms without a leading zero such as
            // "-.2".
            EXPECT_EQ(record.numbers.at(position), std::stof(expected[position - 1])) << "field " << position;
        }
    }
}

// --------------------------------------------------------------------------
// Content of the DYNAVOLT book

TEST(ShippedDiskette, DynavoltFilesHoldEveryKindOfDevice) {
    const auto& line = file("DATA1").devices;
    EXPECT_TRUE(
        std::any_of(line.begin(), line.end(), [](const DeviceRecord& r) { return r.numbers[1] < 0; }));
    // Quad arrays of N-channel parts, of P-channel parts and of both (the
    // check keeps each array's fields in step).
    int n_arrays = 0, p_arrays = 0, mixed_arrays = 0;
    for (const DeviceRecord& quad : file("DATA8").devices) {
        const float n_id = quad.numbers.at(2), p_id = quad.numbers.at(4);
        if (p_id == 0) ++n_arrays;
        if (n_id == 0) ++p_arrays;
        if (n_id != 0 && p_id != 0) ++mixed_arrays;
    }
    EXPECT_GT(n_arrays, 0);
    EXPECT_GT(p_arrays, 0);
    EXPECT_GT(mixed_arrays, 0);
}

TEST(ShippedDiskette, GatelinkersComeInSevenPackages) {
    std::set<float> gatelinker_packages;
    for (const DeviceRecord& record : file("DATA7").devices) {
        EXPECT_GT(record.numbers.at(1), 0) << "Gatelinker " << record.part_number << " is N-channel";
        gatelinker_packages.insert(record.numbers.at(0));
    }
    EXPECT_EQ(gatelinker_packages.size(), 7U) << "Gatelinkers come in seven package styles";
}

// --------------------------------------------------------------------------
// Both books

TEST(ShippedDiskette, SupplementalDevicesAreInSectionMinusOne) {
    // Present in both books, and section -1 wherever a device is on a
    // supplemental sheet (the check warns about any other section below 1).
    for (const auto& files : {fet_files, std::vector<std::string_view>{"DATA1"}, {"DATA8"}}) {
        bool found = false;
        for (std::string_view name : files) {
            const FileContents& contents = file(name);
            const int section = section_position(contents);
            for (const DeviceRecord& record : contents.devices) found |= record.numbers.at(section) == -1;
        }
        EXPECT_TRUE(found) << "no supplemental device in " << files[0];
    }
    const std::pair<std::string_view, std::string> supplemental[] = {
        {"DATA1", "DVT6N60"}, {"DATA1", "DVK10N60"}, {"DATA1", "DVK10P50"},
        {"DATA1", "DVRN200"}, {"DATA8", "DVQ2200P"},
    };
    for (const auto& [name, part_number] : supplemental) {
        const DeviceRecord* device = find_device(name, part_number);
        ASSERT_NE(device, nullptr) << part_number;
        EXPECT_EQ(device->numbers.at(static_cast<std::size_t>(section_position(file(name)))), -1)
            << part_number;
    }
}

TEST(ShippedDiskette, OneSupplementalSheetPerProductKind) {
    // A kind: a FET application file; a DYNAVOLT category of single devices
    // (DATA2 to DATA5) or the quad arrays. Each book numbers its own sheets.
    const std::vector<std::string_view> books[] = {fet_files, {"DATA2", "DATA3", "DATA4", "DATA5", "DATA8"}};
    for (const auto& kinds : books) {
        std::map<float, std::string_view> kind_of_sheet;
        for (std::string_view name : kinds) {
            const FileContents& contents = file(name);
            const int section = section_position(contents);
            std::set<float> sheets;
            for (const DeviceRecord& record : contents.devices) {
                if (record.numbers.at(section) != -1) continue;
                const float sheet = record.numbers.at(section + 1);
                sheets.insert(sheet);
                const auto [it, fresh] = kind_of_sheet.emplace(sheet, name);
                EXPECT_EQ(it->second, name) << record.part_number << " in " << name << " is on sheet "
                                            << sheet << ", the sheet of " << it->second;
            }
            EXPECT_LE(sheets.size(), 1U) << name << " is on " << sheets.size() << " supplemental sheets";
        }
    }
}

TEST(ShippedDiskette, PartNumbersKeepTheirResultTableRows) {
    // A part number of 13 characters or more pushes its row of the device
    // table down, so that a full table scrolls its heading off the screen.
    for (std::string_view name : dynavolt_device_files) {
        for (const DeviceRecord& record : file(name).devices)
            EXPECT_LE(record.part_number.size(), 12U) << name << " " << record.part_number;
    }
    // The screened house numbers carry the short suffix, in the line and
    // among the hi-rel devices.
    for (std::string_view part_number : {"DVM28N10-TXV", "DVM40N10-TXV", "DVM12N50-TXV", "DVU20N10-TXV"}) {
        EXPECT_TRUE(holds({"DATA1"}, std::string(part_number))) << part_number;
        EXPECT_TRUE(holds({"DATA6"}, std::string(part_number))) << part_number;
    }
    for (const catalog::FileLayout& layout : catalog::file_layouts())
        EXPECT_EQ(file(layout.name).bytes.find("JTXV"), std::string::npos) << layout.name;
    // Edge cases the pushed rows are shown with stay: the FET tables and
    // the quad table move a row down from 10 characters.
    const std::pair<std::vector<std::string_view>, std::size_t> long_numbers[] = {
        {{"DATAMP", "DATSWT"}, 10},
        {{"DATA8"}, 10},
    };
    for (const auto& [files, length] : long_numbers) {
        bool found = false;
        for (std::string_view name : files) {
            for (const DeviceRecord& record : file(name).devices)
                found |= record.part_number.size() >= length;
        }
        EXPECT_TRUE(found) << "no part number of " << length << " characters in " << files[0];
    }
}

TEST(ShippedDiskette, DefaultAmplifierQueryFindsTheMakersFeaturedParts) {
    // With every answer empty the amplifier search takes the first 12
    // N-channel devices (gate current [-99999, 0]) in file order.
    std::vector<std::string> shown;
    for (const DeviceRecord& record : file("DATAMP").devices) {
        if (shown.size() < 12 && record.numbers.at(1) <= 0) shown.push_back(record.part_number);
    }
    for (std::string_view featured : {"KVF1001", "KVF3050", "KVF3060"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), featured), shown.end()) << featured;
}

TEST(ShippedDiskette, DiodesKeepTheDiodesBannersPromises) {
    // "Protection for 50 - 240V" and "<1 picoamp Leakage": diodes that break
    // down at 50 V and at 240 V and above, and one that leaks less than 1 pA.
    // Fields: package, reverse current (pA), breakdown voltage (V).
    bool at_50 = false, at_240 = false, below_1pa = false;
    // The flags add up over the whole file, so different diodes may satisfy the different
    // promises.
    for (const DeviceRecord& diode : file("DATDD").devices) {
        const float leakage = diode.numbers.at(1), breakdown = diode.numbers.at(2);
        // A window and not an exact value: a diode at 55 V counts, one at 60 V does not.
        at_50 |= breakdown >= 50 && breakdown < 60;
        at_240 |= breakdown >= 240;
        below_1pa |= leakage > 0 && leakage < 1;
        // A realistic diode leaks more the higher it breaks down.
        if (breakdown >= 50) {
            // Together with the last promise this means the diode below 1 pA has to break down
            // under 50 V.
            EXPECT_GE(leakage, 1) << diode.part_number;
        }
    }
    EXPECT_TRUE(at_50) << "no diode for protection from 50 V";
    EXPECT_TRUE(at_240) << "no diode for protection up to 240 V";
    EXPECT_TRUE(below_1pa) << "no diode below 1 pA";
}

TEST(ShippedDiskette, RegisteredCurrentRegulatorsAreInATwoLeadPackage) {
    // 1N5283 ... 1N5314 come in a two-lead glass package; the nearest of the
    // FET package list is code 7, "TO-92", never a metal can.
    for (int number = 5283; number <= 5314; ++number) {
        // Both ends are included, which makes 32 part numbers that DATCR must hold.
        const std::string part = "1N" + std::to_string(number);
        const DeviceRecord* regulator = find_device("DATCR", part);
        // Stops at the first missing part because the pointer is used right after.
        ASSERT_NE(regulator, nullptr) << part << " is missing";
        EXPECT_EQ(regulator->numbers.at(0), 7) << part;
    }
}

// --------------------------------------------------------------------------
// Cross references

TEST(ShippedDiskette, CrossReferencesHoldAFullSectionOfTheDataBook) {
    const std::pair<std::string_view, std::size_t> least[] = {{"CHECK", 100}, {"XREF", 150}};
    for (const auto& [name, count] : least) {
        // Only records 1 to N - 1 are compared, record 1 always.
        EXPECT_GE(static_cast<std::size_t>(file(name).declared_count) - 1, count) << name;
    }
}

TEST(ShippedDiskette, SmallSignalNumbersAreReplacedInTheirVoltageClass) {
    // Other makers' small-signal numbers QSD/QSE (N-channel) and QSP
    // (P-channel): two digits of the voltage / 10, two of the on-resistance.
    int checked = 0;
    for (const CrossReferenceRecord& record : file("XREF").cross_references) {
        const std::string& typed = record.first;
        // Lets through "QS", then D, E or P, then four more characters. Searching from index 2 and
        // requiring the result 2 means that this very character is one of the three; the length
        // test comes first so that the later substr and index stay in range.
        if (typed.size() != 7 || typed.substr(0, 2) != "QS" || typed.find_first_of("DEP", 2) != 2) continue;
        SCOPED_TRACE(typed + " -> " + record.second);
        const DeviceRecord* replacement = find_device("DATA1", record.second);
        // Only DATA1 is searched, so a small-signal number may not lead to a quad from DATA8.
        ASSERT_NE(replacement, nullptr);
        // For QSP0610 the digits "06" give 60 V, and the P demands a replacement with a breakdown
        // voltage of -60. The last two digits, the on-resistance, are not compared.
        const float volts = 10.0F * static_cast<float>(std::stoi(typed.substr(3, 2)));
        const float bvdss = replacement->numbers.at(1);
        EXPECT_EQ(std::fabs(bvdss), volts);
        EXPECT_EQ(bvdss < 0, typed[2] == 'P');
        ++checked;
    }
    // Without this the test would pass if the filter above matched no record.
    EXPECT_GT(checked, 0);
}

TEST(ShippedDiskette, CheckHoldsEiajNumbersOnBothSidesOfTheApproximateRange) {
    // The bounds are compared as text, character by character, not as numbers. 2SK117 and 2SK30
    // lie inside; 2SK1058 lies below the range because its fifth character 0 comes before 1, and
    // 2SK600 lies above it because 6 comes after 5.
    constexpr std::string_view lowest = "2SK1100000";
    constexpr std::string_view highest = "2SK508ZZZZZ";
    int inside = 0, outside = 0;
    for (const CrossReferenceRecord& record : file("CHECK").cross_references) {
        std::string_view typed = record.second;
        if (typed.substr(0, 3) != "2SK") continue;
        (typed >= lowest && typed <= highest ? inside : outside)++;
    }
    // Both outcomes are needed so that the diskette offers a number on either side of the text
    // comparison.
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
}

}  // namespace
}  // namespace diskette_check
