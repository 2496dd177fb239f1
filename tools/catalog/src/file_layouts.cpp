#include "catalog/file_layouts.hpp"

#include <algorithm>
#include <cctype>

namespace catalog {

namespace {

const std::vector<FileLayout>& layouts() {
    // The DYNAVOLT device record of the product line and its category files.
    const std::vector<std::string_view> dynavolt_device_fields{
        "part_number", "package", "bvdss", "pd_max", "id_max", "rds_on", "section", "page", "price"};
    static const std::vector<FileLayout> all = {
        {"DATAMP",
         FileKind::device,
         {"part_number", "package", "igss_max", "noise", "gain", "idss_max", "section", "page", "price"}},
        {"DATSWT",
         FileKind::device,
         {"part_number", "package", "rds_on", "crss", "switching_time", "igss_max", "section", "page",
          "spare"}},
        {"DATCR",
         FileKind::device,
         {"part_number", "package", "limiting_voltage", "regulator_current", "section", "page", "spare"}},
        {"DATDD",
         FileKind::device,
         {"part_number", "package", "reverse_current", "breakdown_voltage", "section", "page", "spare"}},
        {"DATDMP",
         FileKind::device,
         {"part_number", "package", "igss_max", "noise", "gain", "idss_max", "offset", "section", "page",
          "spare"}},
        {"DATOMX",
         FileKind::device,
         {"part_number", "package", "gain", "crss", "idss_max", "section", "page", "spare"}},
        {"DATVCR",
         FileKind::device,
         {"part_number", "package", "rds_on", "igss_max", "crss", "bvgss", "section", "page", "spare"}},
        {"CHECK", FileKind::cross_reference, {"replacement", "cross_referenced"}, 1},
        {"DATA1", FileKind::device, dynavolt_device_fields},
        {"DATA2", FileKind::device, dynavolt_device_fields},
        {"DATA3", FileKind::device, dynavolt_device_fields},
        {"DATA4", FileKind::device, dynavolt_device_fields},
        {"DATA5", FileKind::device, dynavolt_device_fields},
        {"DATA6", FileKind::device, dynavolt_device_fields},
        {"DATA7", FileKind::device, dynavolt_device_fields},
        {"DATA8",
         FileKind::device,
         {"part_number", "package", "bvdss", "id_max_n", "rds_on_n", "id_max_p", "rds_on_p", "section",
          "page", "price"}},
        {"XREF", FileKind::cross_reference, {"cross_referenced", "replacement"}, 0},
    };
    return all;
}

bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const FileLayout> file_layouts() {
    return layouts();
}

const FileLayout* find_layout(std::string_view name) {
    for (const auto& layout : layouts()) {
        if (same_name(layout.name, name)) return &layout;
    }
    return nullptr;
}

}  // namespace catalog
