#pragma once

#include <cmath>

namespace lumivex::charts {

// A box in canvas pixels as computed, unrounded: (x1, y1) top-left, (x2, y2) bottom-right.
struct Box {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// A box in whole pixels, bounds included.
struct PixelBox {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    bool contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
    bool operator==(const PixelBox&) const = default;
};

// The smallest whole-pixel box that encloses a drawn box.
inline PixelBox enclosingPixelBox(const Box& box)
{
    return PixelBox{static_cast<int>(std::floor(box.x1)), static_cast<int>(std::floor(box.y1)),
                    static_cast<int>(std::ceil(box.x2)), static_cast<int>(std::ceil(box.y2))};
}

}  // namespace lumivex::charts
