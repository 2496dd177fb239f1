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
#include "catalog/file_layouts.hpp"
#include "catalog/guides.hpp"
#include "catalog/screen_lines.hpp"
#include "console/item_syntax.hpp"
#include "console/number_format.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number.hpp"
#include "guide_common/part_number_lookup.hpp"
#include "platform/dos_files.hpp"

namespace catalog {

namespace {

constexpr const char* tool_name = "datalith-catalog";
constexpr float colour_display = -1.0F;

/// The part numbers a user can type: the guide's text-item rule, then the
/// normalisation.
std::string typed_part_number(std::string_view argument) {
    auto text = console::parse_text_line(argument);
    if (!text) throw UsageError("a part number with a comma outside double quotes is refused by the guides");
    return guide_common::normalise_part_number(*text);
}

/// The guide's own look-up of `part_number` and the screen it ends on,
/// printed as text; whether a device was found.
bool find_in_guide(const std::filesystem::path& directory, const guide_common::GuideLookup& lookup,
                   const std::string& part_number, std::ostream& out) {
    BatchServices services(directory);
    console::Console console(services, tool_name);
    const guide_common::Palette palette = guide_common::palette_from_flag(colour_display);
    const guide_common::LookupResult result = guide_common::look_up_part_number(
        console, lookup.files, part_number,
        guide_common::lookup_steps(console, palette, lookup.screens(palette)));
    guide_common::draw_lookup_result(console, palette, lookup, result);
    for (const auto& line : screen_lines(console.screen())) out << line << '\n';
    return result.record.has_value();
}

/// The guide named `name` as --guide takes it.
const guide_common::GuideDescription& guide_named(std::string_view name) {
    std::string names;
    for (const guide_common::GuideDescription* guide : guides()) {
        if (guide->name == name) return *guide;
        names += names.empty() ? "" : " or ";
        names += guide->name;
    }
    throw UsageError("--guide takes " + names);
}

/// DIR and the other positional arguments; DIR is optional when the first
/// argument is not a directory.
struct Positional {
    std::filesystem::path directory = ".";
    std::vector<std::string_view> rest;
};

Positional split_directory(const std::vector<std::string_view>& positional, std::size_t needed) {
    Positional result;
    std::size_t first = 0;
    if (positional.size() > needed ||
        (!positional.empty() && std::filesystem::is_directory(std::string(positional[0])) &&
         positional.size() == needed + 1)) {
        result.directory = std::string(positional[0]);
        first = 1;
    }
    result.rest.assign(positional.begin() + static_cast<std::ptrdiff_t>(first), positional.end());
    return result;
}

bool holds(const std::filesystem::path& directory, std::string_view name) {
    return platform::resolve_dos_name(directory, name).has_value();
}

}  // namespace

int run_find(Args args, std::ostream& out, std::ostream&) {
    std::vector<std::string_view> positional;
    const guide_common::GuideDescription* only = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--guide") {
            if (i + 1 >= args.size()) throw UsageError("--guide needs a guide's name");
            only = &guide_named(args[++i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    Positional parsed = split_directory(positional, 1);
    if (parsed.rest.size() != 1) throw UsageError("expected [DIR] PART");
    const std::string part_number = typed_part_number(parsed.rest[0]);
    if (part_number.empty() || part_number == "RETURN") {
        throw UsageError("an empty part number or RETURN leads back to the menu in the guides");
    }
    // The guides to ask: the one named, or those whose first data file is there.
    std::vector<const guide_common::GuideDescription*> asked;
    for (const guide_common::GuideDescription* guide : guides()) {
        if (only ? guide == only : holds(parsed.directory, guide->files.front().name)) asked.push_back(guide);
    }
    if (asked.empty()) throw UsageError("no guide's data files in " + parsed.directory.string());
    // The first guide that holds the number shows it; when none does, each
    // guide's miss screen is shown.
    std::string misses;
    for (const guide_common::GuideDescription* guide : asked) {
        std::ostringstream sheet;
        if (find_in_guide(parsed.directory, guide->lookup, part_number, sheet)) {
            out << sheet.str();
            return 0;
        }
        if (!misses.empty()) misses += '\n';
        misses += sheet.str();
    }
    out << misses;
    return 1;
}

}  // namespace catalog
