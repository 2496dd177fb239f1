// What both guides share: palette, banner box, help lines, list selector,
// key wait, part-number normalisation, the data-file reader, config reading.
#pragma once

#include "guide_common/banner.hpp"
#include "guide_common/config_file.hpp"
#include "datafile/data_file_reader.hpp"
#include "guide_common/help_lines.hpp"
#include "guide_common/list_selector.hpp"
#include "guide_common/palette.hpp"
#include "guide_common/part_number.hpp"
#include "guide_common/part_number_lookup.hpp"
