// add, set and remove: one device of a data file changed in place, the
// values refused that the guides would not read back, the result checked
// before it replaces the file atomically.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "catalog/commands.hpp"
#include "catalog/data_file_format.hpp"
#include "catalog/diskette_check.hpp"
#include "catalog/file_records.hpp"
#include "catalog/options.hpp"
#include "catalog/shown_text.hpp"
#include "file_io/atomic_file.hpp"
#include "dos/dos_files.hpp"
#include "file_io/file_lock.hpp"

namespace catalog {

namespace {

// The three public commands pass their arguments to run_edit and differ only in the Edit value
// they give it. parse_edit first turns the arguments into an EditRequest without touching the data
// file. run_edit then locks the file, reads it, edits the records in memory, renders them to bytes
// and checks those bytes, and only then writes them or, for a dry run, prints the change. That
// order matters: the lock has to span reading and writing. Bad usage leaves as a UsageError, while
// a refusal over the content is printed to err and returns 1.
enum class Edit { add, set, remove };

struct Assignment {
    // Index into the layout's fields, and equally into a Record, which keeps its values in the
    // same order.
    std::size_t field = 0;
    std::string value;
};

struct EditRequest {
    std::filesystem::path directory = ".";
    // Not null once parse_edit has returned, so run_edit dereferences it without a test.
    const FileLayout* layout = nullptr;
    // The number the record is looked up by. When set renames a device this is the old number, and
    // the new one arrives as an assignment.
    std::string part_number;
    std::vector<Assignment> assignments;
    bool dry_run = false;
};

EditRequest parse_edit(Args args, Edit edit) {
    EditRequest request;
    static constexpr OptionSpec specs[] = {{"--dry-run", 0}};
    const ParsedOptions options = parse_options(args, specs);
    request.dry_run = options.has("--dry-run");
    const std::vector<std::string_view>& positional = options.operands;
    if (positional.size() < 2) throw UsageError("expected [DIR/]FILE PART");
    const std::filesystem::path file{std::string(positional[0])};
    // Only the last path component picks the layout; whatever stands before it becomes the
    // directory, which otherwise stays ".".
    request.layout = find_layout(file.filename().string());
    if (request.layout == nullptr) throw UsageError("unknown data file '" + shown_excerpt(file.filename().string()) + "'");
    if (file.has_parent_path()) request.directory = file.parent_path();
    request.part_number = std::string(positional[1]);
    for (std::size_t i = 2; i < positional.size(); ++i) {
        const std::string_view assignment = positional[i];
        // Split at the first '=', so a value may hold more of them: "a=b=c" gives field "a" the
        // value "b=c". "a=" gives an empty value, which is left to refusal to judge.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string_view::npos)
            throw UsageError("expected field=value, not '" + shown_excerpt(assignment) + "'");
        const std::string_view name = assignment.substr(0, equals);
        const auto at = std::ranges::find(request.layout->fields, name);
        if (at == request.layout->fields.end()) {
            std::string names;
            for (auto field : request.layout->fields)
                names += (names.empty() ? "" : ", ") + std::string(field);
            throw UsageError("no field '" + shown_excerpt(name) + "' in " + std::string(request.layout->name) +
                             " (its fields: " + names + ")");
        }
        const auto field = static_cast<std::size_t>(at - request.layout->fields.begin());
        // Without this test a repeated field would be settled silently and differently: add looks
        // up the first assignment, while set applies them in order and would keep the last.
        if (std::ranges::any_of(request.assignments, [&](const Assignment& a) { return a.field == field; }))
            throw UsageError("field '" + shown_excerpt(name) + "' given twice");
        request.assignments.push_back({field, std::string(assignment.substr(equals + 1))});
    }
    // An add without assignments passes here, since run_edit can then name every field that is
    // missing.
    if (edit == Edit::remove && !request.assignments.empty()) throw UsageError("remove takes no field=value");
    if (edit == Edit::set && request.assignments.empty()) throw UsageError("expected field=value");
    return request;
}

/// Why a value cannot stand in the field; for the typed part number also
/// what can never be typed as one.
std::optional<std::string> refusal(const FileLayout& layout, std::size_t field, std::string_view value) {
    if (static_cast<int>(field) == layout.typed_field && value.find(',') != std::string_view::npos)
        return std::string(layout.fields[field]) + " holds a comma, which the guides' prompt refuses";
    return value_refusal(layout, field, value);
}

// The part number's index in the type used to subscript records. It needs a layout whose
// typed_field is not negative, as the cast would turn -1 into a huge index.
std::size_t typed(const FileLayout& layout) {
    return static_cast<std::size_t>(layout.typed_field);
}

/// A record as its fields by name, texts in double quotes.
std::string record_line(const FileLayout& layout, const Record& record) {
    std::string line;
    for (std::size_t i = 0; i < record.size(); ++i) {
        line += (i == 0 ? "" : " ") + std::string(layout.fields[i]) + "=" +
                (is_text_field(layout, i) ? quoted_text(record[i]) : shown_text(record[i]));
    }
    return line;
}

/// What an edit does, said before (`line`, after "would") and after
/// (`done`), with the record before and after it.
struct EditSummary {
    std::string line;
    std::string done;
    // Empty for add, as `after` is for remove; the dry run prints whichever are present.
    std::optional<Record> before;
    std::optional<Record> after;
};

// `at` indexes `now` for add, `old` for remove and both for set, which leaves every record in its
// place.
EditSummary summarise(const FileLayout& layout, Edit edit, const std::vector<Record>& old,
                      const std::vector<Record>& now, std::size_t at) {
    EditSummary summary;
    // Records are counted from 1 for the reader: index 0 is "record 1".
    const std::string place = "record " + std::to_string(at + 1);
    const std::string counts = std::to_string(old.size()) + " -> " + std::to_string(now.size()) + " records";
    const std::size_t part = static_cast<std::size_t>(layout.typed_field);
    if (edit == Edit::add) {
        summary.after = now[at];
        const std::string what = quoted_text(now[at][part]) + " as " + place + " (" + counts + ")";
        summary.line = "add " + what;
        summary.done = "added " + what;
    } else if (edit == Edit::remove) {
        // Taken from `old`, because in `now` this index already holds the following record or lies
        // past the end.
        summary.before = old[at];
        const std::string what = quoted_text(old[at][part]) + ", " + place + " (" + counts + ")";
        summary.line = "remove " + what;
        summary.done = "removed " + what;
    } else {
        summary.before = old[at];
        summary.after = now[at];
        std::string fields;
        for (std::size_t i = 0; i < old[at].size(); ++i) {
            if (old[at][i] == now[at][i]) continue;
            fields += (fields.empty() ? "" : ", ") + std::string(layout.fields[i]) + " " +
                      quoted_text(old[at][i]) + " -> " + quoted_text(now[at][i]);
        }
        // Setting values the record already holds is no error: the run goes on and still writes
        // the file.
        if (fields.empty()) fields = "nothing: the values are those it holds";
        // Names the device by its old number, the one the user typed; a new number shows among the
        // changed fields.
        const std::string what = quoted_text(old[at][part]) + ", " + place + ": " + fields;
        summary.line = "change " + what;
        summary.done = "changed " + what;
    }
    return summary;
}

int run_edit(Args args, std::ostream& out, std::ostream& err, Edit edit) {
    EditRequest request = parse_edit(args, edit);
    const FileLayout& layout = *request.layout;
    const std::string path = shown_path(request.directory, layout.name);
    // Both the lock and the final write use this resolved name, so they concern the same file;
    // `path` serves only for messages.
    const auto target = dos::resolve_dos_name(request.directory, layout.name);
    if (!target) throw std::runtime_error(path + ": no such data file");
    // Held from the reading to the replacement: another change of the file
    // waits for this one, and this one for it.
    const std::optional<file_io::FileLock> lock = file_io::FileLock::take(*target, file_io::change_patience);
    if (!lock) {
        err << "datalith-catalog: " << path
            << ": another command is changing the file (it stayed locked); nothing written, try again\n";
        return 1;
    }
    FileRecords file = read_file_records(request.directory, layout);
    if (file.items_beyond_count) {
        // Writing the records read would drop the ones behind the count.
        err << "datalith-catalog: " << path << ": the file holds more than its record count of "
            << shown_excerpt(file.count_text)
            << " says; nothing written. 'datalith-catalog check' shows where; correct the count first\n";
        return 1;
    }
    std::vector<Record> records = std::move(file.records);
    // A full copy, because `records` is edited in place and the summary compares the two states.
    const std::vector<Record> old = records;
    std::size_t changed_at = 0;  // the record added, changed or removed

    // Finds the first record with exactly this part number, or end(). It sees `records` as it
    // stands at the call, and its iterator must not be used after a push_back or erase.
    const auto held = [&](std::string_view part) {
        return std::ranges::find_if(records, [&](const Record& r) { return r[typed(layout)] == part; });
    };
    // Refusals are collected rather than stopping at the first, so one run reports every bad
    // value. The part number is tested for set and remove too, before any lookup.
    std::vector<std::string> refused;
    if (auto why = refusal(layout, typed(layout), request.part_number)) refused.push_back(*why);
    for (const Assignment& a : request.assignments) {
        if (auto why = refusal(layout, a.field, a.value))
            refused.push_back(*why + ": " + quoted_excerpt(a.value));
    }
    if (!refused.empty()) {
        for (const auto& why : refused) err << "datalith-catalog: " << path << ": " << why << '\n';
        return 1;
    }
    const std::string shown_part = quoted_excerpt(request.part_number);
    if (edit == Edit::add) {
        if (held(request.part_number) != records.end()) {
            err << "datalith-catalog: " << path << ": " << shown_part << " is already in the file\n";
            return 1;
        }
        // Starts with one empty text per field and is filled in layout order, whatever order the
        // assignments were typed in.
        Record record(layout.fields.size());
        record[typed(layout)] = request.part_number;
        std::vector<std::string> missing;
        for (std::size_t field = 0; field < record.size(); ++field) {
            if (field == typed(layout)) continue;
            const auto given = std::ranges::find(request.assignments, field, &Assignment::field);
            // Only an absent assignment counts as missing; an empty value was given. All gaps are
            // gathered into one message, such as "missing: a= b=".
            if (given == request.assignments.end()) {
                missing.emplace_back(layout.fields[field]);
            } else {
                record[field] = given->value;
            }
        }
        if (!missing.empty()) {
            std::string names;
            for (const auto& name : missing) names += " " + name + "=";
            throw UsageError("add needs every field; missing:" + names);
        }
        // New records go at the end, so the others keep their numbers: added to 12 records, it
        // gets index 12 and is shown as "record 13".
        records.push_back(std::move(record));
        changed_at = records.size() - 1;
    } else {
        const auto found = held(request.part_number);
        if (found == records.end()) {
            err << "datalith-catalog: " << path << ": " << shown_part << " is not in the file\n";
            return 1;
        }
        // The index is taken before the erase, which invalidates `found`.
        changed_at = static_cast<std::size_t>(found - records.begin());
        if (edit == Edit::remove) {
            records.erase(found);
        } else {
            for (const Assignment& a : request.assignments) {
                // Renaming a device to a number another record holds would leave two with the same
                // key; giving it its own number again is allowed. Returning midway loses nothing,
                // as only the records in memory have changed.
                if (a.field == typed(layout) && a.value != request.part_number &&
                    held(a.value) != records.end()) {
                    err << "datalith-catalog: " << path << ": " << quoted_excerpt(a.value) << " is already in the file\n";
                    return 1;
                }
                (*found)[a.field] = a.value;
            }
        }
    }

    const std::string bytes = data_file_bytes(layout, records);
    // The whole rendered file is checked, not just the edited record, so an error in any record
    // stops the edit. Problems that are not errors do not block it, and they are printed only
    // alongside an error.
    const std::vector<Problem> problems = check_data_bytes(layout.name, bytes, path);
    const bool errors = std::ranges::any_of(problems, [](const Problem& p) { return p.error; });
    if (errors) {
        err << "datalith-catalog: " << path << ": the result would not pass the check; nothing written:\n";
        print_problems(problems, err);
        return 1;
    }
    const EditSummary summary = summarise(layout, edit, old, records, changed_at);
    // Placed after every refusal and the check, so a dry run fails wherever the real edit would,
    // short of the write itself.
    if (request.dry_run) {
        out << path << ": would " << summary.line << '\n';
        if (summary.before) out << "  before: " << record_line(layout, *summary.before) << '\n';
        if (summary.after) out << "  after:  " << record_line(layout, *summary.after) << '\n';
        return 0;
    }
    // Writes the very bytes that were checked, with the lock still held. The success line follows
    // the write, so a write that throws never reports the change as done.
    file_io::write_file_atomically(*target, bytes);
    out << path << ": " << summary.done << '\n';
    return 0;
}

}  // namespace

int run_add(Args args, std::ostream& out, std::ostream& err) {
    return run_edit(args, out, err, Edit::add);
}

// PART finds the record, and an assignment to the part number field itself renames it.
int run_set(Args args, std::ostream& out, std::ostream& err) {
    return run_edit(args, out, err, Edit::set);
}

int run_remove(Args args, std::ostream& out, std::ostream& err) {
    return run_edit(args, out, err, Edit::remove);
}

}  // namespace catalog
