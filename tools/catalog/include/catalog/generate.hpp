// Deterministic synthetic catalogues in the layout of any data file, for
// benchmarks and stress tests.
#pragma once

#include <cstdint>
#include <ostream>

#include "catalog/file_layouts.hpp"

namespace catalog {

/// Writes a complete data file of `count` records with plausible values;
/// the same layout, count and seed always give the same bytes.
void generate_catalogue(const FileLayout& layout, std::int64_t count, std::ostream& out,
                        std::uint64_t seed = 1);

}  // namespace catalog
