// The catalogue tool's CSV import: whatever CSV import accepts, the data
// file it writes exports as the same rows (texts as they were, numbers with
// the same values). A value the guides' reader would read back as another
// one must be refused.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalog/csv.hpp"
#include "catalog/csv_exchange.hpp"
#include "catalog/file_layouts.hpp"
#include "console.hpp"
#include "fuzz_input.hpp"

namespace {

// Created on the first call and kept for the whole process, so every input writes into the same
// directory. mkdtemp replaces the X's inside pattern itself, which is why the string is a mutable
// local and the path is built after the call.
const std::filesystem::path& work_directory() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "datalith-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// Drops the first row unseen, so neither side's header takes part in the comparison. With
// skip_blank_lines, a row of one empty field is left out; a row of several fields stays even when
// all are empty.
std::vector<std::vector<std::string>> rows_of(const std::string& csv, bool skip_blank_lines) {
    std::istringstream in(csv);
    catalog::CsvReader reader(in);
    std::vector<std::vector<std::string>> rows;
    (void)reader.next_row();  // the header
    while (auto row = reader.next_row()) {
        if (skip_blank_lines && row->size() == 1 && row->front().text.empty()) continue;
        std::vector<std::string> texts;
        for (catalog::CsvField& field : *row) texts.push_back(std::move(field.text));
        rows.push_back(std::move(texts));
    }
    return rows;
}

[[noreturn]] void differs(const std::string& what) {
    std::fprintf(stderr, "import accepted a CSV whose export differs: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const auto layouts = catalog::file_layouts();
    const catalog::FileLayout& layout =
        layouts[static_cast<std::size_t>(in.below(static_cast<int>(layouts.size())))];
    // The header as import wants it, then the fuzzer's rows.
    std::vector<std::string> header(layout.fields.begin(), layout.fields.end());
    const std::string csv = catalog::csv_row(header) + "\r\n" + std::string(in.rest());

    std::string bytes;
    try {
        std::istringstream input(csv);
        std::ostringstream imported;
        catalog::import_csv(layout, input, imported);
        // Taken after import_csv has returned, so output written before a refusal is dropped with
        // the stream.
        bytes = imported.str();
    } catch (const std::runtime_error&) {
        return 0;  // refused: nothing to compare
    }
    // Named after the layout because export_csv gets just the directory and the layout. An earlier
    // input's file of that name is truncated.
    const std::filesystem::path file = work_directory() / std::string(layout.name);
    {
        // The inner block ends the stream's life, which flushes and closes the file before
        // export_csv reads it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::ostringstream exported;
    try {
        (void)catalog::export_csv(work_directory(), layout, exported);
    } catch (const console::FatalError& e) {
        differs("export fails with " + e.message());
    } catch (const std::runtime_error& e) {
        differs(std::string("export fails with ") + e.what());
    }
    // Blank lines are dropped from the input's side alone: a blank row in the export counts as a
    // row and shows up as a difference.
    const auto wanted = rows_of(csv, true);
    const auto got = rows_of(exported.str(), false);
    if (wanted.size() != got.size()) {
        differs(std::to_string(wanted.size()) + " rows imported, " + std::to_string(got.size()) +
                " exported");
    }
    // The leading fields are texts and must match exactly: two in a cross reference, one in other
    // layouts. The fields behind them are numbers.
    const std::size_t texts = layout.kind == catalog::FileKind::cross_reference ? 2 : 1;
    for (std::size_t r = 0; r < wanted.size(); ++r) {
        if (wanted[r].size() != got[r].size()) differs("row " + std::to_string(r + 1) + ": field count");
        for (std::size_t f = 0; f < wanted[r].size(); ++f) {
            if (f < texts) {
                if (wanted[r][f] != got[r][f])
                    differs("row " + std::to_string(r + 1) + ": text \"" + wanted[r][f] + "\"");
                continue;
            }
            const std::optional<float> a = console::parse_number(wanted[r][f]);
            const std::optional<float> b = console::parse_number(got[r][f]);
            // Numbers are compared as floats, so another spelling of the same value passes. If
            // either side does not parse, that is a difference. NaN is unequal to itself, so the
            // second test lets two NaNs match; 0 and -0 match through ==.
            if (!a || !b || !(*a == *b || (*a != *a && *b != *b))) {
                differs("row " + std::to_string(r + 1) + ": number \"" + wanted[r][f] + "\" exported as \"" +
                        got[r][f] + "\"");
            }
        }
    }
    return 0;
}
