// search: the guides' look-up by characteristics over a diskette directory,
// with the answers turned into limits as the dialogue turns them, printed
// as tab-separated rows.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "catalog/commands.hpp"
#include "catalog/data_file_reading.hpp"
#include "catalog/file_layouts.hpp"
#include "console/word_wrap.hpp"
#include "catalog/file_records.hpp"
#include "catalog/guides.hpp"
#include "catalog/shown_text.hpp"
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
    return choice >= 1 && choice < static_cast<int>(guide.searches.size()) &&
           !guide.searches[static_cast<std::size_t>(choice)].file_name.empty();
}

/// A number as export prints it when the file's own text is not at hand:
/// the shortest text that reads back as the same value.
std::string number_text(float value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return {digits, result.ptr};
}

/// The file's own texts of the kept devices' numbers: the first record of
/// the part number whose numbers have the kept values. The file is read
/// again record by record and only the records of kept part numbers are
/// held, so that memory stays the same whatever the size of the file.
class RecordTexts {
public:
    RecordTexts(const std::filesystem::path& directory, const FileLayout& layout,
                const std::vector<guide_common::MatchRow>& rows) {
        if (rows.empty()) return;
        std::set<std::string, std::less<>> kept;
        for (const auto& row : rows) kept.insert(row.part_number);
        const auto numbers = static_cast<std::int64_t>(layout.fields.size() - 1);
        try {
            datafile::DataFileReader reader = open_data_file(directory, layout.name);
            const std::int64_t records =
                datafile::records_to_read(console::number_item_value(reader.read_number_text()));
            for (std::int64_t index = 1; index <= records; ++index) {
                reader.begin_record(index);
                Record record{std::string(reader.read_text())};
                if (!kept.contains(record[0])) {
                    reader.skip_items(numbers);
                    continue;
                }
                for (std::int64_t i = 0; i < numbers; ++i) record.emplace_back(reader.read_number_text());
                std::string part_number = record[0];
                by_part_.emplace(std::move(part_number), std::move(record));
            }
        } catch (const std::runtime_error&) {
            // A file that ends early: the values' own texts then.
        }
    }

    [[nodiscard]] std::string number(const guide_common::MatchRow& row, int field) const {
        const auto [first, last] = by_part_.equal_range(row.part_number);
        for (auto it = first; it != last; ++it) {
            const Record& record = it->second;
            bool same = true;
            for (int i = 0; i < guide_common::match_field_count && i + 1 < static_cast<int>(record.size());
                 ++i) {
                if (console::number_item_value(record[static_cast<std::size_t>(i + 1)]) !=
                    row.fields[static_cast<std::size_t>(i)]) {
                    same = false;
                    break;
                }
            }
            if (same) return record[static_cast<std::size_t>(field + 1)];
        }
        return number_text(row.fields[static_cast<std::size_t>(field)]);
    }

private:
    std::multimap<std::string, Record> by_part_;
};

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
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto need = [&](std::size_t count) {
            if (i + count >= args.size()) {
                throw UsageError(std::string(args[i]) + " needs " + std::to_string(count) + " values");
            }
        };
        if (const guide_common::GuideDescription* chosen = guide_choosing(args[i])) {
            need(1);
            guide = chosen;
            selection = whole_argument(args[i + 1], args[i]);
            ++i;
        } else if (args[i] == "--first" || args[i] == "--second") {
            need(3);
            const bool first = args[i] == "--first";
            const int parameter = whole_argument(args[i + 1], "the parameter");
            const float lower = answer(args[i + 2], "LOWER");
            const float upper = answer(args[i + 3], "UPPER");
            (first ? answers.first_priority : answers.second_priority) = parameter;
            (first ? answers.lower1 : answers.lower2) = lower;
            (first ? answers.upper1 : answers.upper2) = upper;
            (first ? first_given : second_given) = true;
            i += 3;
        } else if (args[i] == "--package") {
            need(1);
            wanted_package = answer(args[++i], "PACKAGE");
        } else if (args[i] == "--all") {
            all = true;
        } else if (args[i].starts_with("--")) {
            throw UsageError("unknown option " + shown_excerpt(args[i]));
        } else {
            positional.push_back(args[i]);
        }
    }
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
    guide_common::SearchResult result;
    {
        datafile::DataFileReader reader = open_data_file(directory, choice.file_name);
        result = guide_common::search_data_file(reader, numbers_per_record, criteria,
                                                all ? std::numeric_limits<int>::max() : guide->match_limit);
    }
    if (choice.ordered) {
        guide_common::order_matches(result.table, criteria.first_priority, criteria.second_priority);
    }

    // The kept fields: the record's numbers up to the match table's width.
    const int shown = std::min(numbers_per_record, guide_common::match_field_count);
    const RecordTexts texts(directory, layout, result.table.rows);
    out << layout.fields[0];
    for (int field = 1; field <= shown; ++field)
        out << '\t' << layout.fields[static_cast<std::size_t>(field)];
    out << '\n';
    for (const auto& row : result.table.rows) {
        out << shown_text(row.part_number);
        for (int field = 0; field < shown; ++field) out << '\t' << shown_text(texts.number(row, field));
        out << '\n';
    }
    if (result.more_than_limit) err << guide->more_than_limit_text << '\n';
    return result.table.rows.empty() ? 1 : 0;
}

}  // namespace catalog
