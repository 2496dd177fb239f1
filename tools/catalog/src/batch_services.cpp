#include "catalog/batch_services.hpp"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/dos_files.hpp"

namespace catalog {

namespace {
constexpr std::string_view tool_name = "datalith-catalog";
}

BatchServices::BatchServices(std::filesystem::path directory) : directory_(std::move(directory)) {}

console::Key BatchServices::wait_key() {
    // The tool never asks the user anything; a screen that waits would hang.
    throw std::logic_error("datalith-catalog does not read keys");
}

std::unique_ptr<console::InputFile> BatchServices::open_input(std::string_view name) {
    return platform::open_dos_file(directory_, name, tool_name);
}

void BatchServices::replace_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    platform::replace_dos_file(directory_, name, bytes, tool_name);
}

void BatchServices::run_program(std::string_view name) {
    throw std::logic_error("datalith-catalog does not start programs (asked for " + std::string(name) + ")");
}

console::TimeOfDay BatchServices::time_of_day() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, 0};
}

}  // namespace catalog
