/*
 * Binds file access to one directory: opening and replacing both hand the directory kept at
 * construction, the caller's name and tool_name to the dos functions.
 */
#include "catalog/batch_services.hpp"

#include <string>

#include "catalog/commands.hpp"
#include "dos/dos_files.hpp"

namespace catalog {

BatchServices::BatchServices(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::unique_ptr<console::InputFile> BatchServices::open_input(std::string_view name) {
    return dos::open_dos_file(directory_, name, tool_name);
}

void BatchServices::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    dos::replace_dos_file(directory_, name, bytes, tool_name);
}

}  // namespace catalog
