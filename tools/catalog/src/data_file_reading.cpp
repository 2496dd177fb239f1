/*
 * Makes the same kind of reader over a file looked up by name in a directory or over bytes already
 * in memory, so that callers can read both alike.
 */
#include "catalog/data_file_reading.hpp"

#include <memory>
#include <utility>

#include "catalog/commands.hpp"
#include "console/memory_file.hpp"
#include "dos/dos_files.hpp"

namespace catalog {

datafile::DataFileReader open_data_file(const std::filesystem::path& directory, std::string_view name) {
    return {dos::open_dos_file(directory, name, tool_name), std::string(tool_name)};
}

datafile::DataFileReader open_data_bytes(std::string bytes, std::string_view name) {
    return {std::make_unique<console::MemoryFile>(std::string(name), std::move(bytes)),
            std::string(tool_name)};
}

}  // namespace catalog
