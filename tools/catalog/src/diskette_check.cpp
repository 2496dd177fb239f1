#include "catalog/diskette_check.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "catalog/data_file_format.hpp"
#include "catalog/data_file_reading.hpp"
#include "catalog/file_layouts.hpp"
#include "catalog/file_records.hpp"
#include "catalog/guides.hpp"
#include "catalog/record_rules.hpp"
#include "catalog/shown_text.hpp"
#include "console/fatal.hpp"
#include "console/item_syntax.hpp"
#include "console/system_files.hpp"
#include "console/video_memory.hpp"
#include "datafile/data_file_reader.hpp"
#include "datafile/record_count.hpp"
#include "file_io/regular_file.hpp"
#include "dos/dos_files.hpp"

namespace catalog {

namespace {

/// A record line that holds the items of one record.
struct RecordLine {
    // The line in the file, which differs from the record number below because the count and any
    // blank lines take up lines too.
    std::int64_t line = 0;
    std::int64_t record = 0;  ///< the record lines counted so far, this one included
    std::vector<Item> items;
};

/// How many records a count asks to be read: `required` must be there (the
/// guides stop with "Input past end" otherwise), up to `counted` are read.
struct ReadPlan {
    // The two differ for a cross reference: with required 4 and counted 5, a file that ends after
    // record 4 passes, and a fifth record is still read and looked at.
    std::int64_t required = 0;
    std::int64_t counted = 0;
};

// Gives the shortest text that reads back as the same float, so 2.5 stays "2.5". std::to_chars
// writes no terminating zero, so the string is built from the two pointers.
std::string value_text(float value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return {digits, result.ptr};
}

/// Where a part number was first seen in a guide's search order.
struct Seen {
    std::string path;
    std::int64_t line = 0;
};

class Checker {
public:
    explicit Checker(const std::filesystem::path& directory) : directory_(directory) {}
    /// A checker of one file's bytes, named after `path`.
    Checker(std::string bytes, std::string path)
        : bytes_(std::move(bytes)), path_(std::move(path)), bytes_given_(true) {}

    std::vector<Problem> run() {
        for (const guide_common::GuideDescription* guide : guides()) check_guide(*guide);
        check_title_picture();
        return folded();
    }

    std::vector<Problem> run_file(std::string_view name) {
        const FileLayout* layout = find_layout(name);
        const guide_common::GuideDescription* owner = nullptr;
        for (const guide_common::GuideDescription* guide : guides()) {
            for (const auto& file : guide->files) {
                if (&file == layout || file.name == layout->name) owner = guide;
            }
        }
        if (layout->kind == FileKind::device) {
            std::map<std::string, Seen> seen;
            std::set<std::string> numbers;
            (void)check_device_file(*owner, *layout, seen, numbers, nullptr);
        } else {
            read_records(
                *layout,
                [&](const Item& count, std::int64_t) {
                    const float n = console::number_item_value(count.text);
                    return ReadPlan{datafile::records_to_compare(n),
                                    std::max(datafile::records_to_compare(n), datafile::records_to_read(n))};
                },
                [](const RecordLine&) {});
        }
        return folded();
    }

private:
    /// A guide's files: the look-up's files in its search order, then the
    /// other device files, each on its own, then the cross reference.
    void check_guide(const guide_common::GuideDescription& guide) {
        std::set<std::string> numbers;
        std::map<std::string, Seen> seen;
        std::vector<CheckedFile> records;
        const auto searched = guide.lookup.files.files;
        // What the look-up's files fail to hold because one of them could
        // not be read whole (missing, ending early) or a line of one of
        // them is broken: the problems that follow are folded under it.
        lookup_cause_.reset();
        broken_parts_.clear();
        std::optional<std::size_t> complete_cause;
        for (const guide_common::DataFileLayout& file : searched) {
            const std::optional<std::size_t> cause =
                check_device_file(guide, *find_layout(file.name), seen, numbers, &records);
            if (cause && !lookup_cause_) lookup_cause_ = cause;
            if (cause && file.name == guide.complete_file) complete_cause = cause;
            for (const auto& [part, problem] : broken_lines_) broken_parts_.try_emplace(part, problem);
        }
        const std::set<std::string> found_by_lookup = numbers;
        for (const guide_common::FileDescription& file : guide.files) {
            if (file.kind != guide_common::FileKind::device ||
                std::ranges::any_of(searched, [&](const auto& s) { return s.name == file.name; }))
                continue;
            std::map<std::string, Seen> own;
            std::set<std::string> own_numbers;
            (void)check_device_file(guide, file, own, own_numbers, &records);
            for (const auto& number : own_numbers) {
                if (!found_by_lookup.contains(number)) {
                    const Seen& where = own[number];
                    Problem problem{where.path, where.line, 1, false,
                                    quoted_text(number) + " is not in " + std::string(guide.complete_file) +
                                        ", so the look-up by part number never finds it"};
                    if (const auto cause = cause_of(number, complete_cause)) {
                        fold(*cause, std::move(problem));
                    } else {
                        problems_.push_back(std::move(problem));
                    }
                }
            }
        }
        check_guide_records(guide, records, problems_);
        const auto& xref = guide.lookup.files.cross_reference;
        check_cross_reference(*find_layout(xref.name), xref, numbers);
    }

