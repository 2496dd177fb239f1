// list and find --format: the devices as rows for pipes and programs.
#include <gtest/gtest.h>

#include "catalog_run.hpp"
#include "small_diskette.hpp"
#include "temp_dir.hpp"

namespace {

using catalog_test::lines_of;
using catalog_test::run_command;

// The header line of DATAMP in tsv. The first four columns are put in front of the file's own
// fields: guide, file, the part number and the name of the package, which is looked up from the
// number in the package column. Tests compare it whole, so a renamed, added or moved column fails
// here first.
const char* const fet_header =
    "guide\tfile\tpart_number\tpackage_name\tpackage\tigss_max\tnoise\tgain\tidss_max\tsection\tpage\tprice";

// Each format is compared byte for byte on the same small diskette, so separators, line ends and
// number spelling are all fixed by this test.
TEST(CatalogList, EveryDeviceWithItsPackageNameAndFieldsInEachFormat) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string d = dir.path().string();

    auto tsv = run_command("list", {d, "--file", "DATAMP"});
    EXPECT_EQ(tsv.status, 0) << tsv.err;
    // Package names follow from the package number: 5 gives TO-72 and 7 gives TO-92 in the FET
    // guide, while 2 gives TO-220 in the dynavolt rows below.
    EXPECT_EQ(lines_of(tsv.out), (std::vector<std::string>{
                                     fet_header,
                                     "fet\tDATAMP\t2N4416\tTO-72\t5\t-0.1\t6\t4500\t15\t2\t32\t1.15",
                                     "fet\tDATAMP\tKVF1001\tTO-92\t7\t-0.5\t2.5\t20000\t30\t-1\t1\t1.35",
                                 }));

    // Choosing a guide lists its device files one after the other under one header. DVT8N06 stands
    // in both DATA1 and DATA2, and gives a row for each: duplicates are kept, and the file column
    // tells them apart. Rows end in CR LF.
    auto csv = run_command("list", {d, "--guide", "dynavolt", "--format", "csv"});
    EXPECT_EQ(csv.out,
              "guide,file,part_number,package_name,package,bvdss,pd_max,id_max,rds_on,section,page,price\r\n"
              "dynavolt,DATA1,DVT8N06,TO-220,2,60,40,8,0.3,2,10,0.85\r\n"
              "dynavolt,DATA2,DVT8N06,TO-220,2,60,40,8,0.3,2,10,0.85\r\n");

    // Texts are quoted and numbers are bare; package gives the number beside its name.
    auto json = run_command("list", {d, "--file", "DATA1", "--format", "json"});
    EXPECT_EQ(json.out,
              "[\n  {\"guide\": \"dynavolt\", \"file\": \"DATA1\", \"part_number\": \"DVT8N06\", "
              "\"package_name\": \"TO-220\", \"package\": 2, \"bvdss\": 60, \"pd_max\": 40, \"id_max\": 8, "
              "\"rds_on\": 0.3, \"section\": 2, \"page\": 10, \"price\": 0.85}\n]\n");

    // Every device file of both guides, one row a device.
    auto all = run_command("list", {d});
    // One header, then two devices from DATAMP and one each from DATA1 and DATA2. The header comes
    // once, though the two guides have different fields.
    EXPECT_EQ(lines_of(all.out).size(), 1U + 4U);
}

// A tab in a part number would add a column to its row, and ESC ]0; up to BEL sets the title of a
// terminal, so control bytes have to come out as visible text.
TEST(CatalogList, DataBytesNeverReachTheOutputRawAndNumbersStayJson) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    dir.write("DATCR", "1\r\n\"A\tB\x1b]0;t\x07\",1,-.5,1D2,4,2,0.95\r\n");
    auto tsv = run_command("list", {dir.path().string(), "--file", "DATCR"});
    // In tsv the tab becomes the four characters \x09, and numbers keep the file's spelling: -.5
    // and 1D2 are printed as they stand. at(1) throws if there is no row after the header, where
    // an index would read past the end.
    EXPECT_EQ(lines_of(tsv.out).at(1), "fet\tDATCR\tA\\x09B\\x1B]0;t\\x07\tTO-18\t1\t-.5\t1D2\t4\t2\t0.95");
    auto json = run_command("list", {dir.path().string(), "--file", "DATCR", "--format", "json"});
    // The backslash of \x09 is itself escaped for JSON, so a parser gets back the same text that
    // tsv shows.
    EXPECT_NE(json.out.find("\"part_number\": \"A\\\\x09B\\\\x1B]0;t\\\\x07\""), std::string::npos)
        << json.out;
    // JSON allows neither a number without a digit before the point nor a D exponent, so -.5 is
    // written as -0.5 and 1D2, which is 1 times 10 to the 2nd, as 100.
    EXPECT_NE(json.out.find("\"limiting_voltage\": -0.5, \"regulator_current\": 100,"), std::string::npos)
        << json.out;
}

