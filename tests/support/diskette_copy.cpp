/*
 * Lays out a directory for end-to-end runs and reads the diskette's data files independently of
 * the programs under test. The constructor fills the directory and remembers the program names;
 * programs_built() then has to be asked before a program is started through options(). The
 * remaining helpers judge cell colours and step a list marker on a live terminal.
 */
#include "diskette_copy.hpp"

#include <fstream>
#include <sstream>

namespace test_support {

namespace fs = std::filesystem;

DisketteCopy::DisketteCopy(const std::vector<std::string_view>& names, std::string_view config) {
    dir.copy_diskette();
    dir.write("config.zvk", config);
    for (std::string_view name : names) {
        programs.emplace_back(name);
        const fs::path built = program_path(name);
        // A program that was not built is passed over here, so that programs_built() can name it
        // instead of the copy throwing.
        if (fs::exists(built)) fs::copy_file(built, dir.path() / name);
    }
}

::testing::AssertionResult DisketteCopy::programs_built() const {
    for (const std::string& name : programs) {
        if (!fs::exists(dir.path() / name)) return ::testing::AssertionFailure() << name << " not built";
    }
    return ::testing::AssertionSuccess();
}

PtyOptions DisketteCopy::options() const {
    PtyOptions options;
    options.working_directory = dir.path();
    return options;
}

std::vector<DisketteRecord> read_records(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<DisketteRecord> records;
    std::string text;
    // The first line holds the count, which is dropped: the records are taken up to the end of the
    // file.
    std::getline(in, text);
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '\x1a') continue;
        DisketteRecord record;
        std::stringstream items(text);
        std::string item;
        while (std::getline(items, item, ',')) {
            // The item "2N4416" with its quotes is 8 characters long, so 6 are kept from position
            // 1. Items are cut at every comma, quoted or not, and stof throws on an unquoted item
            // that is no number.
            if (!item.empty() && item.front() == '"')
                record.texts.push_back(item.substr(1, item.size() - 2));
            else
                record.numbers.push_back(std::stof(item));
        }
        records.push_back(std::move(record));
    }
    return records;
}

bool is_blue(const TermCellView& cell) {
    return cell.bg.b > cell.bg.r && cell.bg.b > cell.bg.g;
}

bool is_green(const TermCellView& cell) {
    return cell.bg.g > cell.bg.r && cell.bg.g > cell.bg.b;
}

::testing::AssertionResult space_to(PtyProgram& p, int row, int column) {
    p.type(keys::space);
    const auto at = static_cast<std::size_t>(column - 1);
    // Rows come back without their trailing blanks.
    if (p.wait_until([&] { return (p.row_text(row) + std::string(80, ' ')).substr(at, 4) == "--->"; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "marker not on row " << row << "\n" << p.screen_text();
}

}  // namespace test_support
