#include "catalog/data_file_reading.hpp"

#include "platform/dos_files.hpp"

namespace catalog {

namespace {

constexpr std::string_view tool_name = "datalith-catalog";

}  // namespace

datafile::DataFileReader open_data_file(const std::filesystem::path& directory, std::string_view name) {
    return {platform::open_dos_file(directory, name, tool_name), std::string(tool_name)};
}

}  // namespace catalog
