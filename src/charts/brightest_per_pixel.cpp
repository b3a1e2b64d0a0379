/*
 * Thins out dots that share a canvas pixel, as they arrive. add() fetches the pixel's record from
 * pixelAt(), which makes one on first use, then appends the dot to kept_ or, once the record is
 * full, lets it replace the faintest. Records hold indices into kept_, which stay valid because no
 * dot is ever erased, only overwritten in place.
 */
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
    // The cast through 32 unsigned bits stops a negative row from sign-extending over the column's
    // half: column -1, row 3 gives 0xFFFFFFFF00000003.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) |
           static_cast<std::uint32_t>(row);
}

}  // namespace

BrightestPerPixel::BrightestPerPixel(int canvasWidthPx, int canvasHeightPx)
    : widthPx_(std::max(canvasWidthPx, 0)),
      heightPx_(std::max(canvasHeightPx, 0)),
      slotOnCanvas_(static_cast<std::size_t>(widthPx_) * static_cast<std::size_t>(heightPx_), 0)
{
}

BrightestPerPixel::PixelDots& BrightestPerPixel::pixelAt(double x, double y)
{
    std::uint32_t* slot = nullptr;
    if (x >= 0.0 && y >= 0.0 && x < widthPx_ && y < heightPx_)
        slot = &slotOnCanvas_[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx_) +
                              static_cast<std::size_t>(x)];
    else
        slot = &slotOffCanvas_[pixelOf(x, y)];
    if (*slot == 0) {
        pixels_.emplace_back();
        *slot = static_cast<std::uint32_t>(pixels_.size());
    }
    // Slots hold the index plus one. The reference lasts only until another pixel is added, which
    // may reallocate pixels_.
    return pixels_[*slot - 1];
}

void BrightestPerPixel::add(const PlacedDot& dot)
{
    PixelDots& pixel = pixelAt(dot.x, dot.y);
    if (pixel.count < kDotsPerPixel) {
        pixel.keptIndex[pixel.count++] = kept_.size();
        kept_.push_back(dot);
        // The dot that fills the pixel goes on below, so that faintest is set before it is first
        // compared.
        if (pixel.count < kDotsPerPixel)
            return;
    } else if (dot.magnitude < kept_[pixel.faintest].magnitude) {
        kept_[pixel.faintest] = dot;
    } else {
        return;
    }
    // A full pixel gives up its faintest dot (the last of equals) for a brighter one.
    pixel.faintest = pixel.keptIndex[0];
    for (const std::size_t index : pixel.keptIndex) {
        // Larger magnitudes are fainter: of 3, 5, 5, 4 the second 5 is chosen, so a 4.5 replaces
        // it and another 5 is turned away.
        if (kept_[index].magnitude >= kept_[pixel.faintest].magnitude)
            pixel.faintest = index;
    }
}

}  // namespace lumivex::charts
