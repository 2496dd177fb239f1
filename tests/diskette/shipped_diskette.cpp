#include "shipped_diskette.hpp"

#include <cstdint>
#include <regex>
#include <stdexcept>

#include "console/console_session.hpp"
#include "console/fatal.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/data_file.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

namespace diskette_check {

namespace {

FileContents read_file(console::Console& console, const test_support::TempDir& directory,
                       const FileLayout& layout) {
    FileContents contents;
    contents.name = std::string(layout.name);
    contents.bytes = directory.read(layout.name);
    try {
        datafile::DataFileReader reader = guide_common::open_data_file(console, layout.name);
        contents.declared_count = reader.read_number();
        for (std::int64_t index = 1; index <= static_cast<std::int64_t>(contents.declared_count); ++index) {
            reader.begin_record(index);
            if (layout.texts == 2) {
                CrossReferenceRecord record;
                record.first = std::string(reader.read_text());
                record.second = std::string(reader.read_text());
                contents.cross_references.push_back(std::move(record));
            } else {
                DeviceRecord record;
                record.part_number = std::string(reader.read_text());
                for (int n = 0; n < layout.numbers; ++n) record.numbers.push_back(reader.read_number());
                contents.devices.push_back(std::move(record));
            }
        }
        try {
            (void)reader.read_text();
        } catch (const console::FatalError& error) {
            contents.ends_after_records = error.message() == console::message::input_past_end;
        }
    } catch (const console::FatalError& error) {
        contents.read_error = error.message() + " " + error.place();
    }
    return contents;
}

}  // namespace

ShippedDiskette::ShippedDiskette() {
    test_support::TempDir directory;
    directory.copy_diskette();
    test_support::MemoryPc services(directory.path());
    console::Console console(services, "diskette_tests");
    auto read_all = [&](auto& layouts) {
        for (const FileLayout& layout : layouts)
            files_.emplace(layout.name, read_file(console, directory, layout));
    };
    read_all(fet_layouts);
    read_all(dynavolt_layouts);
    read_all(cross_reference_layouts);
}

const ShippedDiskette& ShippedDiskette::get() {
    static const ShippedDiskette diskette;
    return diskette;
}

const FileContents& ShippedDiskette::file(std::string_view name) const {
    auto found = files_.find(name);
    if (found == files_.end()) throw std::out_of_range("no such diskette file: " + std::string(name));
    return found->second;
}

std::vector<std::string> layout_faults(const std::string& bytes, int texts, int numbers) {
    std::vector<std::string> faults;
    std::string text = bytes;
    if (!text.empty() && text.back() == '\x1a') text.pop_back();
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
        faults.push_back("the last line is not ended by CR LF");
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_of("\r\n\x1a") != std::string::npos) {
            faults.push_back("line " + std::to_string(i + 1) + " holds a bare CR, LF or 0x1A");
        }
    }
    if (lines.empty()) {
        faults.push_back("the file is empty");
        return faults;
    }
    if (!std::regex_match(lines[0], std::regex("[0-9]+")) || std::stoul(lines[0]) != lines.size() - 1) {
        faults.push_back("the count \"" + lines[0] + "\" is not the " + std::to_string(lines.size() - 1) +
                         " record lines that follow");
    }
    // Items as the reader takes them: a text in double quotes or up to the
    // next comma, a number in ordinary decimal notation; blanks before an item.
    const std::string text_item = " *(\"[^\"]+\"|[^\" ,][^,]*)";
    const std::string number = " *[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][-+]?[0-9]+)?";
    std::string record = text_item;
    for (int t = 1; t < texts; ++t) record += "," + text_item;
    for (int n = 0; n < numbers; ++n) record += "," + number;
    const std::regex record_pattern(record);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!std::regex_match(lines[i], record_pattern)) {
            faults.push_back("line " + std::to_string(i + 1) + " is not " + std::to_string(texts) +
                             " text(s) and " + std::to_string(numbers) + " numbers: " + lines[i]);
        }
    }
    return faults;
}

}  // namespace diskette_check
