#include "catalog/diskette_check.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "catalog/data_file_reading.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/guides.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "console/system_files.hpp"
#include "console/video_memory.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/record_count.hpp"
#include "file_io/regular_file.hpp"
#include "guide_common/part_number_lookup.hpp"
#include "platform/dos_files.hpp"

namespace catalog {

namespace {

/// A device file as the check reads it.
struct DeviceFile {
    std::string_view name;
    int numbers_per_record = 0;
    int highest_package = 0;               ///< package codes 0 to this
    std::vector<int> empty_package_codes;  ///< codes whose name is empty
};

/// Where a part number was first seen in a guide's search order.
struct Seen {
    std::string file;
    std::int64_t record = 0;
};

class Checker {
public:
    explicit Checker(const std::filesystem::path& directory) : directory_(directory) {}

    std::vector<Problem> run() {
        for (const guide_common::GuideDescription* guide : guides()) check_guide(*guide);
        check_title_picture();
        return std::move(problems_);
    }

private:
    /// A guide's files: the look-up's files in its search order, then the
    /// other device files, each on its own, then the cross reference.
    void check_guide(const guide_common::GuideDescription& guide) {
        std::set<std::string> numbers;
        std::map<std::string, Seen> seen;
        const auto device_file = [&](std::string_view name) {
            DeviceFile file{name,
                            find_layout(name)->numbers_per_record(),
                            static_cast<int>(guide.package_names.size()) - 1,
                            {}};
            for (int code = 1; code <= file.highest_package; ++code) {
                if (guide.package_names[static_cast<std::size_t>(code)].empty())
                    file.empty_package_codes.push_back(code);
            }
            return file;
        };
        const auto searched = guide.lookup.files.files;
        for (const guide_common::DataFileLayout& file : searched) {
            check_device_file(device_file(file.name), seen, numbers);
        }
        const std::set<std::string> found_by_lookup = numbers;
        for (const guide_common::FileDescription& file : guide.files) {
            if (file.kind != guide_common::FileKind::device ||
                std::ranges::any_of(searched, [&](const auto& s) { return s.name == file.name; }))
                continue;
            std::map<std::string, Seen> own;
            std::set<std::string> own_numbers;
            check_device_file(device_file(file.name), own, own_numbers);
            for (const auto& number : own_numbers) {
                if (!found_by_lookup.contains(number)) {
                    warn(std::string(file.name), own[number].record,
                         "\"" + number + "\" is not in " + std::string(guide.complete_file) +
                             ", so the look-up by part number never finds it");
                }
            }
        }
        check_cross_reference(guide.lookup.files.cross_reference, numbers);
    }

    void error(std::string file, std::int64_t record, std::string message) {
        problems_.push_back({std::move(file), record, true, std::move(message)});
    }
    void warn(std::string file, std::int64_t record, std::string message) {
        problems_.push_back({std::move(file), record, false, std::move(message)});
    }

    /// Opens a file; reports it missing.
    std::optional<datafile::DataFileReader> open(std::string_view name) {
        if (!platform::resolve_dos_name(directory_, name)) {
            error(std::string(name), 0, "the file is missing");
            return std::nullopt;
        }
        return std::optional<datafile::DataFileReader>(open_data_file(directory_, name));
    }

    /// The record count; nullopt (reported) when it is not a number.
    std::optional<float> read_count(datafile::DataFileReader& reader) {
        std::string text(reader.read_text());
        auto count = console::parse_number(text);
        if (!count || text.empty()) {
            error(reader.file_name(), 0, "the record count \"" + text + "\" is not a number");
            return std::nullopt;
        }
        if (*count != std::floor(*count)) {
            warn(reader.file_name(), 0, "the record count " + text + " is not a whole number");
        }
        return count;
    }

    void check_findable(const std::string& file, std::int64_t record, const std::string& number,
                        std::string_view what) {
        for (unsigned char c : number) {
            if (c > 90 || c == ' ') {
                error(file, record,
                      std::string(what) + " \"" + number +
                          "\" holds small letters or blanks and can never be found (typed numbers are raised "
                          "to capitals and lose their blanks)");
                return;
            }
        }
        if (number.empty()) warn(file, record, std::string(what) + " is empty and can never be found");
    }

    void check_device_file(const DeviceFile& file, std::map<std::string, Seen>& seen,
                           std::set<std::string>& numbers) {
        auto reader = open(file.name);
        if (!reader) return;
        const std::string name(file.name);
        try {
            auto count = read_count(*reader);
            if (!count) return;
            const std::int64_t records = datafile::records_to_read(*count);
            std::int64_t record = 1;
            try {
                for (; record <= records; ++record) {
                    reader->begin_record(record);
                    std::string part_number(reader->read_text());
                    std::array<float, 16> values{};
                    for (int position = 0; position < file.numbers_per_record; ++position) {
                        std::string text(reader->read_text());
                        auto value = console::parse_number(text);
                        if (!value || text.empty()) {
                            error(name, record,
                                  "number " + std::to_string(position) + " \"" + text + "\" is not a number");
                        } else if (position < static_cast<int>(values.size())) {
                            values[static_cast<std::size_t>(position)] = *value;
                        }
                    }
                    check_findable(name, record, part_number, "the part number");
                    check_package(file, record, values[0]);
                    // The same device in several application files is normal
                    // (the characteristic search reads each file on its own);
                    // twice in one file, the later record is never shown.
                    if (auto [it, inserted] = seen.try_emplace(part_number, Seen{name, record});
                        !inserted && it->second.file == name) {
                        warn(name, record,
                             "\"" + part_number + "\" is hidden by record " +
                                 std::to_string(it->second.record) + ", which the look-up finds first");
                    }
                    numbers.insert(part_number);
                }
            } catch (const console::FatalError& failure) {
                if (failure.message() != console::message::input_past_end) throw;
                error(name, record,
                      "the file ends in record " + std::to_string(record) + " of " + std::to_string(records) +
                          " (the guides stop with \"Input past end\")");
                return;
            }
            if (!reader->at_end())
                warn(name, records + 1, "items after the last counted record are never read");
        } catch (const console::FatalError& failure) {
            error(name, 0, failure.message() + " " + failure.place());
        }
    }

