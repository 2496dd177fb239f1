// search: the guides' look-up by characteristics over a diskette directory,
// with the answers turned into limits as the dialogue turns them, printed
// as tab-separated rows.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/data_file_reading.hpp"
#include "catalog/device_rows.hpp"
#include "catalog/file_layouts.hpp"
#include "console/word_wrap.hpp"
#include "catalog/file_records.hpp"
#include "catalog/guides.hpp"
#include "catalog/options.hpp"
#include "catalog/shown_text.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/record_count.hpp"
#include "guide_common/characteristic_search.hpp"

namespace catalog {

namespace {

/// An answer as the dialogue takes it: an empty answer is 0.
float answer(std::string_view text, std::string_view what) {
    auto value = console::parse_number(text);
    if (!value) throw UsageError(std::string(what) + " must be a number");
    return *value;
}

/// A choice or parameter number. The range is checked on the float: a
/// value beyond int has no int to convert to.
int whole_argument(std::string_view text, std::string_view what) {
    const float value = answer(text, what);
    if (text.empty() || !(value >= -1e6F && value <= 1e6F) || value != std::trunc(value)) {
        throw UsageError(std::string(what) + " must be a whole number from -1000000 to 1000000");
    }
    return static_cast<int>(value);
}

/// The guide whose search choice `option` selects; nullptr for none.
const guide_common::GuideDescription* guide_choosing(std::string_view option) {
    for (const guide_common::GuideDescription* guide : guides()) {
        // The option must match in full; an argument that matches no guide is then tried as one of
        // the common options.
        if (guide->choice_option == option) return guide;
    }
    return nullptr;
}

std::string choice_options() {
    std::string options;
    for (const guide_common::GuideDescription* guide : guides()) {
        options += options.empty() ? "" : " or ";
        options += guide->choice_option;
    }
    return options;
}

bool has_search(const guide_common::GuideDescription& guide, int choice) {
    // Choices count from 1, so entry 0 is not offered. The range is tested before indexing, and an
    // entry without a file name is a choice that has no search.
    return choice >= 1 && choice < static_cast<int>(guide.searches.size()) &&
           !guide.searches[static_cast<std::size_t>(choice)].file_name.empty();
}

/// A number as export prints it when the file's own text is not at hand:
/// the shortest text that reads back as the same value.
std::string number_text(float value) {
    char digits[32];
    // Gives 0.1 for the float nearest to 0.1 rather than a longer run of digits.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return {digits, result.ptr};
}

/// The kept devices' records as the file holds them, in the order of the
/// match table: the search hands over each kept record once, and the
/// ordering moves rows, not records, so each row takes the first record
/// not yet taken whose part number and values are its own (the ordering
/// keeps rows equal in both in their order).
/// A kept device's record as the file holds it, with the values the
/// search kept of it (bit for bit those of its match row).
struct KeptRecord {
    Record record;
    std::array<float, guide_common::match_field_count> fields{};
};

std::vector<Record> records_in_table_order(const std::vector<guide_common::MatchRow>& rows,
                                           std::vector<KeptRecord> kept) {
    std::vector<bool> taken(kept.size(), false);
    std::vector<Record> ordered;
    ordered.reserve(rows.size());
    const auto same_bits = [](const std::array<float, guide_common::match_field_count>& a,
                              const std::array<float, guide_common::match_field_count>& b) {
        return std::ranges::equal(a, b, [](float x, float y) {
            return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
        });
    };
    for (const auto& row : rows) {
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (taken[k] || kept[k].record[0] != row.part_number || !same_bits(kept[k].fields, row.fields)) continue;
            taken[k] = true;
            ordered.push_back(std::move(kept[k].record));
            break;
        }
    }
    return ordered;
}

}  // namespace

