/*
 * Compares two states of a directory: `snapshot` reduces each entry to a value, and `changes`
 * walks two such maps and names what differs. The caller keeps the first map and takes the second
 * once the program has run. Equality covers modification time and mode too, so a file rewritten
 * with the same bytes can still count as changed.
 */
#include "dir_snapshot.hpp"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace test_support {

DirSnapshot snapshot(const std::filesystem::path& dir) {
    DirSnapshot entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        struct stat st {};
        // An entry that vanished after it was listed is left out instead of failing the snapshot.
        if (::lstat(entry.path().c_str(), &st) != 0) continue;
        FileState state;
        state.mode = st.st_mode;
        state.modified_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        if (S_ISREG(st.st_mode)) {
            state.kind = "file";
            std::ifstream in(entry.path(), std::ios::binary);
            state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else if (S_ISLNK(st.st_mode)) {
            state.kind = "link";
            state.bytes = std::filesystem::read_symlink(entry.path()).string();
        } else {
            state.kind = S_ISDIR(st.st_mode) ? "directory" : "other";
        }
        entries[entry.path().filename().string()] = state;
    }
    return entries;
}

std::string changes(const DirSnapshot& before, const DirSnapshot& after) {
    std::string list;
    const auto add = [&](char mark, const std::string& name) {
        if (!list.empty()) list += ' ';
        list += mark;
        list += name;
    };
    // Created and changed names come first, in name order, and removed ones after: {a, b} against
    // {b rewritten, c} gives "~b +c -a".
    for (const auto& [name, state] : after) {
        auto old = before.find(name);
        if (old == before.end()) {
            add('+', name);
        } else if (!(old->second == state)) {
            add('~', name);
        }
    }
    for (const auto& [name, state] : before) {
        if (!after.contains(name)) add('-', name);
    }
    return list;
}

}  // namespace test_support
