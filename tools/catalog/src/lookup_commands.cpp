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

namespace {

struct SearchRequest {
    const guide_common::GuideDescription* guide = nullptr;
    int selection = 0;  ///< the guide's search choice
    guide_common::SearchCriteria criteria;
    bool second_given = false;
};

float number_argument(std::string_view text, std::string_view what) {
    auto value = console::parse_number(text);
    if (!value || text.empty()) throw UsageError(std::string(what) + " must be a number");
    return *value;
}

/// The guide whose search choice `option` selects; nullptr for none.
const guide_common::GuideDescription* guide_choosing(std::string_view option) {
    for (const guide_common::GuideDescription* guide : guides()) {
        if (guide->choice_option == option) return guide;
    }
    return nullptr;
}

/// "--application or --category" and the like.
std::string choice_options() {
    std::string options;
    for (const guide_common::GuideDescription* guide : guides()) {
        options += options.empty() ? "" : " or ";
        options += guide->choice_option;
    }
    return options;
}

int whole_argument(std::string_view text, std::string_view what) {
    float value = number_argument(text, what);
    if (value != static_cast<float>(static_cast<int>(value))) {
        throw UsageError(std::string(what) + " must be a whole number");
    }
    return static_cast<int>(value);
}

}  // namespace

int run_search(Args args, std::ostream& out, std::ostream&) {
    SearchRequest request;
    std::vector<std::string_view> positional;
    bool selected = false;
    bool first_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto need = [&](std::size_t count) {
            if (i + count >= args.size()) {
                throw UsageError(std::string(args[i]) + " needs " + std::to_string(count) + " values");
            }
        };
        if (const guide_common::GuideDescription* guide = guide_choosing(args[i])) {
            need(1);
            request.guide = guide;
            request.selection = whole_argument(args[i + 1], args[i]);
            ++i;
            selected = true;
        } else if (args[i] == "--first" || args[i] == "--second") {
            need(3);
            bool first = args[i] == "--first";
            int parameter = whole_argument(args[i + 1], "the parameter");
            guide_common::Interval interval{number_argument(args[i + 2], "LOWER"),
                                            number_argument(args[i + 3], "UPPER")};
            if (interval.upper < interval.lower) std::swap(interval.lower, interval.upper);
            (first ? request.criteria.first_priority : request.criteria.second_priority) = parameter;
            (first ? request.criteria.first : request.criteria.second) = interval;
            (first ? first_given : request.second_given) = true;
            i += 3;
        } else if (args[i] == "--package") {
            need(1);
            request.criteria.wanted_package = number_argument(args[++i], "PACKAGE");
        } else {
            positional.push_back(args[i]);
        }
    }
    if (!selected) throw UsageError("expected " + choice_options() + " N");
    if (!first_given || !request.second_given) throw UsageError("expected --first and --second");
    if (positional.size() > 1) throw UsageError("expected at most one DIR");
    std::filesystem::path directory =
        positional.empty() ? "." : std::filesystem::path(std::string(positional[0]));

    const guide_common::GuideDescription& guide = *request.guide;
    const auto searches = guide.searches;
    const auto has_search = [&](int choice) {
        return choice >= 1 && choice < static_cast<int>(searches.size()) &&
               !searches[static_cast<std::size_t>(choice)].file_name.empty();
    };
    if (!has_search(request.selection)) {
        int last = static_cast<int>(searches.size()) - 1;
        while (last > 0 && !has_search(last)) --last;
        throw UsageError(std::string(guide.choice_option) + " takes 1 to " + std::to_string(last) +
                         " (a choice without a search shows a fixed table)");
    }
    const guide_common::SearchChoice& choice = searches[static_cast<std::size_t>(request.selection)];
    if (!choice.package_question && request.criteria.wanted_package != 0.0F) {
        throw UsageError("this search has no package question; --package does not apply");
    }
    const std::string_view file_name = choice.file_name;
    const FileLayout* layout = find_layout(file_name);
    const int numbers_per_record = layout->numbers_per_record();
    const int parameter_count = choice.parameter_count;
    const int limit = guide.match_limit;
    const bool ordered = choice.ordered;
    const auto& criteria = request.criteria;
    for (int parameter : {criteria.first_priority, criteria.second_priority}) {
        if (parameter < 1 || parameter > parameter_count) {
            throw UsageError("parameters of this file are 1 to " + std::to_string(parameter_count));
        }
    }
    if (criteria.first_priority == criteria.second_priority) {
        throw UsageError("the second priority must differ from the first");
    }

    guide_common::SearchResult result;
    {
        datafile::DataFileReader reader = open_data_file(directory, file_name);
        result = guide_common::search_data_file(reader, numbers_per_record, criteria, limit);
    }
    if (ordered) {
        guide_common::order_matches(result.table, criteria.first_priority, criteria.second_priority);
    }

    // The kept fields: the record's numbers up to the match table's width.
    const int shown = std::min(numbers_per_record, guide_common::match_field_count);
    out << layout->fields[0];
    for (int field = 1; field <= shown; ++field)
        out << '\t' << layout->fields[static_cast<std::size_t>(field)];
    out << '\n';
    for (const auto& row : result.table.rows) {
        out << row.part_number;
        for (int field = 0; field < shown; ++field) {
            std::string number = console::format_number(row.fields[static_cast<std::size_t>(field)]);
            // Without the sign position's blank and the trailing blank.
            if (!number.empty() && number.front() == ' ') number.erase(0, 1);
            if (!number.empty() && number.back() == ' ') number.pop_back();
            out << '\t' << number;
        }
        out << '\n';
    }
    if (result.more_than_limit) {
        out << guide.more_than_limit_text << '\n';
    }
    return result.table.rows.empty() ? 1 : 0;
}

}  // namespace catalog