std::string search_parameter_help() {
    std::string help;
    for (const guide_common::GuideDescription* guide : guides()) {
        for (int choice = 1; choice < static_cast<int>(guide->searches.size()); ++choice) {
            if (!has_search(*guide, choice)) continue;
            const auto& search = guide->searches[static_cast<std::size_t>(choice)];
            help += "  " + std::string(guide->choice_option) + " " + std::to_string(choice) + " (" +
                    std::string(search.file_name) + (search.package_question ? ", --package" : "") + "):\n";
            for (int p = 1; p <= search.parameter_count; ++p) {
                const auto index = static_cast<std::size_t>(p);
                const auto& rule = search.limit_rules[index];
                const std::string head = "    " + std::to_string(p) + "  ";
                std::string entry =
                    std::string(search.parameter_names[index]) + " (" + std::string(search.parameter_units[index]) + ")";
                if (rule.maximum_only)
                    entry += ", a MAXIMUM only, given as UPPER (LOWER other than 0: [LOWER, UPPER] as written)";
                entry += "; 0 or empty: ";
                entry += rule.maximum_only ? "" : number_text(rule.lower_if_zero) + " as LOWER, ";
                entry += number_text(rule.upper_if_zero) + " as " + (rule.maximum_only ? "MAXIMUM" : "UPPER");
                help += head + console::word_wrap(entry, head.size(), head.size(), 79);
            }
        }
    }
    return help;
}

