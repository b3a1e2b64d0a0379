#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "data/sky_tables.h"

namespace lumivex::testing {

// The row of a deep-sky table that holds an object, or 0 (the table's empty row) when none does.
std::size_t deepSkyRowOf(std::span<const data::DeepSkyRecord> table, std::string_view designation);

}  // namespace lumivex::testing