    void report(bool is_error, std::string path, std::int64_t line, std::int64_t column,
                std::string message) {
        problems_.push_back({std::move(path), line, column, is_error, std::move(message) + record_note_});
    }

    /// The problem that a missing `part_number` follows from: the broken
    /// line that held it, else `whole` (a file that could not be read whole).
    [[nodiscard]] std::optional<std::size_t> cause_of(const std::string& part_number,
                                                      std::optional<std::size_t> whole) const {
        if (const auto broken = broken_parts_.find(part_number); broken != broken_parts_.end())
            return broken->second;
        return whole;
    }

    /// Files `problem` under the problem `cause` (an index of problems_).
    void fold(std::size_t cause, Problem problem) {
        problem.follows = true;
        followers_[cause].push_back(std::move(problem));
    }

    /// The problems by file and line, each cause saying how many follow
    /// from it and followed by them (shown only under --verbose).
    std::vector<Problem> folded() {
        for (auto& [cause, followers] : followers_) {
            std::int64_t references = 0;
            std::int64_t errors = 0;
            std::int64_t warnings = 0;
            for (const Problem& follower : followers) {
                (follower.reference ? references : follower.error ? errors : warnings) += 1;
            }
            std::string note;
            const auto add = [&](std::int64_t n, std::string_view one, std::string_view many) {
                if (n == 0) return;
                note += (note.empty() ? "; and " : " and ") + std::to_string(n) + " " +
                        std::string(n == 1 ? one : many);
            };
            add(references, "reference", "references");
            add(errors, "error", "errors");
            add(warnings, "warning", "warnings");
            const std::int64_t all = references + errors + warnings;
            problems_[cause].message += note + (all == 1 ? " that follows" : " that follow") + " from it";
        }
        std::vector<std::size_t> order(problems_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        const auto place = [](const Problem& p) { return std::tie(p.path, p.line, p.column); };
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
            return place(problems_[a]) < place(problems_[b]);
        });
        std::vector<Problem> sorted;
        for (std::size_t i : order) {
            sorted.push_back(std::move(problems_[i]));
            if (auto it = followers_.find(i); it != followers_.end()) {
                std::ranges::stable_sort(it->second, [&](const Problem& a, const Problem& b) { return place(a) < place(b); });
                for (Problem& follower : it->second) sorted.push_back(std::move(follower));
            }
        }
        problems_.clear();
        followers_.clear();
        return sorted;
    }
    void error(std::string path, std::int64_t line, std::int64_t column, std::string message) {
        report(true, std::move(path), line, column, std::move(message));
    }
    void warn(std::string path, std::int64_t line, std::int64_t column, std::string message) {
        report(false, std::move(path), line, column, std::move(message));
    }

