/*
 * Stands in for the whole PC, with files held in memory in front of an optional directory. Keys
 * come from a script and a typed-ahead queue, and the callbacks let a test step in at a key wait,
 * a presentation, an opened file or a clock reading. Running out of keys and handing over to
 * another program both leave by exception.
 */
#include "memory_pc.hpp"

#include "console/memory_file.hpp"
#include "dos/dos_files.hpp"

namespace test_support {

namespace {

/// The key a file's name is held under: upper case, without a trailing point.
std::string dos_key(std::string_view name) {
    // "data1" and "DATA1." are both held as DATA1; one trailing point at most is removed.
    std::string key(name);
    if (!key.empty() && key.back() == '.') key.pop_back();
    for (char& c : key) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return key;
}

}  // namespace

void advance(console::TimeOfDay& time, int hundredths) {
    // Counts in hundredths since midnight and wraps at 8640000, a full day: 23:59:59.95 plus 10 is
    // 8640005, which leaves 5, or 0:00:00.05. The sum must not fall below zero, as the remainder
    // would then be negative.
    int total = ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths + hundredths;
    total %= 24 * 60 * 60 * 100;
    time.hundredths = total % 100;
    time.seconds = total / 100 % 60;
    time.minutes = total / 6000 % 60;
    time.hours = total / 360000;
}

MemoryPc::MemoryPc(std::filesystem::path directory) : directory_(std::move(directory)) {}

void MemoryPc::add_file(std::string_view name, std::string bytes) {
    files_[dos_key(name)] = std::move(bytes);
}

void MemoryPc::type(std::string_view text) {
    for (char c : text) type(console::Key::normal(static_cast<std::uint8_t>(c)));
}

void MemoryPc::type(console::Key key) {
    script_.push_back(key);
}

void MemoryPc::type_line(std::string_view text) {
    type(text);
    press_enter();
}

void MemoryPc::type_ahead(std::string_view text) {
    for (char c : text) type_ahead(console::Key::normal(static_cast<std::uint8_t>(c)));
}

void MemoryPc::type_ahead(console::Key key) {
    ahead_.push_back(key);
}

void MemoryPc::present(const console::Screen& screen) {
    ++presentations_;
    if (record_frames) frames.push_back(screen);
    if (on_present) on_present(screen);
}

std::optional<console::Key> MemoryPc::poll_key() {
    if (ahead_.empty()) return std::nullopt;
    console::Key key = ahead_.front();
    ahead_.pop_front();
    return key;
}

console::Key MemoryPc::wait_key() {
    // Called before the queues are looked at, so keys the callback adds can still answer this very
    // wait.
    if (on_key_wait) on_key_wait();
    if (!ahead_.empty()) return *poll_key();
    if (script_.empty()) throw ScriptExhausted();
    console::Key key = script_.front();
    script_.pop_front();
    return key;
}

void MemoryPc::discard_waiting_keys() {
    if (!keep_typed_ahead) ahead_.clear();
}

std::unique_ptr<console::InputFile> MemoryPc::open_input(std::string_view name) {
    opened_files.emplace_back(name);
    if (on_open) on_open(name);
    // A file held in memory hides one of the same name in the directory.
    if (auto held = files_.find(dos_key(name)); held != files_.end()) {
        return std::make_unique<console::MemoryFile>(std::string(name), held->second, read_piece);
    }
    if (directory_.empty()) console::fatal(console::message::file_not_found, "opening " + std::string(name));
    auto file = dos::open_dos_file(directory_, name, "test");
    // With a piece size set, the directory's file is read whole and served again from memory, so
    // that its reads follow read_piece as those of held files do.
    if (read_piece == 0) return file;
    std::string bytes;
    std::array<char, 64 * 1024> buffer{};
    while (const std::size_t n = file->read(buffer)) bytes.append(buffer.data(), n);
    return std::make_unique<console::MemoryFile>(std::string(name), std::move(bytes), read_piece);
}

void MemoryPc::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    // A name already held must be replaced in memory: written to the directory, the new bytes
    // would stay hidden behind the old ones at the next open.
    if (directory_.empty() || files_.contains(dos_key(name))) {
        files_[dos_key(name)] = std::string(bytes.begin(), bytes.end());
        return;
    }
    dos::replace_dos_file(directory_, name, bytes, "test");
}

void MemoryPc::run_program(std::string_view name) {
    throw HandedOver(std::string(name));
}

console::TimeOfDay MemoryPc::time_of_day() {
    // The step is added before the reading, so the first reading after the clock is set is already
    // clock_step hundredths later.
    advance(clock, clock_step);
    if (on_clock_read) on_clock_read(clock);
    return clock;
}

void MemoryPc::set_time_of_day(const console::TimeOfDay& time) {
    clock = time;
}

void MemoryPc::set_video_mode(console::VideoMode mode) {
    mode_ = mode;
    video_.fill(0);
}

}  // namespace test_support