int run_search(Args args, std::ostream& out, std::ostream& err) {
    const guide_common::GuideDescription* guide = nullptr;
    int selection = 0;
    guide_common::PriorityAnswers answers;
    float wanted_package = 0.0F;
    bool first_given = false;
    bool second_given = false;
    bool all = false;
    std::optional<RowFormat> format;
    std::vector<OptionSpec> specs = {{"--first", 3}, {"--second", 3}, {"--package", 1}, {"--all", 0}, {"--format", 1}};
    for (const guide_common::GuideDescription* candidate : guides()) specs.push_back({candidate->choice_option, 1});
    const ParsedOptions options = parse_options(args, specs);
    for (const GivenOption& option : options.given) {
        if (const guide_common::GuideDescription* chosen = guide_choosing(option.name)) {
            guide = chosen;
            selection = whole_argument(option.values[0], option.name);
        } else if (option.name == "--first" || option.name == "--second") {
            const bool first = option.name == "--first";
            const int parameter = whole_argument(option.values[0], "the parameter");
            const float lower = answer(option.values[1], "LOWER");
            const float upper = answer(option.values[2], "UPPER");
            (first ? answers.first_priority : answers.second_priority) = parameter;
            (first ? answers.lower1 : answers.lower2) = lower;
            (first ? answers.upper1 : answers.upper2) = upper;
            (first ? first_given : second_given) = true;
        } else if (option.name == "--package") {
            wanted_package = answer(option.values[0], "PACKAGE");
        } else if (option.name == "--all") {
            all = true;
        } else if (option.name == "--format") {
            format = row_format(option.values[0]);
        }
    }
    const std::vector<std::string_view>& positional = options.operands;
    if (guide == nullptr) throw UsageError("expected " + choice_options() + " N");
    if (!first_given || !second_given) throw UsageError("expected --first and --second");
    if (positional.size() > 1) throw UsageError("expected at most one DIR");
    const std::filesystem::path directory =
        positional.empty() ? "." : std::filesystem::path(std::string(positional[0]));

    if (!has_search(*guide, selection)) {
        int last = static_cast<int>(guide->searches.size()) - 1;
        while (last > 0 && !has_search(*guide, last)) --last;
        throw UsageError(std::string(guide->choice_option) + " takes 1 to " + std::to_string(last) +
                         " (a choice without a search shows a fixed table)");
    }
    const guide_common::SearchChoice& choice = guide->searches[static_cast<std::size_t>(selection)];
    if (!choice.package_question && wanted_package != 0.0F) {
        throw UsageError("this search has no package question; --package does not apply");
    }
    for (int parameter : {answers.first_priority, answers.second_priority}) {
        if (parameter < 1 || parameter > choice.parameter_count) {
            throw UsageError("parameters of this search are 1 to " + std::to_string(choice.parameter_count) +
                             " (see --help)");
        }
    }
    if (answers.first_priority == answers.second_priority) {
        throw UsageError("the second priority must differ from the first");
    }
    // The answers become limits as the dialogue makes them.
    const auto rule = [&](int parameter) { return choice.limit_rules[static_cast<std::size_t>(parameter)]; };
    // A parameter the guide asks only a MAXIMUM of takes UPPER as that
    // answer; a LOWER other than 0 there gives [LOWER, UPPER] as written,
    // a limit the dialogue cannot ask for.
    const auto limits = [&](float upper, float lower, int parameter) {
        if (rule(parameter).maximum_only && lower != 0.0F) {
            return guide_common::Interval{std::min(lower, upper), std::max(lower, upper)};
        }
        return guide_common::limits_from_answers(upper, lower, rule(parameter));
    };
    const guide_common::Interval first = limits(answers.upper1, answers.lower1, answers.first_priority);
    const guide_common::Interval second = limits(answers.upper2, answers.lower2, answers.second_priority);
    answers.lower1 = first.lower;
    answers.upper1 = first.upper;
    answers.lower2 = second.lower;
    answers.upper2 = second.upper;
    const guide_common::SearchCriteria criteria = answers.criteria(wanted_package);

    const FileLayout& layout = *find_layout(choice.file_name);
    const int numbers_per_record = layout.numbers_per_record();
    // One pass, as the guide makes it: each kept device's record is taken
    // as the reader hands it over, and the reading stops where the guide's
    // stops.
    guide_common::SearchResult result;
    std::vector<KeptRecord> kept;
    const int kept_fields = std::min(numbers_per_record, guide_common::match_field_count);
    const auto keep = [&](const datafile::DataFileReader::RecordView& view) {
        KeptRecord& device = kept.emplace_back();
        device.record.emplace_back(view.text);
        for (int i = 0; i < numbers_per_record; ++i) device.record.emplace_back(view.number_text(i));
        // As search_data_file keeps them in the match row.
        for (int i = 0; i < kept_fields; ++i) device.fields[static_cast<std::size_t>(i)] = view.number(i);
    };
    try {
        datafile::DataFileReader reader = open_data_file(directory, choice.file_name);
        result = guide_common::search_data_file(reader, numbers_per_record, criteria,
                                                all ? std::numeric_limits<int>::max() : guide->match_limit, {},
                                                keep);
    } catch (const console::FatalError& failure) {
        throw std::runtime_error(read_failure_text(directory, failure.message(), failure.place()));
    }
    if (choice.ordered) {
        guide_common::order_matches(result.table, criteria.first_priority, criteria.second_priority);
    }

    // The kept fields: the record's numbers up to the match table's width.
    const int shown = std::min(numbers_per_record, guide_common::match_field_count);
    std::vector<Record> records = records_in_table_order(result.table.rows, std::move(kept));
    if (format) {
        std::vector<DeviceRow> rows;
        rows.reserve(records.size());
        for (Record& record : records) rows.push_back({guide, &layout, std::move(record), ""});
        write_rows(rows, *format, false, out);
    } else {
        out << layout.fields[0];
        for (int field = 1; field <= shown; ++field)
            out << '\t' << layout.fields[static_cast<std::size_t>(field)];
        out << '\n';
        for (const Record& record : records) {
            out << shown_text(record[0]);
            for (int field = 1; field <= shown; ++field)
                out << '\t' << shown_text(record[static_cast<std::size_t>(field)]);
            out << '\n';
        }
    }
    if (result.more_than_limit) err << guide->more_than_limit_text << '\n';
    return result.table.rows.empty() ? 1 : 0;
}

}  // namespace catalog