// A cross reference's records by their field names, in each guide's order
// of the two part numbers; no package.
TEST(CatalogList, ACrossReferenceAsItsPairsOfPartNumbers) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string d = dir.path().string();
    // The file name is matched without regard to case; the rows show it as CHECK.
    auto check = run_command("list", {d, "--file", "check"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(lines_of(check.out), (std::vector<std::string>{"guide\tfile\treplacement\tcross_referenced",
                                                             "fet\tCHECK\t2N4416\t2SK19",
                                                             "fet\tCHECK\t2N4416\t2SK49"}));
    // XREF holds the part number asked for first and its replacement second, the reverse of CHECK.
    auto xref = run_command("list", {d, "--file", "XREF", "--format", "json"});
    EXPECT_EQ(xref.out,
              "[\n  {\"guide\": \"dynavolt\", \"file\": \"XREF\", \"cross_referenced\": \"XPF111\", "
              "\"replacement\": \"DVT8N06\"}\n]\n");
    // Without --file only the device files are listed.
    EXPECT_EQ(run_command("list", {d}).out.find("CHECK"), std::string::npos);
}

// All four are usage errors with status 2: an unknown format, an unknown file, a file that belongs
// to the other guide, and a directory that does not exist.
TEST(CatalogList, RefusesWhatItCannotList) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    const std::string d = dir.path().string();
    EXPECT_EQ(run_command("list", {d, "--format", "xml"}).status, 2);
    EXPECT_EQ(run_command("list", {d, "--file", "NOSUCH"}).status, 2);
    EXPECT_EQ(run_command("list", {d, "--guide", "fet", "--file", "DATA1"}).status, 2);
    EXPECT_EQ(run_command("list", {(dir.path() / "nosuch").string()}).status, 2);
}

TEST(CatalogFind, SeveralPartNumbersAsRows) {
    test_support::TempDir dir;
    catalog_test::write_clean_diskette(dir);
    // One number in lower case, one known only to a cross reference and one unknown, to show that
    // a miss does not suppress the rows of the others.
    auto found = run_command("find", {dir.path().string(), "2n4416", "XPF111", "NOSUCH", "--format", "tsv"});
    // One number not found is enough for status 1.
    EXPECT_EQ(found.status, 1);
    auto lines = lines_of(found.out);
    // The header and two rows: NOSUCH gets no row and is named on standard error only. ASSERT,
    // because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3U) << found.out;
    // Three columns about the question come before the columns that list prints: the number asked
    // for, in upper case, and how the record was reached.
    EXPECT_TRUE(lines[0].starts_with("asked\tcross_referenced\tapproximate\tguide\tfile\tpart_number\tpackage_name\t"));
    EXPECT_TRUE(lines[1].starts_with("2N4416\tno\tno\tfet\tDATAMP\t2N4416\tTO-72\t5\t-0.1\t6\t4500")) << lines[1];
    // Through the cross reference: the replacement's record, marked so.
    EXPECT_TRUE(lines[2].starts_with("XPF111\tyes\tno\tdynavolt\tDATA1\tDVT8N06\tTO-220\t2\t")) << lines[2];
    EXPECT_EQ(found.err, "datalith-catalog find: NOSUCH: not found\n");

    // The FET cross reference marks the replacements of a range of part
    // numbers as approximate; JSON says so as the data sheet does.
    auto json = run_command("find", {dir.path().string(), "2SK19", "--format=json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("{\"asked\": \"2SK19\", \"cross_referenced\": true, \"approximate\": true, "
                            "\"guide\": \"fet\", \"file\": \"DATAMP\", \"part_number\": \"2N4416\", "
                            "\"package_name\": \"TO-72\""),
              std::string::npos)
        << json.out;
    // Without --format, find prints data sheets instead of rows.
    auto sheet = run_command("find", {dir.path().string(), "2SK19"});
    EXPECT_NE(sheet.out.find("Approximate"), std::string::npos) << sheet.out;

    // Numbers from both guides in one call, all found: status 0.
    auto screens = run_command("find", {dir.path().string(), "2N4416", "DVT8N06"});
    EXPECT_EQ(screens.status, 0);
    EXPECT_NE(screens.out.find("2N4416"), std::string::npos);
    EXPECT_NE(screens.out.find("DVT8N06"), std::string::npos);
}

}  // namespace
