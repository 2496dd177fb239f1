// End-to-end set-up: a working copy of the shipped diskette with config.zvk
// and the programs of this build beside it, as the start script lays it
// out; the diskette's records read back as plain text; colour checks of
// the terminal's cells.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pty_harness.hpp"
#include "temp_dir.hpp"

namespace test_support {

/// config.zvk for the colour display, as the welcome program writes it.
inline constexpr std::string_view colour_config = "-1 \r\n\x1a";

struct DisketteCopy {
    /// Copies the diskette, writes `config` to config.zvk and copies the
    /// named programs of this build that exist.
    explicit DisketteCopy(const std::vector<std::string_view>& programs,
                          std::string_view config = colour_config);

    /// Success when every named program was built and copied.
    [[nodiscard]] ::testing::AssertionResult programs_built() const;

    /// Options that run a program of the copy in its directory.
    [[nodiscard]] PtyOptions options() const;

    [[nodiscard]] const std::filesystem::path& path() const { return dir.path(); }

    TempDir dir;
    std::vector<std::string> programs;
};

/// One record line of a diskette file: its quoted texts (the first is the
/// part number) and its numbers.
struct DisketteRecord {
    std::vector<std::string> texts;
    std::vector<float> numbers;
    [[nodiscard]] const std::string& part() const { return texts.at(0); }
};

/// The record lines of a diskette file, one record a line after the count line.
[[nodiscard]] std::vector<DisketteRecord> read_records(const std::filesystem::path& file);

/// Whether a cell's background is mostly blue, or mostly green.
[[nodiscard]] bool is_blue(const TermCellView& cell);
[[nodiscard]] bool is_green(const TermCellView& cell);

/// SPACE, then waits until the list marker in `column` stands on `row`:
/// the key wait of a list discards keys typed before it.
::testing::AssertionResult space_to(PtyProgram& p, int row, int column);

}  // namespace test_support
