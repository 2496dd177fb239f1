// find and search: the guides' own look-up and search code over a diskette
// directory, printed as text.
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/data_file_reading.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/screen_capture.hpp"
#include "console/item_syntax.hpp"
#include "console/number_format.hpp"
#include "datafile/data_file_reader.hpp"
#include "dynavolt_guide/characteristic_tables.hpp"
#include "dynavolt_guide/dynavolt_guide.hpp"
#include "dynavolt_guide/lookup_screens.hpp"
#include "dynavolt_guide/tables.hpp"
#include "fet_guide/characteristic_tables.hpp"
#include "fet_guide/fet_guide.hpp"
#include "fet_guide/part_number_lookup.hpp"
#include "fet_guide/tables.hpp"
#include "guide_common/characteristic_search.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number.hpp"
#include "guide_common/part_number_lookup.hpp"
#include "platform/dos_files.hpp"

namespace catalog {

namespace {

constexpr const char* tool_name = "datalith-catalog";
constexpr float colour_display = -1.0F;

enum class Guide { fet, dynavolt };

/// The part numbers a user can type: the guide's text-item rule, then the
/// normalisation.
std::string typed_part_number(std::string_view argument) {
    auto text = console::parse_text_line(argument);
    if (!text) throw UsageError("a part number with a comma outside double quotes is refused by the guides");
    return guide_common::normalise_part_number(*text);
}

void print_screen(const ScreenCapture& capture, std::ostream& out) {
    if (!capture.screen()) return;
    for (const auto& line : screen_lines(*capture.screen())) out << line << '\n';
}

/// Runs `draw` and stops it at its key wait.
template <typename Draw>
void draw_until_key_wait(Draw draw) {
    try {
        draw();
    } catch (const ScreenCaptured&) {
    }
}

/// The guide's own look-up of `part_number` and the screen it ends on,
/// printed as text; whether a device was found.
template <typename GuideState>
bool find_in_guide(const std::filesystem::path& directory, const guide_common::PartNumberLookup& lookup,
                   const std::string& part_number, std::ostream& out) {
    ScreenCapture capture(directory);
    console::Console console(capture, tool_name);
    GuideState guide(console);
    guide.palette = guide_common::palette_from_flag(colour_display);
    const guide_common::LookupResult result =
        guide_common::look_up_part_number(console, lookup, part_number, lookup_screen_steps(guide));
    draw_until_key_wait([&] { show_lookup_result(guide, result); });
    print_screen(capture, out);
    return result.record.has_value();
}

bool find_fet(const std::filesystem::path& directory, const std::string& part_number, std::ostream& out) {
    return find_in_guide<fet_guide::FetGuide>(directory, fet_guide::fet_part_number_lookup(), part_number,
                                              out);
}

bool find_dynavolt(const std::filesystem::path& directory, const std::string& part_number,
                   std::ostream& out) {
    return find_in_guide<dynavolt_guide::DynavoltGuide>(directory, dynavolt_guide::part_number_lookup_files,
                                                        part_number, out);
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
    std::optional<Guide> only;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--guide") {
            if (i + 1 >= args.size()) throw UsageError("--guide needs fet or dynavolt");
            std::string_view name = args[++i];
            if (name == "fet") {
                only = Guide::fet;
            } else if (name == "dynavolt") {
                only = Guide::dynavolt;
            } else {
                throw UsageError("--guide takes fet or dynavolt");
            }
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
    bool fet = only ? *only == Guide::fet : holds(parsed.directory, fet_guide::data_files[1].name);
    bool dynavolt =
        only ? *only == Guide::dynavolt : holds(parsed.directory, dynavolt_guide::data_files[1].name);
    if (!fet && !dynavolt) throw UsageError("no FET or DYNAVOLT data files in " + parsed.directory.string());
    // The first guide that holds the number shows it; when none does, each
    // guide's miss screen is shown.
    std::ostringstream fet_sheet;
    if (fet && find_fet(parsed.directory, part_number, fet_sheet)) {
        out << fet_sheet.str();
        return 0;
    }
    std::ostringstream dynavolt_sheet;
    if (dynavolt && find_dynavolt(parsed.directory, part_number, dynavolt_sheet)) {
        out << dynavolt_sheet.str();
        return 0;
    }
    out << fet_sheet.str();
    if (fet && dynavolt) out << '\n';
    out << dynavolt_sheet.str();
    return 1;
}

namespace {

struct SearchRequest {
    Guide guide = Guide::fet;
    int selection = 0;  ///< application or category
    guide_common::SearchCriteria criteria;
    bool second_given = false;
};

float number_argument(std::string_view text, std::string_view what) {
    auto value = console::parse_number(text);
    if (!value || text.empty()) throw UsageError(std::string(what) + " must be a number");
    return *value;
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
        if (args[i] == "--application" || args[i] == "--category") {
            need(1);
            request.guide = args[i] == "--application" ? Guide::fet : Guide::dynavolt;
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
    if (!selected) throw UsageError("expected --application N (FET) or --category N (DYNAVOLT)");
    if (!first_given || !request.second_given) throw UsageError("expected --first and --second");
    if (positional.size() > 1) throw UsageError("expected at most one DIR");
    std::filesystem::path directory =
        positional.empty() ? "." : std::filesystem::path(std::string(positional[0]));

    std::string_view file_name;
    int numbers_per_record = 0;
    int parameter_count = 0;
    int limit = 0;
    bool ordered = true;
    if (request.guide == Guide::fet) {
        if (request.selection < 1 || request.selection > 6) {
            throw UsageError("--application takes 1 to 6 (7 shows a fixed table and has no search)");
        }
        const auto& file = fet_guide::data_files[static_cast<std::size_t>(request.selection)];
        const auto& application = fet_guide::fet_applications[static_cast<std::size_t>(request.selection)];
        if (!application.package_question && request.criteria.wanted_package != 0.0F) {
            throw UsageError("this application has no package question; --package does not apply");
        }
        file_name = file.name;
        numbers_per_record = file.numbers_per_record();
        parameter_count = file.parameter_count;
        limit = fet_guide::match_limit;
        ordered = application.ordered;
    } else {
        if (request.selection < 1 || request.selection > 8) throw UsageError("--category takes 1 to 8");
        if (request.criteria.wanted_package != 0.0F)
            throw UsageError("DYNAVOLT searches have no package question");
        const auto& file = dynavolt_guide::data_files[static_cast<std::size_t>(request.selection)];
        file_name = file.name;
        numbers_per_record = file.numbers_per_record;
        parameter_count = file.kind == dynavolt_guide::RecordKind::quad ? 5 : 4;
        limit = dynavolt_guide::match_limit;
    }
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
    const FileLayout* layout = find_layout(file_name);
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
        out << (request.guide == Guide::fet ? fet_guide::more_than_limit_text
                                            : dynavolt_guide::more_than_limit_text)
            << '\n';
    }
    return result.table.rows.empty() ? 1 : 0;
}

}  // namespace catalog