    /// Reads the file line by line through the guides' reader: the count
    /// (which `plan` turns into the records to read), then the record
    /// lines, each handed to `record` when it holds one record's items.
    /// Reports lines with too few or too many items, a file that ends
    /// before its required records and items that are never read.
    /// Returns the problem (an index of problems_) that kept records from
    /// being read: the file is missing, ends early or cannot be read; the
    /// part numbers of broken lines are left in broken_lines_.
    std::optional<std::size_t> read_records(
        const FileLayout& layout, const std::function<std::optional<ReadPlan>(const Item&, std::int64_t)>& plan,
        const std::function<void(const RecordLine&)>& record) {
        broken_lines_.clear();
        const std::string path = path_of(layout.name);
        const auto last_problem = [&] { return std::optional<std::size_t>(problems_.size() - 1); };
        if (!bytes_given_ && !dos::resolve_dos_name(directory_, layout.name)) {
            error(path, 0, 0, "the file is missing");
            return last_problem();
        }
        const auto fields = static_cast<std::int64_t>(layout.fields.size());
        try {
            datafile::DataFileReader reader =
                bytes_given_ ? open_data_bytes(bytes_, layout.name) : open_data_file(directory_, layout.name);
            reader.track_positions();
            auto position = reader.next_item_position();
            if (!position) {
                error(path, 1, 1, "the file holds no record count (the guides stop with \"Input past end\")");
                return last_problem();
            }
            const std::int64_t count_line = position->line;
            Item count{std::string(reader.read_number_text()), position->column};
            position = reader.next_item_position();
            std::optional<ReadPlan> wanted = plan(count, count_line);
            if (!wanted) return last_problem();
            // Items the guides have read so far after the count, and the
            // record lines seen.
            std::int64_t items_read = 0;
            std::int64_t record_lines = 0;
            // Where the file's last item ends, and whether the last line
            // holds only part of a record.
            bool cut_short = false;
            std::int64_t end_line = count_line;
            std::int64_t end_column = count.column + static_cast<std::int64_t>(count.text.size());
            bool out_of_step = false;
            if (position && position->line == count_line) {
                error(path, count_line, position->column,
                      "the record count is not alone on its line (the guides read the items behind it as "
                      "record 1)");
                out_of_step = true;
            }
            const std::int64_t wanted_items = wanted->counted * fields;
            while (position && items_read < wanted_items) {
                RecordLine line{position->line, ++record_lines, {}};
                const std::int64_t first_item = items_read;
                while (position && position->line == line.line && items_read < wanted_items) {
                    // Each line is read as one record, whatever the guides'
                    // step: the keeper's view of the line.
                    const std::size_t field = line.items.size();
                    reader.begin_record(items_read / fields + 1);
                    std::string text(is_text_field(layout, field) ? reader.read_text()
                                                                  : reader.read_number_text());
                    end_line = line.line;
                    end_column = position->column + static_cast<std::int64_t>(text.size());
                    line.items.push_back({std::move(text), position->column});
                    ++items_read;
                    position = reader.next_item_position();
                }
                // Items of this line behind the last counted record.
                std::int64_t extra_column = 0;
                std::int64_t extra = 0;
                while (position && position->line == line.line) {
                    if (extra++ == 0) extra_column = position->column;
                    (void)reader.read_number_text();
                    position = reader.next_item_position();
                }
                const auto held = static_cast<std::int64_t>(line.items.size()) + extra;
                const std::int64_t guides_record = first_item / fields + 1;
                const bool in_step = first_item % fields == 0;
                std::string note;
                if (!in_step || guides_record != line.line - count_line) {
                    note = std::string(" (the guides read it as ") +
                           (in_step ? "record " : "part of record ") + std::to_string(guides_record) + ")";
                }
                // A last line cut short: the file ends in it (said below).
                if (held < fields && !position && items_read < wanted->required * fields) {
                    cut_short = true;
                    break;
                }
                if (held != fields) {
                    broken_lines_.emplace_back(line.items.empty() || !is_text_field(layout, 0) ? std::string()
                                                                                               : line.items[0].text,
                                               problems_.size());
                    std::string message = "line " + std::to_string(line.line) + " holds " +
                                          std::to_string(held) + (held == 1 ? " item, " : " items, ") +
                                          std::to_string(fields) + " expected" + note;
                    if (!out_of_step) message += "; the guides read the records behind it out of step";
                    out_of_step = true;
                    error(path, line.line, held > fields ? column_of_item(line, fields, extra_column) : 1,
                          message);
                    continue;
                }
                // What is said of the line names the guides' record where it is another.
                record_note_ = note;
                record(line);
                record_note_.clear();
            }
            if (items_read < wanted->required * fields) {
                // The file ends in its last line, or behind it.
                if (!cut_short) {
                    ++end_line;
                    end_column = 1;
                }
                Problem ends{path, end_line, end_column, true,
                             "the file ends in record " + std::to_string(items_read / fields + 1) + " of " +
                                 std::to_string(wanted->required) + " (the guides stop with \"Input past end\")"};
                // Behind a broken line the records are out of step: the
                // end comes early because of it.
                if (!broken_lines_.empty()) {
                    const std::size_t cause = broken_lines_.front().second;
                    fold(cause, std::move(ends));
                    return cause;
                }
                problems_.push_back(std::move(ends));
                return last_problem();
            }
            if (position) {
                warn(path, position->line, position->column,
                     "items after the last counted record are never read");
            }
        } catch (const console::FatalError& failure) {
            error(path, 0, 0, failure.message() + " " + shown_text(failure.place()));
            return last_problem();
        }
        return std::nullopt;
    }

