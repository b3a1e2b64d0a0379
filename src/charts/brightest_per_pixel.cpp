#include "charts/brightest_per_pixel.h"

#include <algorithm>
#include <cmath>

namespace lumivex::charts {
namespace {

std::uint64_t pixelOf(double x, double y)
{
    // Far off-canvas positions only need distinct keys, not exact ones.
    const auto column = static_cast<std::int32_t>(std::floor(std::clamp(x, -1.0e9, 1.0e9)));
    const auto row = static_cast<std::int32_t>(std::floor(std::clamp(y, -1.0e9, 1.0e9)));
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
           static_cast<std::uint32_t>(row);
}

}  // namespace

void BrightestPerPixel::add(const PlacedDot& dot)
{
    PixelDots& pixel = pixels_[pixelOf(dot.x, dot.y)];
    if (pixel.count < kDotsPerPixel) {
        pixel.keptIndex[pixel.count++] = kept_.size();
        kept_.push_back(dot);
        return;
    }
    // A full pixel gives up its faintest dot (the last of equals) for a brighter one.
    std::size_t faintest = pixel.keptIndex[0];
    for (const std::size_t index : pixel.keptIndex) {
        if (kept_[index].magnitude >= kept_[faintest].magnitude)
            faintest = index;
    }
    if (dot.magnitude < kept_[faintest].magnitude)
        kept_[faintest] = dot;
}

}  // namespace lumivex::charts
