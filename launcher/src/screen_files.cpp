#include "launcher/screen_files.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "console/system_files.hpp"
#include "file_io/atomic_file.hpp"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// The length 12 is 6 + 2 + 4, so the prefix, the digits at 6 and 7 and the ending cannot overlap:
// screen07.txt passes, while SCREEN7.TXT has 11 characters and fails.
bool is_screen_file_name(const std::string& name) {
    // "SCREEN", two digits, ".TXT", in any case.
    if (name.size() != 12) return false;
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.starts_with("SCREEN") && upper.ends_with(".TXT") &&
           std::isdigit(static_cast<unsigned char>(upper[6])) &&
           std::isdigit(static_cast<unsigned char>(upper[7]));
}

}  // namespace

std::vector<fs::path> screen_files(const fs::path& session) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(session, ec), end; !ec && it != end; it.increment(ec)) {
        // Only what the session wrote: the diskette's files are links.
        if (is_screen_file_name(it->path().filename().string()) &&
            it->symlink_status().type() == fs::file_type::regular)
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

KeptScreens keep_screen_files(const fs::path& session, const fs::path& destination) {
    const std::vector<fs::path> found = screen_files(session);
    KeptScreens result;
    int number = console::first_screen_file;
    for (const fs::path& file : found) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            result.failures.push_back(file.filename().string() + ": cannot be read");
            continue;
        }
        bool kept = false;
        try {
            for (; number <= console::last_screen_file && !kept; ++number) {
                const fs::path target = destination / console::screen_file_name(number);
                if (file_io::create_file_atomically(target, text)) {
                    result.kept.push_back(target);
                    kept = true;
                }
            }
            if (!kept)
                result.failures.push_back(file.filename().string() + ": " + destination.string() + " holds " +
                                          console::screen_file_name(console::first_screen_file) + " to " +
                                          console::screen_file_name(console::last_screen_file));
        } catch (const std::system_error& e) {
            result.failures.push_back(file.filename().string() + ": " + e.code().message());
        }
    }
    return result;
}

}  // namespace launcher