    static std::int64_t column_of_item(const RecordLine& line, std::int64_t fields,
                                       std::int64_t extra_column) {
        // Among the counted items the one at index fields is the first too many: with 4 fields
        // that is the fifth item. Otherwise the blame goes to the first item behind the counted
        // ones.
        if (static_cast<std::int64_t>(line.items.size()) > fields)
            return line.items[static_cast<std::size_t>(fields)].column;
        return extra_column;
    }

    /// The record count; nullopt (reported) when it is not a number.
    std::optional<float> read_count(const std::string& path, const Item& count, std::int64_t line) {
        auto value = console::parse_number(count.text);
        // An empty item is refused here by its own test, whatever parse_number makes of it.
        if (!value || count.text.empty()) {
            error(path, line, count.column,
                  "the record count " + quoted_text(count.text) + " is not a number");
            return std::nullopt;
        }
        // This is a warning and the value is still returned, because the guides carry on with such
        // a count and the records can be checked.
        if (*value != std::floor(*value)) {
            warn(path, line, count.column,
                 "the record count " + shown_text(count.text) + " is not a whole number (the guides read " +
                     std::to_string(datafile::records_to_read(*value)) + " records)");
        }
        return value;
    }

    void check_findable(const std::string& path, std::int64_t line, const Item& item, std::string_view what) {
        for (unsigned char c : item.text) {
            if (c < 0x20 || c == 0x7F) {
                error(path, line, item.column,
                      std::string(what) + " " + quoted_text(item.text) + " holds the control byte " +
                          shown_text(std::string(1, static_cast<char>(c))) +
                          ", which cannot be typed at the guides' prompt, so it can never be found");
                return;
            }
        }
        for (unsigned char c : item.text) {
            if (c > 90 || c == ' ') {
                error(path, line, item.column,
                      std::string(what) + " " + quoted_text(item.text) +
                          " holds small letters or blanks and can never be found (typed numbers are raised "
                          "to capitals and lose their blanks)");
                return;
            }
        }
        if (item.text.empty())
            warn(path, line, item.column, std::string(what) + " is empty and can never be found");
    }

    /// Checks one device file; its sound records are added to `records`
    /// (when given) for the checks between the guide's files. Returns what
    /// read_records returns.
    std::optional<std::size_t> check_device_file(const guide_common::GuideDescription& guide,
                                                 const FileLayout& layout, std::map<std::string, Seen>& seen,
                                                 std::set<std::string>& numbers, std::vector<CheckedFile>* records) {
        const std::string path = path_of(layout.name);
        if (records != nullptr) records->push_back({&layout, path, {}});
        return read_records(
            layout,
            [&](const Item& count, std::int64_t line) -> std::optional<ReadPlan> {
                auto value = read_count(path, count, line);
                if (!value) return std::nullopt;
                const std::int64_t records = datafile::records_to_read(*value);
                return ReadPlan{records, records};
            },
            [&](const RecordLine& record) {
                bool numbers_ok = true;
                for (std::size_t field = 1; field < record.items.size(); ++field) {
                    const Item& item = record.items[field];
                    auto value = console::parse_number(item.text);
                    if (!value || item.text.empty()) {
                        numbers_ok = false;
                        error(path, record.line, item.column,
                              std::string(layout.fields[field]) + " " + quoted_text(item.text) +
                                  " is not a number (the guides read " +
                                  value_text(console::number_item_value(item.text)) + ")");
                    } else if (auto why = single_precision_refusal(item.text)) {
                        error(path, record.line, item.column,
                              std::string(layout.fields[field]) + " " + quoted_text(item.text) + " " + *why);
                    }
                }
                check_findable(path, record.line, record.items[0], "the part number");
                if (numbers_ok || console::parse_number(record.items[1].text))
                    check_package(guide, path, record.line, record.items[1]);
                if (numbers_ok) {
                    CheckedRecord checked{record.line, record.items, record_note_};
                    check_record_values(guide, layout, path, checked, problems_);
                    if (records != nullptr) records->back().records.push_back(std::move(checked));
                }
                // The same device in several application files is normal
                // (the characteristic search reads each file on its own);
                // twice in one file, the later record is never shown.
                const std::string& part_number = record.items[0].text;
                if (auto [it, inserted] = seen.try_emplace(part_number, Seen{path, record.line});
                    !inserted && it->second.path == path) {
                    warn(path, record.line, record.items[0].column,
                         quoted_text(part_number) + " is hidden by line " + std::to_string(it->second.line) +
                             ", which the look-up finds first");
                }
                numbers.insert(part_number);
            });
    }

