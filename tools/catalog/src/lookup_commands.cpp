// find and search: the guides' own look-up and search code over a diskette
// directory, printed as text.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "catalog/batch_services.hpp"
#include "catalog/commands.hpp"
#include "catalog/data_file_reading.hpp"
#include "catalog/device_rows.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/file_records.hpp"
#include "catalog/guides.hpp"
#include "catalog/options.hpp"
#include "catalog/screen_lines.hpp"
#include "catalog/shown_text.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "console/number_format.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number.hpp"
#include "guide_common/part_number_lookup.hpp"
#include "dos/dos_files.hpp"

namespace catalog {

namespace {

constexpr float colour_display = -1.0F;

/// The part numbers a user can type: the guide's text-item rule, then the
/// normalisation.
std::string typed_part_number(std::string_view argument) {
    // No result from parse_text_line is reported as a usage error, so the look-up sees only text
    // that the rule accepts.
    auto text = console::parse_text_line(argument);
    if (!text) throw UsageError("a part number with a comma outside double quotes is refused by the guides");
    return guide_common::normalise_part_number(*text);
}

/// The guide's own look-up of `part_number`, the screen it ends on printed
/// as text to `out` when given.
guide_common::LookupResult find_in_guide(const std::filesystem::path& directory,
                                         const guide_common::GuideLookup& lookup,
                                         const std::string& part_number, std::ostream* out) {
    BatchServices services(directory);
    console::Console console(services, std::string(tool_name));
    const guide_common::Palette palette = guide_common::palette_from_flag(colour_display);
    guide_common::LookupResult result;
    try {
        result = guide_common::look_up_part_number(
            console, lookup.files, part_number,
            guide_common::lookup_steps(console, palette, lookup.screens(palette)));
    } catch (const console::FatalError& failure) {
        throw std::runtime_error(read_failure_text(directory, failure.message(), failure.place()));
    }
    if (out != nullptr) {
        guide_common::draw_lookup_result(console, palette, lookup, result);
        for (const auto& line : screen_lines(console.screen())) *out << line << '\n';
    }
    return result;
}

bool holds(const std::filesystem::path& directory, std::string_view name) {
    return dos::resolve_dos_name(directory, name).has_value();
}

/// The row of the record a look-up found: the first record of the part
/// number in the file the guide found it in.
std::optional<DeviceRow> found_row(const std::filesystem::path& directory,
                                   const guide_common::GuideDescription& guide,
                                   const guide_common::LookupResult& result) {
    if (!result.record) return std::nullopt;
    const std::string_view file = guide.lookup.files.files[result.record->file_index].name;
    const FileLayout* layout = find_layout(file);
    std::optional<DeviceRow> row;
    stream_file_records(
        directory, *layout, [](std::string_view, std::int64_t) {},
        [&](Record& record) {
            if (record[0] != result.part_number) return true;
            row = DeviceRow{&guide, layout, std::move(record), ""};
            return false;
        });
    return row;
}

}  // namespace

int run_find(Args args, std::ostream& out, std::ostream& err) {
    static constexpr OptionSpec specs[] = {{"--guide", 1}, {"--format", 1}};
    const ParsedOptions options = parse_options(args, specs);
    const guide_common::GuideDescription* only = nullptr;
    std::optional<RowFormat> format;
    if (auto name = options.value("--guide")) only = &guide_named(*name);
    if (auto name = options.value("--format")) format = row_format(*name);
    const std::vector<std::string_view>& positional = options.operands;
    std::filesystem::path directory = ".";
    std::size_t first = 0;
    // DIR comes first: an operand that names a directory, or one with a
    // slash (a part number never needs one) that names nothing.
    if (!positional.empty()) {
        const std::string candidate(positional[0]);
        if (std::filesystem::is_directory(candidate)) {
            directory = candidate;
            first = 1;
        } else if (candidate.find('/') != std::string::npos) {
            throw std::runtime_error(shown_text(candidate) + ": no such directory");
        }
    }
    if (first >= positional.size())
        throw UsageError(first == 1 ? "expected a PART after DIR" : "expected [DIR] PART...");
    std::vector<std::string> part_numbers;
    for (std::size_t i = first; i < positional.size(); ++i) {
        std::string part_number = typed_part_number(positional[i]);
        if (part_number.empty() || part_number == "RETURN") {
            throw UsageError("an empty part number or RETURN leads back to the menu in the guides");
        }
        part_numbers.push_back(std::move(part_number));
    }
    // The guides to ask: the one named, or those whose first data file is there.
    std::vector<const guide_common::GuideDescription*> asked;
    for (const guide_common::GuideDescription* guide : guides()) {
        if (only ? guide == only : holds(directory, guide->files.front().name)) asked.push_back(guide);
    }
    if (asked.empty()) throw std::runtime_error("no guide's data files in " + shown_text(directory.string()));

    bool all_found = true;
    std::vector<DeviceRow> rows;
    for (std::size_t n = 0; n < part_numbers.size(); ++n) {
        const std::string& part_number = part_numbers[n];
        // The first guide that holds the number shows it; when none does,
        // each guide's miss screen is shown.
        std::string misses;
        bool found = false;
        for (const guide_common::GuideDescription* guide : asked) {
            std::ostringstream sheet;
            const auto result =
                find_in_guide(directory, guide->lookup, part_number, format ? nullptr : &sheet);
            if (result.record) {
                found = true;
                if (format) {
                    if (auto row = found_row(directory, *guide, result)) {
                        row->asked = part_number;
                        row->cross_referenced = result.part_number != part_number;
                        row->approximate = result.approximate;
                        rows.push_back(std::move(*row));
                    }
                } else {
                    out << (n == 0 ? "" : "\n") << sheet.str();
                }
                break;
            }
            if (!misses.empty()) misses += '\n';
            misses += sheet.str();
        }
        if (!found) {
            all_found = false;
            if (format) {
                err << "datalith-catalog find: " << shown_text(part_number) << ": not found\n";
            } else {
                out << (n == 0 ? "" : "\n") << misses;
            }
        }
    }
    if (format) write_rows(rows, *format, true, out);
    return all_found ? 0 : 1;
}

}  // namespace catalog
