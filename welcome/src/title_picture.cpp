#include "welcome/title_picture.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "console/fatal.hpp"
#include "console/system_files.hpp"
#include "console/video_memory.hpp"

namespace welcome {
namespace {

constexpr std::string_view picture_name = console::title_picture_name;

/// Reads until `buffer` is full or the file ends; the count read.
std::size_t read_fully(console::InputFile& file, std::span<char> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        std::size_t n = file.read(buffer.subspan(done));
        if (n == 0) break;
        done += n;
    }
    return done;
}

}  // namespace

void load_title_picture(console::Console& console) {
    std::unique_ptr<console::InputFile> file = console.open_input(picture_name);
    const std::string place = "in " + console.program_name() + " reading " + std::string(picture_name);

    std::array<char, console::memory_image::header_size> header{};
    std::size_t got = read_fully(*file, header);
    if (got == 0 || static_cast<std::uint8_t>(header[0]) != console::memory_image::mark) {
        console::fatal(console::message::bad_file_mode, place);
    }
    if (got < header.size()) console::fatal(console::message::input_past_end, place);
    const std::size_t length = console::memory_image::stated_length(header);

    // The image goes straight into the video memory, as far as it is visible;
    // what lies beyond the visible memory is read but not kept.
    const console::VideoMemory memory = console.video_memory();
    const std::size_t shown = std::min(length, memory.size());
    std::span<char> visible(reinterpret_cast<char*>(memory.data()), shown);
    bool complete = read_fully(*file, visible) == shown;
    std::size_t rest = length - shown;
    std::array<char, 4096> scratch{};
    while (complete && rest > 0) {
        std::size_t want = std::min(rest, scratch.size());
        std::size_t n = read_fully(*file, std::span<char>(scratch.data(), want));
        complete = n == want;
        rest -= n;
    }
    console.present();
    if (!complete) console::fatal(console::message::input_past_end, place);
}

}  // namespace welcome