    /// A text that holds a control byte: shown as \\xHH, it is not what the
    /// guides show.
    void check_control_bytes(const std::string& path, std::int64_t line, const Item& item, std::string_view what) {
        if (std::ranges::any_of(item.text, [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
            error(path, line, item.column, std::string(what) + " " + quoted_text(item.text) + " holds a control byte");
    }

    void check_package(const guide_common::GuideDescription& guide, const std::string& path,
                       std::int64_t line, const Item& item) {
        // The code is an index into the guide's names: with 8 names the valid codes are 0 to 7.
        const int highest = static_cast<int>(guide.package_names.size()) - 1;
        // -1 stands for text that is no number, and the range test then rejects it.
        const float code = console::parse_number(item.text).value_or(-1.0F);
        if (code != std::floor(code) || code < 0 || code > static_cast<float>(highest)) {
            error(path, line, item.column,
                  "package code " + shown_text(item.text) + " is not a whole number from 0 to " +
                      std::to_string(highest));
            return;
        }
        // Converted after the range test, since turning a negative or too large float into an
        // index would be undefined.
        const auto index = static_cast<std::size_t>(code);
        // Code 0 is accepted without a name; other codes need one.
        if (index != 0 && guide.package_names[index].empty()) {
            warn(path, line, item.column, "package code " + shown_text(item.text) + " has no package name");
        }
    }

    void check_cross_reference(const FileLayout& file, const guide_common::CrossReferenceLayout& layout,
                               const std::set<std::string>& held) {
        const std::string path = shown_path(directory_, file.name);
        const bool replacement_first = layout.order == guide_common::CrossReferenceOrder::replacement_first;
        std::int64_t compared = 0;
        std::int64_t announced = 0;
        std::map<std::string, std::int64_t> first_line;
        std::set<std::pair<std::string, std::string>> compared_records;
        read_records(
            file,
            [&](const Item& count, std::int64_t line) -> std::optional<ReadPlan> {
                auto value = read_count(path, count, line);
                if (!value) return std::nullopt;
                compared = datafile::records_to_compare(*value);
                announced = datafile::records_to_read(*value);
                return ReadPlan{compared, std::max(compared, announced)};
            },
            [&](const RecordLine& record) {
                const Item& replacement = record.items[replacement_first ? 0 : 1];
                const Item& typed = record.items[replacement_first ? 1 : 0];
                if (record.record > compared) {
                    // A repeat of a compared record loses nothing; the
                    // files end with one, so that the count is the records held.
                    if (compared_records.contains({record.items[0].text, record.items[1].text})) return;
                    warn(path, record.line, typed.column,
                         quoted_text(typed.text) + " is never compared: only records 1 to N - 1 are (N = " +
                             std::to_string(announced) + ")");
                    return;
                }
                compared_records.emplace(record.items[0].text, record.items[1].text);
                check_findable(path, record.line, typed, "the cross-referenced part number");
                check_control_bytes(path, record.line, replacement, "the replacement");
                if (!held.contains(replacement.text)) {
                    Problem problem{path, record.line, replacement.column, true,
                                    "the replacement " + quoted_text(replacement.text) +
                                        " is in no data file of the guide"};
                    problem.reference = true;
                    if (const auto cause = cause_of(replacement.text, lookup_cause_)) {
                        fold(*cause, std::move(problem));
                    } else {
                        problems_.push_back(std::move(problem));
                    }
                }
                if (held.contains(typed.text)) {
                    warn(path, record.line, typed.column,
                         quoted_text(typed.text) +
                             " is held by a data file, so the cross reference is never asked for it");
                }
                if (auto [it, inserted] = first_line.try_emplace(typed.text, record.line); !inserted) {
                    warn(path, record.line, typed.column,
                         quoted_text(typed.text) + " is hidden by line " + std::to_string(it->second) +
                             ", which is compared first");
                }
            });
    }

    void check_title_picture() {
        const std::string name(console::title_picture_name);
        const std::string path = shown_path(directory_, name);
        auto resolved = dos::resolve_dos_name(directory_, name);
        if (!resolved) {
            error(path, 0, 0, "the title picture is missing (colour displays stop with \"File not found\")");
            return;
        }
        // A header and the longest image that a 16-bit length can announce,
        // with room for bytes behind it; the guides read no more.
        constexpr std::size_t picture_limit = std::size_t{1} << 20;
        std::optional<std::string> read = file_io::read_regular_file(*resolved, picture_limit);
        if (!read) {
            error(path, 0, 0, "the title picture is not a readable regular file (\"File not found\")");
            return;
        }
        const std::string& bytes = *read;
        if (bytes.empty() || static_cast<unsigned char>(bytes[0]) != console::memory_image::mark) {
            error(path, 0, 0, "the first byte is not the image mark 0xFD (\"Bad file mode\")");
            return;
        }
        if (bytes.size() < console::memory_image::header_size) {
            error(path, 0, 0, "the 7-byte header is incomplete (\"Input past end\")");
            return;
        }
        const std::size_t length =
            console::memory_image::stated_length(std::span<const char, console::memory_image::header_size>(
                bytes.data(), console::memory_image::header_size));
        const std::size_t image_bytes = bytes.size() - console::memory_image::header_size;
        if (image_bytes < length) {
            error(path, 0, 0,
                  "the header announces " + std::to_string(length) + " image bytes but the file holds " +
                      std::to_string(image_bytes) + " (\"Input past end\")");
        } else if (length > console::video_memory_size) {
            warn(path, 0, 0,
                 "only the first " + std::to_string(console::video_memory_size) + " of the " +
                     std::to_string(length) + " image bytes are shown");
        }
    }

    [[nodiscard]] std::string path_of(std::string_view name) const {
        // Bytes in memory are reported under the name the caller gave, so messages can still point
        // to a file on disk.
        return bytes_given_ ? path_ : shown_path(directory_, name);
    }

    std::filesystem::path directory_;
    std::string bytes_;
    std::string path_;
    bool bytes_given_ = false;
    std::vector<Problem> problems_;
    /// Problems that follow from another, by the index of that one.
    std::map<std::size_t, std::vector<Problem>> followers_;
    /// The broken lines of the file just read: their part numbers and problems.
    std::vector<std::pair<std::string, std::size_t>> broken_lines_;
    /// The guide being checked: the first of its look-up's files not read whole ...
    std::optional<std::size_t> lookup_cause_;
    /// ... and the part numbers of broken lines of those files, with their problems.
    std::map<std::string, std::size_t> broken_parts_;
    std::string record_note_;  ///< behind each problem of the record line being checked
};

}  // namespace

std::vector<Problem> check_diskette(const std::filesystem::path& directory) {
    return Checker(directory).run();
}

std::vector<Problem> check_data_file(const std::filesystem::path& directory, std::string_view name) {
    return Checker(directory).run_file(name);
}

std::vector<Problem> check_data_bytes(std::string_view name, const std::string& bytes,
                                      std::string_view path) {
    // The bytes are copied into the checker, so the caller keeps its own to write afterwards.
    return Checker(bytes, std::string(path)).run_file(name);
}

void print_problems(const std::vector<Problem>& problems, std::ostream& out, bool verbose) {
    for (const auto& problem : problems) {
        if (problem.follows && !verbose) continue;
        out << problem.path << ':';
        if (problem.line > 0) out << problem.line << ':';
        if (problem.line > 0 && problem.column > 0) out << problem.column << ':';
        out << (problem.follows ? " note: " : problem.error ? " error: " : " warning: ") << problem.message
            << (problem.follows ? " (follows from the error above)" : "") << '\n';
    }
}

}  // namespace catalog
