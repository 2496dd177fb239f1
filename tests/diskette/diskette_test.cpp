// The shipped data diskette: the layout every guide relies on, and the
// content that makes it a data book (sign conventions, enough devices for
// the "More than ..." message, cross references that lead somewhere, the
// DYNAVOLT category files agreeing with the complete line).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/mask_format.hpp"
#include "guide_common/part_number.hpp"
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

// Joins the three layout tables, device files first and cross reference files last, so that the
// layout tests run the same checks over both kinds.
std::vector<FileLayout> all_layouts() {
    std::vector<FileLayout> layouts(std::begin(fet_layouts), std::end(fet_layouts));
    layouts.insert(layouts.end(), std::begin(dynavolt_layouts), std::end(dynavolt_layouts));
    layouts.insert(layouts.end(), std::begin(cross_reference_layouts), std::end(cross_reference_layouts));
    return layouts;
}

// Negative whole numbers such as -1 pass, 2.5 does not, and NaN fails because it never equals
// itself.
bool is_whole(float value) {
    return value == std::floor(value);
}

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

// --------------------------------------------------------------------------
// Layout

TEST(ShippedDiskette, EveryFileHoldsExactlyTheRecordsItCounts) {
    for (const FileLayout& layout : all_layouts()) {
        SCOPED_TRACE(std::string(layout.name));
        const FileContents& contents = file(layout.name);
        EXPECT_EQ(contents.read_error, "");
        // CrossReferencesLeadToHeldDevices casts this count to an integer, which would silently
        // drop a fraction.
        EXPECT_TRUE(is_whole(contents.declared_count));
        EXPECT_TRUE(contents.ends_after_records)
            << "items follow the " << contents.declared_count << " counted records";
        // Works on the raw bytes and on the number of texts and numbers a record should have, not
        // on the parsed records. Each fault becomes a failure of its own, so one run reports them
        // together.
        for (const std::string& fault : layout_faults(contents.bytes, layout.texts, layout.numbers)) {
            ADD_FAILURE() << fault;
        }
    }
}

TEST(ShippedDiskette, PartNumbersAreStoredTheWayATypedNumberIsNormalised) {
    // A number that normalisation would change could not be matched by an exact comparison with a
    // normalised query. The stored spelling therefore has to be a fixed point: normalising it
    // again must give the same string.
    auto check = [](std::string_view where, const std::string& part_number) {
        EXPECT_FALSE(part_number.empty()) << where;
        EXPECT_EQ(guide_common::normalise_part_number(part_number), part_number) << where;
        // isgraph already rejects blanks and control characters; the quote and the comma are
        // printable and need their own test. The parameter is unsigned char because isgraph is
        // undefined for negative char values.
        EXPECT_TRUE(std::all_of(part_number.begin(), part_number.end(),
                                [](unsigned char c) { return std::isgraph(c) && c != '"' && c != ','; }))
            << where << ": " << part_number;
    };
    for (const FileLayout& layout : all_layouts()) {
        const FileContents& contents = file(layout.name);
        // Starts empty for each file: a part may well appear in several files, as DATA1 and its
        // category files do, but only once within one.
        std::set<std::string> seen;
        for (const DeviceRecord& record : contents.devices) {
            check(layout.name, record.part_number);
            EXPECT_TRUE(seen.insert(record.part_number).second)
                << layout.name << " holds " << record.part_number << " twice";
        }
        // Duplicates are not looked for here. Repeated cross references are judged in
        // CrossReferencesLeadToHeldDevices, where one in the uncompared tail is allowed.
        for (const CrossReferenceRecord& record : contents.cross_references) {
            check(layout.name, record.first);
            check(layout.name, record.second);
        }
    }
    for (const DeviceRecord& quad : file("DATA8").devices) {
        EXPECT_FALSE(holds({"DATA1"}, quad.part_number))
            << quad.part_number << " is in DATA8 and DATA1; the look-up would only ever show the quad";
    }
}

// --------------------------------------------------------------------------
// Content of the FET book

