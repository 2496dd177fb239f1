/*
 * Loads the data files of a diskette copy into memory once, so that tests look at finished records
 * without opening a file themselves. The constructor copies the diskette to a temporary directory,
 * sets up a console on it and calls read_file for each catalogue layout; get hands out the one
 * object built this way and file looks a name up in it. A fatal error while reading one file does
 * not stop the others: its text is kept with that file's contents.
 */
#include "shipped_diskette.hpp"

#include <cstdint>
#include <stdexcept>

#include "catalog/file_layouts.hpp"
#include "console/console_session.hpp"
#include "console/fatal.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/data_file.hpp"
#include "memory_pc.hpp"
#include "temp_dir.hpp"

namespace diskette_check {

namespace {

FileContents read_file(console::Console& console, const test_support::TempDir& directory,
                       const catalog::FileLayout& layout) {
    FileContents contents;
    contents.name = std::string(layout.name);
    contents.bytes = directory.read(layout.name);
    try {
        datafile::DataFileReader reader = guide_common::open_data_file(console, layout.name);
        contents.declared_count = reader.read_number();
        // Record numbers start at 1, so a declared count of 0 reads no record, and the cast cuts
        // off a fraction.
        for (std::int64_t index = 1; index <= static_cast<std::int64_t>(contents.declared_count); ++index) {
            reader.begin_record(index);
            if (layout.kind == catalog::FileKind::cross_reference) {
                CrossReferenceRecord record;
                record.first = std::string(reader.read_text());
                record.second = std::string(reader.read_text());
                contents.cross_references.push_back(std::move(record));
            } else {
                DeviceRecord record;
                record.part_number = std::string(reader.read_text());
                for (int n = 0; n < layout.numbers_per_record(); ++n)
                    record.numbers.push_back(reader.read_number());
                contents.devices.push_back(std::move(record));
            }
        }
        // One read beyond the counted records has to fail. Its own catch keeps that expected error
        // out of read_error; a read that succeeds leaves the flag false.
        try {
            (void)reader.read_text();
        } catch (const console::FatalError& error) {
            contents.ends_after_records = error.message() == console::message::input_past_end;
        }
    } catch (const console::FatalError& error) {
        // The records read before the error stay, so there can be fewer than declared_count.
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
    for (const catalog::FileLayout& layout : catalog::file_layouts())
        files_.emplace(layout.name, read_file(console, directory, layout));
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

std::filesystem::path source_diskette() {
    return std::filesystem::path(DATALITH_SOURCE_DIR) / "diskette";
}

}  // namespace diskette_check
