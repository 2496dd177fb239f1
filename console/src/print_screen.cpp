// The modern key style's print key: the text screen as a UTF-8 file of 25
// lines in the working directory, under the first free name SCREENnn.TXT.
#include <array>
#include <string>
#include <vector>

#include "console/code_page.hpp"
#include "console/console_session.hpp"
#include "console/system_files.hpp"

namespace console {
namespace {

/// How long the notice stands, in hundredths of a second.
constexpr int notice_hundredths = 200;

/// The 25 rows as UTF-8 text lines, without the blanks at their ends.
std::vector<std::uint8_t> screen_file_bytes(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= screen_rows; ++row) {
        text += cp437_to_utf8(screen.row_trimmed(row));
        text += '\n';
    }
    return {text.begin(), text.end()};
}

int hundredths_of_day(const TimeOfDay& time) {
    return ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
}

}  // namespace

void Console::print_screen() {
    const std::vector<std::uint8_t> bytes = screen_file_bytes(screen_);
    std::string notice;
    if (platform_.files == nullptr) {
        notice = "Screen not written: no files can be written here";
    } else {
        for (int number = first_screen_file; number <= last_screen_file && notice.empty(); ++number) {
            const std::string name = screen_file_name(number);
            const NewFileResult result = platform_.files->create_new_file(name, bytes);
            if (result.status == NewFileResult::Status::created) notice = "Screen written to " + name;
            if (result.status == NewFileResult::Status::failed)
                notice = "Screen not written: " + result.reason;
        }
        if (notice.empty()) {
            notice = "Screen not written: " + screen_file_name(first_screen_file) + " to " +
                     screen_file_name(last_screen_file) + " all exist";
        }
    }
    show_notice(notice);
}

void Console::show_notice(std::string_view notice) {
    // Row 25 as it stands, to be put back cell by cell.
    std::array<Cell, screen_columns> saved{};
    for (int column = 1; column <= screen_columns; ++column)
        saved[column - 1] = screen_.cell(screen_rows, column);
    Cell cell;
    cell.fg = 0;
    cell.bg = 7;
    for (int column = 1; column <= screen_columns; ++column) {
        const auto at = static_cast<std::size_t>(column - 1);
        cell.ch = at < notice.size() ? static_cast<std::uint8_t>(notice[at]) : ' ';
        screen_.set_cell(screen_rows, column, cell);
    }
    sync();
    // The notice stands for two seconds by the program's clock; a key
    // typed meanwhile ends it and is kept for the program.
    Keyboard& keyboard = role(platform_.keyboard, "a keyboard");
    if (platform_.clock != nullptr) {
        const int start = hundredths_of_day(platform_.clock->time_of_day());
        for (;;) {
            if (std::optional<Key> key = keyboard.poll_key()) {
                held_.push_back(*key);
                break;
            }
            const int now = hundredths_of_day(platform_.clock->time_of_day());
            const int elapsed = (now - start + 24 * 60 * 60 * 100) % (24 * 60 * 60 * 100);
            if (elapsed >= notice_hundredths) break;
        }
    } else {
        held_.push_back(keyboard.wait_key());
    }
    for (int column = 1; column <= screen_columns; ++column)
        screen_.set_cell(screen_rows, column, saved[column - 1]);
    sync();
}

}  // namespace console