TEST(ShippedDiskette, PackageCodesNameAPackageAndEveryPackageIsUsed) {
    // One entry describes the package list of a whole book: valid codes run from 1 to highest,
    // except for the empty_codes, which no device may use.
    struct PackageTable {
        std::vector<std::string_view> files;
        int highest;
        std::set<int> empty_codes;
    };
    // The two books number their packages independently, so a code means nothing without its book.
    // Code 23 is rejected in DYNAVOLT files because it is an empty entry, and 16 is rejected in
    // FET files because their list ends at 15.
    const PackageTable tables[] = {
        {fet_files, 15, {}},
        {{"DATA1", "DATA2", "DATA3", "DATA4", "DATA5", "DATA6", "DATA7", "DATA8"}, 26, {23, 24}},
    };
    for (const PackageTable& table : tables) {
        std::set<int> used;
        for (std::string_view name : table.files) {
            for (const DeviceRecord& record : file(name).devices) {
                float code = record.numbers.at(0);
                EXPECT_TRUE(is_whole(code) && code >= 1 && code <= static_cast<float>(table.highest) &&
                            table.empty_codes.count(static_cast<int>(code)) == 0)
                    << name << " " << record.part_number << ": package code " << code;
                used.insert(static_cast<int>(code));
            }
        }
        // Usage is collected over the whole book, so one device in one of its files is enough for
        // a code. A set counts a value as 0 or 1, hence the comparison with 1.
        for (int code = 1; code <= table.highest; ++code) {
            if (table.empty_codes.count(code) == 0) {
                EXPECT_EQ(used.count(code), 1U)
                    << "no device in package " << code << " of " << table.files[0];
            }
        }
    }
    for (const DeviceRecord& quad : file("DATA8").devices) {
        // These are codes of the DYNAVOLT list; code 7 here is not the TO-92 that code 7 means in
        // the FET list. Small whole numbers are exact in a float, so looking them up in a set of
        // floats is reliable.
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

TEST(ShippedDiskette, FetCurrentsCarryTheSignOfTheChannel) {
    // Gate fields are negative for N-channel devices, drain fields positive;
    // P-channel devices have the opposite signs.
    struct SignRule {
        // The lists hold field positions. Fields in positive are above zero for either channel,
        // while gate and drain fields change sign with it. A file with neither gate nor drain
        // fields gives no clue to the channel, so its devices are not counted as N or P.
        std::string_view file;
        std::vector<int> positive;
        std::vector<int> gate;
        std::vector<int> drain;
        bool both_channels;
    };
    const SignRule rules[] = {
        {"DATAMP", {2, 3}, {1}, {4}, true},    {"DATSWT", {1, 2, 3}, {}, {4}, true},
        {"DATCR", {1, 2}, {}, {}, false},      {"DATDD", {1, 2}, {}, {}, false},
        {"DATDMP", {2, 3, 5}, {1}, {4}, true}, {"DATOMX", {1, 2}, {}, {3}, true},
        {"DATVCR", {1, 3}, {2, 4}, {}, true},
    };
    for (const SignRule& rule : rules) {
        int n_channel = 0;
        int p_channel = 0;
        for (const DeviceRecord& record : file(rule.file).devices) {
            SCOPED_TRACE(std::string(rule.file) + " " + record.part_number);
            for (int position : rule.positive)
                EXPECT_GT(record.numbers.at(position), 0) << "field " << position;
            // Leaves only after the positive fields are checked, so DATCR and DATDD still get that
            // part of the test.
            if (rule.gate.empty() && rule.drain.empty()) continue;
            // The first drain field decides the channel, or the first gate field where the file
            // has no drain field; the remaining signed fields must then agree. QRT1N in DATVCR has
            // -5 in gate field 2, so it counts as N-channel and its field 4, -15, has to be
            // negative too.
            bool n = rule.drain.empty() ? record.numbers.at(rule.gate[0]) < 0
                                        : record.numbers.at(rule.drain[0]) > 0;
            (n ? n_channel : p_channel)++;
            for (int position : rule.gate)
                EXPECT_EQ(record.numbers.at(position) < 0, n) << "gate field " << position;
            for (int position : rule.drain)
                EXPECT_EQ(record.numbers.at(position) > 0, n) << "drain field " << position;
            // The sign comparisons above cannot catch a zero: 0 is neither below nor above zero,
            // so it would pass as a P-channel value.
            for (int position : rule.gate) EXPECT_NE(record.numbers.at(position), 0) << "field " << position;
            for (int position : rule.drain) EXPECT_NE(record.numbers.at(position), 0) << "field " << position;
        }
        if (!rule.gate.empty() || !rule.drain.empty()) {
            EXPECT_GT(n_channel, 0) << rule.file << ": no N-channel device";
        }
        if (rule.both_channels) {
            EXPECT_GT(p_channel, 0) << rule.file << ": no P-channel device";
        }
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

TEST(ShippedDiskette, DynavoltValuesCarryTheSignOfTheChannel) {
    for (std::string_view name : dynavolt_device_files) {
        for (const DeviceRecord& record : file(name).devices) {
            SCOPED_TRACE(std::string(name) + " " + record.part_number);
            EXPECT_NE(record.numbers.at(1), 0) << "BVDSS";
            // Only the breakdown voltage in field 1 carries the channel's sign. Power, field 3 and
            // the on-resistance stay positive for P-channel devices too.
            for (int position : {2, 3, 4}) EXPECT_GT(record.numbers.at(position), 0) << "field " << position;
            // CategoryFilesHoldTheirDevicesOfTheCompleteLine sorts devices with strict comparisons
            // against 10, so a device at exactly 10 would belong to none of its four classes.
            EXPECT_NE(record.numbers.at(2), 10) << "PD of exactly 10 W fits neither power nor small signal";
        }
    }
    // The loop above accepts either sign, so it would also pass with no P-channel device in the
    // complete line.
    const auto& line = file("DATA1").devices;
    EXPECT_TRUE(
        std::any_of(line.begin(), line.end(), [](const DeviceRecord& r) { return r.numbers[1] < 0; }));

    int n_arrays = 0, p_arrays = 0, mixed_arrays = 0;
    for (const DeviceRecord& quad : file("DATA8").devices) {
        SCOPED_TRACE("DATA8 " + quad.part_number);
        // Field order of a quad record: breakdown voltage, then current and on-resistance of the
        // N-channel side, then the same pair for the P-channel side.
        float bvdss = quad.numbers.at(1), n_id = quad.numbers.at(2), n_rds = quad.numbers.at(3);
        float p_id = quad.numbers.at(4), p_rds = quad.numbers.at(5);
        EXPECT_GE(n_id, 0);
        EXPECT_GE(n_rds, 0);
        EXPECT_LE(p_id, 0) << "the P-channel current is negative";
        EXPECT_GE(p_rds, 0);
        // Comparing the two conditions for equality demands that the values are both zero or both
        // nonzero; a current without a resistance, or the reverse, fails.
        EXPECT_EQ(n_id == 0, n_rds == 0) << "a channel the array lacks has 0 for both values";
        EXPECT_EQ(p_id == 0, p_rds == 0) << "a channel the array lacks has 0 for both values";
        EXPECT_FALSE(n_id == 0 && p_id == 0) << "an array without devices";
        // Arrays with both channels have an N-channel current, so their breakdown voltage must not
        // be negative, just as for pure N-channel arrays.
        EXPECT_EQ(bvdss < 0, n_id == 0) << "BVDSS is negative exactly for P-channel arrays";
        // An array lacking both channels has already been reported, so the remaining ones fall
        // into exactly one of the three groups, and the diskette must show each group at least
        // once.
        if (p_id == 0) ++n_arrays;
        if (n_id == 0) ++p_arrays;
        if (n_id != 0 && p_id != 0) ++mixed_arrays;
    }
    EXPECT_GT(n_arrays, 0);
    EXPECT_GT(p_arrays, 0);
    EXPECT_GT(mixed_arrays, 0);
}

TEST(ShippedDiskette, CategoryFilesHoldTheirDevicesOfTheCompleteLine) {
    using Member = std::function<bool(const DeviceRecord&)>;
    // The sign of field 1 selects the channel and field 2 against 10 W selects power or small
    // signal. A device with -60 and 25 belongs to DATA3; with -60 and 1 it belongs to DATA5. DATA6
    // and DATA7 have no such formula and are only checked below as parts of DATA1.
    const std::pair<std::string_view, Member> classes[] = {
        {"DATA2", [](const DeviceRecord& r) { return r.numbers[1] > 0 && r.numbers[2] > 10; }},
        {"DATA3", [](const DeviceRecord& r) { return r.numbers[1] < 0 && r.numbers[2] > 10; }},
        {"DATA4", [](const DeviceRecord& r) { return r.numbers[1] > 0 && r.numbers[2] < 10; }},
        {"DATA5", [](const DeviceRecord& r) { return r.numbers[1] < 0 && r.numbers[2] < 10; }},
    };
    const auto& line = file("DATA1").devices;
    // Returns an iterator into the DATA1 devices, or line.end() when the part is not there, so the
    // result must be compared with end() before use.
    auto in_line = [&](const DeviceRecord& record) {
        return std::find_if(line.begin(), line.end(),
                            [&](const DeviceRecord& d) { return d.part_number == record.part_number; });
    };
    for (const auto& [name, member] : classes) {
        std::vector<std::string> expected, held;
        for (const DeviceRecord& d : line) {
            if (member(d)) expected.push_back(d.part_number);
        }
        for (const DeviceRecord& d : file(name).devices) held.push_back(d.part_number);
        // Comparing whole vectors covers missing, extra, repeated and reordered devices at once. A
        // device added to DATA1 has to be added to its category file at the matching place.
        EXPECT_EQ(held, expected) << name << " is not the devices of its class in the order of DATA1";
    }
    for (std::string_view name : {"DATA2", "DATA3", "DATA4", "DATA5", "DATA6", "DATA7"}) {
        for (const DeviceRecord& record : file(name).devices) {
            auto found = in_line(record);
            // Must be an ASSERT, since the next check dereferences the iterator.
            ASSERT_NE(found, line.end()) << name << " " << record.part_number << " is not in DATA1";
            // Covers the complete list of numbers, so a correction to a device in DATA1 has to be
            // repeated in each category file that holds it.
            EXPECT_EQ(record.numbers, found->numbers)
                << name << " " << record.part_number << " differs from DATA1";
        }
    }
    std::set<float> gatelinker_packages;
    for (const DeviceRecord& record : file("DATA7").devices) {
        EXPECT_GT(record.numbers.at(1), 0) << "Gatelinker " << record.part_number << " is N-channel";
        gatelinker_packages.insert(record.numbers.at(0));
    }
    EXPECT_EQ(gatelinker_packages.size(), 7U) << "Gatelinkers come in seven package styles";
}

// --------------------------------------------------------------------------
// Both books

TEST(ShippedDiskette, SupplementalSheetsAndPreviewSectionArePresent) {
    // The wanted values are looked for in the group as a whole, while the range checks apply to
    // each record.
    struct Sections {
        std::vector<std::string_view> files;
        std::set<float> wanted;  ///< section values that must occur
    };
    std::vector<std::string_view> dynavolt = dynavolt_device_files;
    dynavolt.push_back("DATA8");
    // A section of -1 is the one shown as "Supplement". The last group wants no particular section
    // and is there to run the range checks over DATA1 to DATA8.
    const Sections books[] = {{fet_files, {-1}}, {{"DATA1"}, {-1, 0}}, {{"DATA8"}, {-1}}, {dynavolt, {}}};
    for (const Sections& book : books) {
        std::set<float> seen;
        for (std::string_view name : book.files) {
            const FileContents& contents = file(name);
            // Looked up per file because the position varies: 5 in DATAMP but 3 in DATCR.
            int section = section_position(contents);
            for (const DeviceRecord& record : contents.devices) {
                float value = record.numbers.at(section), page = record.numbers.at(section + 1);
                // The limits match the result tables: the section mask has one digit place and the
                // page mask three. The value -1 does not go through the mask.
                EXPECT_TRUE(is_whole(value) && value >= -1 && value <= 9)
                    << name << " " << record.part_number << ": section " << value;
                EXPECT_TRUE(is_whole(page) && page >= 1 && page <= 999)
                    << name << " " << record.part_number << ": page " << page;
                seen.insert(value);
            }
        }
        for (float wanted : book.wanted)
            EXPECT_EQ(seen.count(wanted), 1U) << "no device in section " << wanted;
    }
}

TEST(ShippedDiskette, LongPartNumbersArePresent) {
    // Lengths at which a part number pushes its row of a result table down.
    const std::pair<std::vector<std::string_view>, std::size_t> cases[] = {
        {{"DATAMP", "DATSWT"}, 10},
        {{"DATA1"}, 13},
        {{"DATA8"}, 10},
    };
    // One long number in one file of the group is enough, so DATAMP and DATSWT can cover for each
    // other. Longer numbers than the stated length count as well.
    for (const auto& [files, length] : cases) {
        bool found = false;
        for (std::string_view name : files) {
            for (const DeviceRecord& record : file(name).devices)
                found |= record.part_number.size() >= length;
        }
        EXPECT_TRUE(found) << "no part number of " << length << " characters in " << files[0];
    }
}

TEST(ShippedDiskette, FetDeviceInSeveralFilesHasOneDataSheet) {
    // Maps a part number to the package, section and page from the first file that lists it. The
    // other fields are left out because the files hold different parameters.
    std::map<std::string, std::vector<float>> sheets;
    for (std::string_view name : fet_files) {
        const FileContents& contents = file(name);
        int section = section_position(contents);
        for (const DeviceRecord& record : contents.devices) {
            std::vector<float> sheet = {record.numbers.at(0), record.numbers.at(section),
                                        record.numbers.at(section + 1)};
            // emplace leaves an existing entry untouched, so a later file is always compared with
            // the first one that held the part, and a fresh entry has nothing to be compared with.
            auto [it, fresh] = sheets.emplace(record.part_number, sheet);
            EXPECT_TRUE(fresh || it->second == sheet)
                << record.part_number << " in " << name << ": package or page differs from another file";
        }
    }
}

// Result-table masks per field: the values must fit, or the table shows "%".
using MaskChoice = std::function<std::string(float)>;

// For columns whose format does not depend on the value. The mask is captured by copy, so the
// returned function owns its text and can outlive the argument.
MaskChoice fixed(std::string mask) {
    return [mask](float) { return mask; };
}

// Trades decimals for digits before the point as the magnitude grows, for either sign: -0.2 gets
// "+.###", 7.5 gets "+#.##", -15 gets "+##.#" and 250 gets "+####".
std::string magnitude_mask(float v) {
    if (v >= 100 || v <= -100) return "+####";
    if (v >= 10 || v <= -10) return "+##.#";
    if (v >= 1 || v <= -1) return "+#.##";
    return "+.###";
}

// Both masks are four characters wide: 300 gets "####" and 7.5 gets "##.#".
std::string whole_or_tenths(float v) {
    return is_whole(v) ? "####" : "##.#";
}

// Meant for values above zero, which the DYNAVOLT sign test ensures for field 4. A negative value
// would fall through to ".###", which has no place for a sign.
std::string resistance_mask(float v) {
    if (v >= 100) return "####";
    if (v >= 10) return "##.#";
    if (v >= 1) return "#.##";
    return ".###";
}

// The first two tests look at positive values only, so negative currents get one of two masks:
// -0.5 gets "+.###", and -2.5 gets "+#.##". Since -12 also gets "+#.##", P-channel currents in
// DATA8 have to keep to one digit before the point.
std::string p_current_mask(float v) {
    if (v >= 100) return "####";
    if (v >= 10) return "##.#";
    if (v <= -1 || v >= 1) return "+#.##";
    return "+.###";
}

TEST(ShippedDiskette, ValuesFitTheirResultTableColumns) {
    const MaskChoice section = fixed("#"), page = fixed("_-_ ###");
    // Entry i of a list formats field i + 1, because the package code in field 0 is not formatted
    // by a mask. Every list must end with section and page, which the check below relies on.
    // DATVCR has no entry; its values are pinned by the test of the fixed table.
    const std::map<std::string_view, std::vector<MaskChoice>> columns = {
        {"DATAMP", {magnitude_mask, whole_or_tenths, fixed("#####"), magnitude_mask, section, page}},
        {"DATSWT", {fixed("###"), fixed("##.#"), fixed("######"), fixed("+#####"), section, page}},
        {"DATCR", {fixed("###"), fixed("#.##"), section, page}},
        {"DATDD", {fixed("###"), fixed("###"), section, page}},
        {"DATDMP",
         {magnitude_mask, fixed("###"), fixed("#####"), magnitude_mask, fixed("###"), section, page}},
        {"DATOMX",
         {fixed("#####"), [](float v) { return std::string(v >= 1 ? "##.#" : "#.##"); },
          [](float v) { return std::string(v >= 1 ? "+###" : "+#.#"); }, section, page}},
        {"DATA8",
         {fixed("+###"), fixed("#.###"), fixed("##.#"), p_current_mask, fixed("##.#"), section, page}},
    };
    // One list serves DATA1 to DATA7, which share a record layout.
    const std::vector<MaskChoice> device_columns = {fixed("+###"),   whole_or_tenths, fixed("##.#"),
                                                    resistance_mask, section,         page};
    auto check = [](std::string_view name, const std::vector<MaskChoice>& masks) {
        for (const DeviceRecord& record : file(name).devices) {
            for (std::size_t field = 1; field <= masks.size(); ++field) {
                float value = record.numbers.at(field);
                // The section is the last mask but one: DATAMP has six masks, so field 5. Only
                // this field is skipped for a supplemental sheet; its page is still formatted and
                // checked.
                if (field == masks.size() - 1 && value == -1) continue;  // "Supplement"
                std::string written = console::format_masked(masks[field - 1](value), value);
                EXPECT_EQ(written.find('%'), std::string::npos)
                    << name << " " << record.part_number << " field " << field << ": " << written;
            }
        }
    };
    for (const auto& [name, masks] : columns) check(name, masks);
    for (std::string_view name : dynavolt_device_files) check(name, device_columns);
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

TEST(ShippedDiskette, CrossReferencesLeadToHeldDevices) {
    // The two files store their pairs the opposite way round: CHECK has the replacement first and
    // the typed number second, XREF the typed number first. replacement_first tells the loop which
    // is which.
    struct Rule {
        std::string_view file;
        bool replacement_first;
        std::vector<std::string_view> searched;  ///< files the look-up reads before the cross reference
        std::size_t least;
    };
    const Rule rules[] = {
        {"CHECK", true, fet_files, 100},
        {"XREF", false, {"DATA8", "DATA1"}, 150},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(std::string(rule.file));
        const auto& records = file(rule.file).cross_references;
        // Only records 1 to N - 1 are compared, record 1 always.
        std::size_t compared =
            std::max<std::size_t>(1, static_cast<std::size_t>(file(rule.file).declared_count) - 1);
        ASSERT_GE(records.size(), 2U);
        // Keeps the iterator arithmetic below inside the records. It also catches a declared count
        // of 0, where the unsigned subtraction wraps round to a huge number. With a count of 151,
        // compared is 150, which just meets the minimum for XREF.
        ASSERT_LE(compared, records.size());
        EXPECT_GE(compared, rule.least);
        std::set<std::string> typed_numbers;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string& replacement = rule.replacement_first ? records[i].first : records[i].second;
            const std::string& typed = rule.replacement_first ? records[i].second : records[i].first;
            EXPECT_TRUE(holds(rule.searched, replacement))
                << typed << " leads to " << replacement << ", which the data files do not hold";
            // The data files are searched first, so a pair whose typed number is already held
            // there would never be reached.
            EXPECT_FALSE(holds(rule.searched, typed))
                << typed << " is held directly and never cross-referenced";
            if (i < compared) {
                EXPECT_TRUE(typed_numbers.insert(typed).second) << typed << " is cross-referenced twice";
            } else {
                // A record the guide never reads must not hold anything new.
                auto earlier =
                    std::find_if(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(compared),
                                 [&](const CrossReferenceRecord& r) {
                                     // Both halves have to match: an uncompared record is
                                     // acceptable only as a repeat of a pair among the compared
                                     // ones.
                                     return r.first == records[i].first && r.second == records[i].second;
                                 });
                EXPECT_NE(earlier, records.begin() + static_cast<std::ptrdiff_t>(compared))
                    << "record " << i + 1 << " (" << typed << ") is never compared";
            }
        }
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
