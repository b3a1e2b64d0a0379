/*
 * Searches linearly for an exact designation and returns the first match, starting at row 1
 * because 0 means not found.
 */
#include "support/deep_sky_rows.h"

namespace lumivex::testing {

std::size_t deepSkyRowOf(std::span<const data::DeepSkyRecord> table, std::string_view designation)
{
    for (std::size_t row = 1; row < table.size(); ++row) {
        if (table[row][data::DeepSkyRecord::Designation] == designation)
            return row;
    }
    return 0;
}

}  // namespace lumivex::testing
