/*
 * Gathers the file layouts of the guides into one list and finds a layout by name without regard
 * to case.
 */
#include "catalog/file_layouts.hpp"

#include <algorithm>
#include <cctype>

#include "catalog/guides.hpp"

namespace catalog {

namespace {

const std::vector<FileLayout>& layouts() {
    // Built on first use and not changed afterwards, so pointers and spans into it stay valid
    // until the program ends.
    static const std::vector<FileLayout> all = [] {
        std::vector<FileLayout> files;
        for (const guide_common::GuideDescription* guide : guides())
            files.insert(files.end(), guide->files.begin(), guide->files.end());
        return files;
    }();
    return all;
}

bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // toupper is undefined for negative char values, hence the casts.
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const FileLayout> file_layouts() {
    return layouts();
}

const FileLayout* find_layout(std::string_view name) {
    for (const auto& layout : layouts()) {
        if (same_name(layout.name, name)) return &layout;
    }
    return nullptr;
}

}  // namespace catalog
