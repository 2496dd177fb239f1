// docs/data-format.md names every data file's fields as the guides'
// descriptions do (the CSV columns of the catalogue tool), and the FET
// parameters with the labels and units of their data sheets.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/file_layouts.hpp"
#include "fet_guide/tables.hpp"

namespace {

std::vector<std::string> doc_lines() {
    std::ifstream in(std::string(DATALITH_SOURCE_DIR) + "/docs/data-format.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The names in backquotes that can be field names, in order.
std::vector<std::string> field_names(const std::string& text) {
    static const std::regex name("`([a-z][a-z0-9_]*)`");
    std::vector<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

/// The table rows of the first section whose heading holds `key`.
std::vector<std::string> section_rows(const std::vector<std::string>& lines, const std::string& key) {
    std::vector<std::string> rows;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.starts_with("## ")) {
            if (inside) break;
            inside = line.find(key) != std::string::npos;
        } else if (inside && line.starts_with("|")) {
            rows.push_back(line);
        }
    }
    return rows;
}

std::vector<std::string> all_names(const std::vector<std::string>& rows) {
    std::vector<std::string> names;
    for (const std::string& row : rows) {
        for (std::string& name : field_names(row)) names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> fields_of(const catalog::FileLayout& layout) {
    return {layout.fields.begin(), layout.fields.end()};
}

TEST(DataFormatDoc, NamesTheFieldsOfEveryFileAsTheGuidesDo) {
    const auto lines = doc_lines();
    ASSERT_FALSE(lines.empty());
    const auto fet_rows = section_rows(lines, "FET device files");
    // The fields every FET device file has, and each file's parameters.
    std::vector<std::string> common;
    for (const std::string& row : fet_rows) {
        if (!row.starts_with("| `")) {
            for (std::string& name : field_names(row)) common.push_back(std::move(name));
        }
    }
    ASSERT_EQ(common,
              (std::vector<std::string>{"part_number", "package", "section", "page", "price", "spare"}));
    for (int a = 1; a <= fet_guide::application_count; ++a) {
        const fet_guide::FetDataFile& sheet = fet_guide::data_files[static_cast<std::size_t>(a)];
        const catalog::FileLayout* layout = catalog::find_layout(sheet.name);
        ASSERT_NE(layout, nullptr);
        SCOPED_TRACE(std::string(sheet.name));
        const std::string prefix = "| `" + std::string(sheet.name) + "` |";
        std::string row;
        for (const std::string& line : fet_rows) {
            if (line.starts_with(prefix)) row = line;
        }
        ASSERT_FALSE(row.empty());
        std::vector<std::string> documented{"part_number", "package"};
        for (const std::string& name : field_names(row)) documented.push_back(name);
        documented.insert(documented.end(), {"section", "page", std::string(layout->fields.back())});
        EXPECT_EQ(documented, fields_of(*layout));
        // "`name`: Label, unit" with the data sheet's label and unit.
        for (int k = 1; k <= sheet.parameter_count; ++k) {
            std::string label(sheet.labels[static_cast<std::size_t>(k)]);
            label.erase(label.find_last_not_of("->") + 1);
            const std::string entry =
                "`" + std::string(layout->fields[static_cast<std::size_t>(k) + 1]) + "`: ";
            const auto at = row.find(entry);
            ASSERT_NE(at, std::string::npos) << entry;
            const auto end = row.find_first_of(";|", at);
            std::string text = row.substr(at + entry.size(), end - at - entry.size());
            text.erase(text.find_last_not_of(' ') + 1);
            EXPECT_TRUE(text.starts_with(label)) << text << " is not labelled " << label;
            EXPECT_TRUE(text.ends_with(", " + std::string(sheet.units[static_cast<std::size_t>(k)])))
                << text << " is not in " << sheet.units[static_cast<std::size_t>(k)];
        }
    }
    // The other files have a section of their own; the DYNAVOLT category
    // files share the section of the complete line.
    for (const catalog::FileLayout& layout : catalog::file_layouts()) {
        bool fet_device = false;
        for (const auto& sheet : fet_guide::data_files)
            fet_device |= !sheet.name.empty() && sheet.name == layout.name;
        if (fet_device) continue;
        SCOPED_TRACE(std::string(layout.name));
        auto rows = section_rows(lines, "`" + std::string(layout.name) + "`");
        if (rows.empty()) rows = section_rows(lines, "`DATA1`");
        EXPECT_EQ(all_names(rows), fields_of(layout));
    }
}

}  // namespace
