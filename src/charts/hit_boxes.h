#pragma once

#include <optional>
#include <vector>

#include "charts/pixel_box.h"

namespace lumivex::charts {

// Slots indexed by table row; slot 0 is never filled.
using HitBoxTable = std::vector<std::optional<PixelBox>>;

// Makes room for a box for every row of a table of `rows` rows; slots held keep their boxes.
inline void growToFit(HitBoxTable& table, std::size_t rows)
{
    if (table.size() < rows)
        table.resize(rows);
}

// The row whose box first contains the press point, scanning from slot 1 up.
inline std::optional<int> resolveHit(const HitBoxTable& table, int x, int y)
{
    for (std::size_t slot = 1; slot < table.size(); ++slot) {
        if (table[slot] && table[slot]->contains(x, y))
            return static_cast<int>(slot);
    }
    return std::nullopt;
}

}  // namespace lumivex::charts
