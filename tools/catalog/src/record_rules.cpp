/*
 * Judges the values of records already split into items and appends what it finds to the caller's
 * problem list through one helper, warn. check_record_values holds one record against its own
 * layout and the result tables that show it. check_guide_records compares records across a guide's
 * files, so it needs them together and in the guide's order: the first file to hold a device is
 * the reference for later ones. Item 0 is the part number, and items run parallel to the layout's
 * field names.
 */
#include "catalog/record_rules.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "catalog/shown_text.hpp"
#include "console/item_syntax.hpp"
#include "console/mask_format.hpp"

namespace catalog {

namespace {

using guide_common::ValueRule;

/// The highest section and page the result tables' masks ("#" and "###") show.
constexpr float highest_section = 9;
constexpr float highest_page = 999;
/// The section of a device on a supplemental data sheet (its page is the
/// sheet's number): the one value below 1 the result tables show as such.
constexpr float supplement_section = -1;

// Empty text is kept away from parse_number, so a blank item counts as no value instead of a
// number. Callers skip a nullopt or turn it into 0 with value_or.
std::optional<float> value_of(const Item& item) {
    if (item.text.empty()) return std::nullopt;
    return console::parse_number(item.text);
}

std::optional<std::size_t> field_index(const FileLayout& layout, std::string_view name) {
    const auto found = std::ranges::find(layout.fields, name);
    if (found == layout.fields.end()) return std::nullopt;
    return static_cast<std::size_t>(found - layout.fields.begin());
}

// The record's note is joined to the end of the message, so callers pass text that can take a
// suffix.
void warn(std::vector<Problem>& problems, const std::string& path, const CheckedRecord& record,
          const Item& item, std::string message) {
    problems.push_back({path, record.line, item.column, false, std::move(message) + record.note});
}

// Works in two passes: the first settles whether the record is N-channel or P-channel, the second
// holds the ruled fields against that. Rules, fields and items share one index.
void check_polarity(const FileLayout& layout, const std::string& path, const CheckedRecord& record,
                    std::vector<Problem>& problems) {
    const auto& rules = layout.value_rules;
    // The polarity: the sign of the first channel field, else the opposite
    // of the first gate field's.
    std::optional<bool> n_channel;
    // Channel fields are tried before gate fields, and !n_channel ends the search at the first
    // nonzero value. With channel values 0 and -30, the 0 is passed over and -30 gives P-channel.
    // With no channel value, a gate value of -2 gives false == false, so N-channel.
    for (ValueRule wanted : {ValueRule::channel, ValueRule::gate}) {
        for (std::size_t i = 0; i < rules.size() && i < record.items.size() && !n_channel; ++i) {
            const auto value = value_of(record.items[i]);
            if (rules[i] == wanted && value && *value != 0)
                n_channel = (*value > 0) == (wanted == ValueRule::channel);
        }
    }
    for (std::size_t i = 0; i < rules.size() && i < record.items.size(); ++i) {
        const auto value = value_of(record.items[i]);
        if (rules[i] == ValueRule::any || !value) continue;
        const Item& item = record.items[i];
        const std::string field(layout.fields[i]);
        if (rules[i] == ValueRule::positive) {
            if (*value <= 0)
                warn(problems, path, record, item, field + " " + shown_text(item.text) + " is not above 0");
            continue;
        }
        // Zero has to leave here, because the sign test below would count it as negative.
        if (*value == 0) {
            warn(problems, path, record, item,
                 field + " is 0, which carries no polarity (N-channel: " +
                     (rules[i] == ValueRule::gate ? "negative" : "positive") + ", P-channel: the opposite)");
            continue;
        }
        const bool positive_for_n = rules[i] == ValueRule::channel;
        // For an N-channel record a gate value of 3 gives true != (false == true), so it is
        // reported; -3 gives false != false and passes.
        if (n_channel && (*value > 0) != (positive_for_n == *n_channel)) {
            warn(problems, path, record, item,
                 field + " " + shown_text(item.text) + " has the sign of the other polarity (the record's " +
                     "other values make it a" + (*n_channel ? "n N" : " P") + "-channel device)");
        }
    }
}

void check_sheet_reference(const FileLayout& layout, const std::string& path, const CheckedRecord& record,
                           std::vector<Problem>& problems) {
    if (const auto at = field_index(layout, "section"); at && *at < record.items.size()) {
        const Item& item = record.items[*at];
        // Fractions and values above 9 are taken first, so the second branch sees whole numbers: 0
        // and -2 are reported there, while -1 passes both.
        if (const auto value = value_of(item);
            value && (*value != std::floor(*value) || *value > highest_section)) {
            warn(problems, path, record, item,
                 "section " + shown_text(item.text) +
                     " is not a whole number up to 9 (the result tables show %)");
        } else if (value && *value < 1 && *value != supplement_section) {
            warn(problems, path, record, item,
                 "section " + shown_text(item.text) +
                     " makes the data sheet say SUPPLEMENTAL DATA SHEET while the result tables show the "
                     "number; a supplemental sheet is section -1");
        }
    }
    // The page has no exception for supplements: with section -1 it is the sheet's number and must
    // still lie within 1 to 999.
    if (const auto at = field_index(layout, "page"); at && *at < record.items.size()) {
        const Item& item = record.items[*at];
        if (const auto value = value_of(item);
            value && (*value != std::floor(*value) || *value < 1 || *value > highest_page)) {
            warn(problems, path, record, item,
                 "page " + shown_text(item.text) +
                     " is not a whole number from 1 to 999 (the result tables show it wrongly)");
        }
    }
}

void check_channel_parts(const FileLayout& layout, const std::string& path, const CheckedRecord& record,
                         std::vector<Problem>& problems) {
    const guide_common::ChannelParts& parts = layout.channel_parts;
    // Field 0 is the part number, so a voltage index of 0 can serve as the mark of a layout
    // without channel parts.
    if (parts.voltage == 0) return;
    // A missing, blank or unreadable item reads as 0, the value that also stands for a part the
    // device lacks, so the tests below need no separate case for it.
    const auto value = [&](int field) {
        const auto at = static_cast<std::size_t>(field);
        return at < record.items.size() ? value_of(record.items[at]).value_or(0) : 0.0F;
    };
    const auto say = [&](int field, const std::string& message) {
        const auto at = static_cast<std::size_t>(field);
        if (at < record.items.size()) {
            warn(problems, path, record, record.items[at], std::string(layout.fields[at]) + " " + message);
        }
    };
    const float n_current = value(parts.n_current);
    const float p_current = value(parts.p_current);
    if (n_current < 0) say(parts.n_current, "is negative; the N-channel current is positive");
    if (p_current > 0) say(parts.p_current, "is positive; the P-channel current is negative");
    for (int resistance : {parts.n_resistance, parts.p_resistance}) {
        if (value(resistance) < 0) say(resistance, "is negative");
    }
    // A current of 5 with a resistance of 0 gives false != true and is reported at the current; 5
    // with 0.1, or 0 with 0, passes.
    for (const auto& [current, resistance] :
         {std::pair{parts.n_current, parts.n_resistance}, std::pair{parts.p_current, parts.p_resistance}}) {
        if ((value(current) == 0) != (value(resistance) == 0))
            say(current, "and " + std::string(layout.fields[static_cast<std::size_t>(resistance)]) +
                             " are not both 0 or both given (a part the device lacks holds 0 in both)");
    }
    // Without either current there is no polarity to hold the voltage against, so that case comes
    // first. Otherwise the voltage must be below 0 exactly when the N-channel current is 0: -30
    // passes for P-channel parts alone, but is reported with an N-channel current of 2.
    if (n_current == 0 && p_current == 0) {
        say(parts.n_current, "and " + std::string(layout.fields[static_cast<std::size_t>(parts.p_current)]) +
                                 " are both 0: the device has no part");
    } else if ((value(parts.voltage) < 0) != (n_current == 0)) {
        say(parts.voltage, n_current == 0 ? "is not negative for a device of P-channel parts only"
                                          : "is negative for a device with an N-channel part");
    }
}

/// Every value the result table shows fits its column's mask (a value too
/// wide is shown with a leading "%").
void check_table_columns(const guide_common::ResultLayout& table, const FileLayout& layout,
                         const std::string& path, const CheckedRecord& record,
                         std::vector<Problem>& problems) {
    // Positions count the numbers after the part number, so position p holds item p + 1. Values
    // the record lacks stay 0, and numbers beyond match_field_count are left out.
    std::array<float, guide_common::match_field_count> fields{};
    for (std::size_t position = 0; position < fields.size() && position + 1 < record.items.size(); ++position)
        fields[position] = value_of(record.items[position + 1]).value_or(0);
    const auto section = static_cast<std::size_t>(table.section_field);
    const bool supplement = section < fields.size() && fields[section] == supplement_section;
    // Starts at position 1, so item 1 is not measured; the break ends the loop where the record or
    // the array runs out.
    for (int field = 1; field <= table.last_field; ++field) {
        const auto position = static_cast<std::size_t>(field);
        if (position + 1 >= record.items.size() || position >= fields.size()) break;
        // The supplement's "Supplement" stands in the section column; the
        // page is left empty or follows it with the page's own mask.
        if (supplement && position == section) continue;
        if (supplement && position == section + 1 &&
            table.supplement_page == guide_common::SupplementPage::left_empty)
            continue;
        const std::string_view mask = guide_common::field_mask(table, field, fields);
        const std::string shown = console::format_masked(mask, fields[position]);
        if (shown.find('%') != std::string::npos) {
            const Item& item = record.items[position + 1];
            warn(problems, path, record, item,
                 std::string(layout.fields[position + 1]) + " " + shown_text(item.text) +
                     " is too wide for its result table column (\"" + std::string(mask) + "\" shows \"" +
                     shown + "\")");
        }
    }
}

/// The unit of field `field` of the file as its search names it; empty when
/// no search names it.
std::string_view unit_of(const guide_common::GuideDescription& guide, const FileLayout& layout,
                         std::size_t field) {
    // Field 0 is the part number; the record's number positions start at field 1.
    const auto position = static_cast<int>(field) - 1;
    // The first search that covers the field decides. Field 3 is position 2 and takes
    // parameter_units[2]; field 1 is position 0, below the first parameter, and gets no unit.
    for (const auto& search : guide.searches) {
        if (search.file_name == layout.name && position >= 1 && position <= search.parameter_count &&
            static_cast<std::size_t>(position) < search.parameter_units.size()) {
            return search.parameter_units[static_cast<std::size_t>(position)];
        }
    }
    return {};
}

/// Where a device was first held in the guide's order.
struct FirstHeld {
    const CheckedFile* file = nullptr;
    const CheckedRecord* record = nullptr;
};

/// A device held by several files shows one data sheet: the fields of one
/// name (and one unit) hold one value.
void check_agreement(const guide_common::GuideDescription& guide, std::span<const CheckedFile> files,
                     std::vector<Problem>& problems) {
    std::map<std::string, FirstHeld, std::less<>> first;
    for (const CheckedFile& file : files) {
        for (const CheckedRecord& record : file.records) {
            // try_emplace keeps the first holder of a part number, so later files are compared
            // with that one and not with each other. A repeat within that first file is passed
            // over.
            const auto [it, fresh] = first.try_emplace(record.items[0].text, FirstHeld{&file, &record});
            if (fresh || it->second.file == &file) continue;
            const CheckedFile& earlier = *it->second.file;
            const CheckedRecord& held = *it->second.record;
            // Starts at 1 because item 0 is the key that matched. Fields are paired by name, since
            // two layouts can hold the same field at different places.
            for (std::size_t i = 1; i < record.items.size(); ++i) {
                const std::string_view name = file.layout->fields[i];
                const auto at = field_index(*earlier.layout, name);
                if (!at || *at >= held.items.size()) continue;
                const std::string_view unit = unit_of(guide, *file.layout, i);
                const std::string_view earlier_unit = unit_of(guide, *earlier.layout, *at);
                // Units excuse a difference only when both are known and unlike: 500 in one unit
                // and 0.5 in another may be the same quantity. With a unit unknown, the values are
                // still compared.
                if (!unit.empty() && !earlier_unit.empty() && unit != earlier_unit) continue;
                const auto value = value_of(record.items[i]);
                const auto earlier_value = value_of(held.items[*at]);
                if (value && earlier_value && *value != *earlier_value) {
                    warn(problems, file.path, record, record.items[i],
                         std::string(name) + " " + shown_text(record.items[i].text) + " differs from " +
                             shown_text(held.items[*at].text) + " of the same device in " +
                             std::string(earlier.layout->name) + " line " + std::to_string(held.line));
                }
            }
        }
    }
}

/// The look-up by part number shows a device from the first of its files
/// that holds it: a record of the complete file that an earlier look-up
/// file also holds is never shown by number.
void check_hidden_by_lookup(const guide_common::GuideDescription& guide, std::span<const CheckedFile> files,
                            std::vector<Problem>& problems) {
    // Gathers the part numbers of the files before the complete file, so the order of the span
    // decides the outcome. Reaching the complete file ends the check; without one, nothing is
    // reported.
    std::map<std::string, const CheckedFile*, std::less<>> earlier;
    for (const CheckedFile& file : files) {
        if (file.layout->name == guide.complete_file) {
            for (const CheckedRecord& record : file.records) {
                const auto found = earlier.find(record.items[0].text);
                if (found == earlier.end()) continue;
                warn(problems, file.path, record, record.items[0],
                     quoted_text(record.items[0].text) + " is also in " +
                         std::string(found->second->layout->name) +
                         ", which the look-up reads first, so this record is never shown by number");
            }
            return;
        }
        for (const CheckedRecord& record : file.records) earlier.try_emplace(record.items[0].text, &file);
    }
}

/// A supplemental data sheet documents one kind of device: the devices on
/// one sheet are held by the same files.
void check_sheets(std::span<const CheckedFile> files, std::vector<Problem>& problems) {
    // Filled from all files before the sheets are looked at, because sets filled only in part
    // would make two devices of the same files seem different.
    std::map<std::string, std::set<std::string_view>, std::less<>> holders;
    for (const CheckedFile& file : files) {
        for (const CheckedRecord& record : file.records)
            holders[record.items[0].text].insert(file.layout->name);
    }
    struct Sheet {
        const CheckedFile* file = nullptr;
        const CheckedRecord* record = nullptr;
    };
    std::map<float, Sheet> first_on_sheet;
    for (const CheckedFile& file : files) {
        const auto section = field_index(*file.layout, "section");
        const auto page = field_index(*file.layout, "page");
        if (!section || !page) continue;
        for (const CheckedRecord& record : file.records) {
            const auto section_value = value_of(record.items[*section]);
            const auto sheet = value_of(record.items[*page]);
            if (!section_value || *section_value != supplement_section || !sheet) continue;
            const auto [it, fresh] = first_on_sheet.try_emplace(*sheet, Sheet{&file, &record});
            const std::string& part_number = record.items[0].text;
            const std::string& first_part = it->second.record->items[0].text;
            // If one device on sheet 12 is held by two files and the next by just one of them, the
            // next is reported. The same device met again in another file is no conflict. holders
            // already has both keys, so these look-ups add none.
            if (fresh || first_part == part_number || holders[part_number] == holders[first_part]) continue;
            warn(problems, file.path, record, record.items[*page],
                 "supplemental sheet " + shown_text(record.items[*page].text) + " is also that of " +
                     quoted_text(first_part) + " (" + std::string(it->second.file->layout->name) + " line " +
                     std::to_string(it->second.record->line) +
                     "), a device of other files; a sheet documents one kind of device");
        }
    }
}

// Both comparisons are strict, so with a split of 50 a value of 50 is neither above nor below. A
// sign value of 0, a missing value or a field number outside the record also means not in the
// category.
bool in_category(const guide_common::CategoryRule& rule, const CheckedRecord& record) {
    const auto at = [&](int field) -> std::optional<float> {
        if (field < 0 || static_cast<std::size_t>(field) >= record.items.size()) return std::nullopt;
        return value_of(record.items[static_cast<std::size_t>(field)]);
    };
    const auto sign = at(rule.sign_field);
    const auto split = at(rule.split_field);
    return sign && split && (rule.sign > 0 ? *sign > 0 : *sign < 0) &&
           (rule.above ? *split > rule.split : *split < rule.split);
}

/// Category files hold exactly the complete file's devices of their category.
void check_categories(const guide_common::GuideDescription& guide, std::span<const CheckedFile> files,
                      std::vector<Problem>& problems) {
    const auto complete = std::ranges::find_if(
        files, [&](const CheckedFile& file) { return file.layout->name == guide.complete_file; });
    if (complete == files.end()) return;
    std::vector<const CheckedFile*> categories;
    for (const CheckedFile& file : files) {
        // A rule with sign 0 marks a layout that is no category file; in_category would take that
        // 0 for a negative sign.
        if (file.layout->category.sign != 0) categories.push_back(&file);
    }
    if (categories.empty()) return;
    // First direction: a device must be in each category file whose rule it meets, matched by part
    // number alone, and is reported once for each one it is missing from.
    for (const CheckedRecord& device : complete->records) {
        bool placed = false;
        for (const CheckedFile* category : categories) {
            if (!in_category(category->layout->category, device)) continue;
            placed = true;
            const bool held = std::ranges::any_of(category->records, [&](const CheckedRecord& record) {
                return record.items[0].text == device.items[0].text;
            });
            if (!held) {
                warn(problems, complete->path, device, device.items[0],
                     quoted_text(device.items[0].text) + " belongs in " +
                         std::string(category->layout->name) +
                         " but is not there, so the search of its category never finds it");
            }
        }
        if (!placed) {
            warn(problems, complete->path, device, device.items[0],
                 quoted_text(device.items[0].text) + " belongs to none of the files " +
                     std::string(categories.front()->layout->name) + " to " +
                     std::string(categories.back()->layout->name) + " (a value on the split between them)");
        }
    }
    // Second direction: category records are judged by their own values. The same rule reads both
    // these and the complete file's records, so its fields must stand at the same places in both
    // layouts.
    for (const CheckedFile* category : categories) {
        for (const CheckedRecord& record : category->records) {
            if (!in_category(category->layout->category, record)) {
                warn(problems, category->path, record, record.items[0],
                     quoted_text(record.items[0].text) + " is not of the category of " +
                         std::string(category->layout->name));
            }
        }
    }
}

}  // namespace

// A file shown by several searches is measured against each result table, so one value can be
// reported more than once. A search without result columns has no table to measure.
void check_record_values(const guide_common::GuideDescription& guide, const FileLayout& layout,
                         const std::string& path, const CheckedRecord& record,
                         std::vector<Problem>& problems) {
    check_polarity(layout, path, record, problems);
    check_channel_parts(layout, path, record, problems);
    check_sheet_reference(layout, path, record, problems);
    for (const auto& search : guide.searches) {
        if (search.file_name == layout.name && !search.result.columns.empty())
            check_table_columns(search.result, layout, path, record, problems);
    }
}

// The four checks share nothing but the problem list, so their order sets just the order of the
// problems. The part number, section and page items are read without a size test, so records must
// be complete before they come here.
void check_guide_records(const guide_common::GuideDescription& guide, std::span<const CheckedFile> files,
                         std::vector<Problem>& problems) {
    check_agreement(guide, files, problems);
    check_categories(guide, files, problems);
    check_sheets(files, problems);
    check_hidden_by_lookup(guide, files, problems);
}

}  // namespace catalog
