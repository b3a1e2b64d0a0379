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

// The row a press selects: the row of the marker the canvas gave it to, if
// it says which (its box, and how many rows before it have the same box),
// else the row whose box first contains the press point.
inline std::optional<int> resolvePress(const HitBoxTable& table, double x, double y,
                                       const std::optional<PixelBox>& markerBox, int sameBoxBefore)
{
    if (markerBox) {
        int skipped = 0;
        for (std::size_t slot = 1; slot < table.size(); ++slot) {
            if (table[slot] == markerBox && skipped++ == sameBoxBefore)
                return static_cast<int>(slot);
        }
        return std::nullopt;
    }
    return resolveHit(table, static_cast<int>(x), static_cast<int>(y));
}

}  // namespace lumivex::charts