    void check_package(const DeviceFile& file, std::int64_t record, float code) {
        const std::string name(file.name);
        if (code != std::floor(code) || code < 0 || code > static_cast<float>(file.highest_package)) {
            error(name, record,
                  "package code " + std::to_string(code) + " is not a whole number from 0 to " +
                      std::to_string(file.highest_package));
            return;
        }
        for (int empty : file.empty_package_codes) {
            if (static_cast<int>(code) == empty) {
                warn(name, record, "package code " + std::to_string(empty) + " has no package name");
            }
        }
    }

    void check_cross_reference(const guide_common::CrossReferenceLayout& layout,
                               const std::set<std::string>& held) {
        auto reader = open(layout.name);
        if (!reader) return;
        const std::string name(layout.name);
        const bool replacement_first = layout.order == guide_common::CrossReferenceOrder::replacement_first;
        try {
            auto count = read_count(*reader);
            if (!count) return;
            const std::int64_t compared = datafile::records_to_compare(*count);
            const std::int64_t present_at_most = std::max(compared, datafile::records_to_read(*count));
            std::map<std::string, std::int64_t> first_record;
            std::int64_t record = 1;
            try {
                for (; record <= present_at_most; ++record) {
                    if (record > compared && reader->at_end()) break;
                    reader->begin_record(record);
                    std::string first(reader->read_text());
                    std::string second(reader->read_text());
                    const std::string& replacement = replacement_first ? first : second;
                    const std::string& typed = replacement_first ? second : first;
                    if (record > compared) {
                        warn(name, record,
                             "\"" + typed + "\" is never compared: only records 1 to N - 1 are (N = " +
                                 std::to_string(datafile::records_to_read(*count)) + ")");
                        continue;
                    }
                    check_findable(name, record, typed, "the cross-referenced part number");
                    if (!held.contains(replacement)) {
                        error(name, record,
                              "the replacement \"" + replacement + "\" is in no data file of the guide");
                    }
                    if (held.contains(typed)) {
                        warn(name, record,
                             "\"" + typed +
                                 "\" is held by a data file, so the cross reference is never asked for it");
                    }
                    if (auto [it, inserted] = first_record.try_emplace(typed, record); !inserted) {
                        warn(name, record,
                             "\"" + typed + "\" is hidden by record " + std::to_string(it->second) +
                                 ", which is compared first");
                    }
                }
            } catch (const console::FatalError& failure) {
                if (failure.message() != console::message::input_past_end) throw;
                if (record <= compared) {
                    error(name, record,
                          "the file ends in record " + std::to_string(record) + " of the " +
                              std::to_string(compared) +
                              " compared (the guides stop with \"Input past end\")");
                }
                return;
            }
            if (!reader->at_end()) warn(name, record, "items after the counted records are never read");
        } catch (const console::FatalError& failure) {
            error(name, 0, failure.message() + " " + failure.place());
        }
    }

    void check_title_picture() {
        const std::string name(console::title_picture_name);
        auto path = platform::resolve_dos_name(directory_, name);
        if (!path) {
            error(name, 0, "the title picture is missing (colour displays stop with \"File not found\")");
            return;
        }
        // A header and the longest image that a 16-bit length can announce,
        // with room for bytes behind it; the guides read no more.
        constexpr std::size_t picture_limit = std::size_t{1} << 20;
        std::optional<std::string> read = file_io::read_regular_file(*path, picture_limit);
        if (!read) {
            error(name, 0, "the title picture is not a readable regular file (\"File not found\")");
            return;
        }
        const std::string& bytes = *read;
        if (bytes.empty() || static_cast<unsigned char>(bytes[0]) != console::memory_image::mark) {
            error(name, 0, "the first byte is not the image mark 0xFD (\"Bad file mode\")");
            return;
        }
        if (bytes.size() < console::memory_image::header_size) {
            error(name, 0, "the 7-byte header is incomplete (\"Input past end\")");
            return;
        }
        const std::size_t length =
            console::memory_image::stated_length(std::span<const char, console::memory_image::header_size>(
                bytes.data(), console::memory_image::header_size));
        const std::size_t image_bytes = bytes.size() - console::memory_image::header_size;
        if (image_bytes < length) {
            error(name, 0,
                  "the header announces " + std::to_string(length) + " image bytes but the file holds " +
                      std::to_string(image_bytes) + " (\"Input past end\")");
        } else if (length > console::video_memory_size) {
            warn(name, 0,
                 "only the first " + std::to_string(console::video_memory_size) + " of the " +
                     std::to_string(length) + " image bytes are shown");
        }
    }

    std::filesystem::path directory_;
    std::vector<Problem> problems_;
};

}  // namespace

std::vector<Problem> check_diskette(const std::filesystem::path& directory) {
    return Checker(directory).run();
}

void print_problems(const std::vector<Problem>& problems, std::ostream& out) {
    for (const auto& problem : problems) {
        out << problem.file << ':' << problem.record << ": " << (problem.error ? "error: " : "warning: ")
            << problem.message << '\n';
    }
}

}  // namespace catalog
