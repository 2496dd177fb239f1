#include "catalog/data_file_format.hpp"

#include <stdexcept>

namespace catalog {

std::string data_text_item(std::string_view text) {
    if (text.find('"') != std::string_view::npos) {
        throw std::invalid_argument("a text item cannot hold a double quote: " + std::string(text));
    }
    return "\"" + std::string(text) + "\"";
}

DataFileWriter::DataFileWriter(long long record_count) {
    out_ = std::to_string(record_count) + "\r\n";
}

void DataFileWriter::add_record(const std::vector<std::string>& fields, std::size_t text_count) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) out_ += ',';
        out_ += i < text_count ? data_text_item(fields[i]) : fields[i];
    }
    out_ += "\r\n";
}

std::string DataFileWriter::finish() {
    out_ += '\x1a';
    return std::move(out_);
}

}  // namespace catalog
