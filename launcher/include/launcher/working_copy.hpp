// The user's working copy of the data diskette: made from the installed
// diskette on first use, renewed on request. Every file is written by the
// platform's atomic replace, so an interrupted copy leaves no torn file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

/// The names of the diskette files in a directory, sorted: its regular
/// files (links to them count), less config.zvk in any case, which belongs
/// to a session.
[[nodiscard]] std::vector<std::string> diskette_files(const std::filesystem::path& directory);

/// Refuses a directory to run on that lacks a file of the installed
/// diskette (names compared in any case, as the programs open them): a
/// std::runtime_error naming the directory and every file it lacks.
void check_diskette(const std::filesystem::path& installed, const std::filesystem::path& directory);

/// The file that marks a directory as a working copy the launcher made:
/// only such a directory is ever renewed (and files removed from it).
inline constexpr std::string_view working_copy_marker = ".datalith-working-copy";

/// Makes the working copy when it does not exist: the installed files and
/// the marker are copied into a new directory beside it, which is then
/// renamed into place, so that a copy is complete or absent even when two
/// sessions start at once.
void ensure_working_copy(const std::filesystem::path& installed, const std::filesystem::path& copy);

/// Makes the working copy equal to the installed diskette: every installed
/// file is written anew and every other diskette file is removed. Renewals
/// of one copy take turns (a lock on its directory). A directory without
/// the marker is renewed only when it holds exactly the diskette's files
/// (a copy made before copies were marked), and then gets the marker;
/// anything else is refused (std::runtime_error) and left as it is.
void renew_working_copy(const std::filesystem::path& installed, const std::filesystem::path& copy);

}  // namespace launcher
