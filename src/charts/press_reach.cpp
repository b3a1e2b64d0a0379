/*
 * Finds which markers a press answers and orders them by distance. Hits are tested on the whole
 * pixel pressed, while distances use the unrounded position.
 */
#include "charts/press_reach.h"

#include <algorithm>
#include <cmath>

namespace lumivex::charts {
namespace {

// A box of whole pixels covers from its first pixel's left edge to its last pixel's right edge.
double gapAlong(double at, int first, int last)
{
    // At most one of the two differences is positive. Pixels 10 to 12 cover 10.0 to 13.0, so 14.5
    // is 1.5 away and 11.0 gives 0.
    return std::max({static_cast<double>(first) - at, 0.0, at - (static_cast<double>(last) + 1.0)});
}

double distanceToMiddle(const PixelBox& box, CanvasPoint at)
{
    const double middleX = (static_cast<double>(box.x1) + static_cast<double>(box.x2) + 1.0) / 2.0;
    const double middleY = (static_cast<double>(box.y1) + static_cast<double>(box.y2) + 1.0) / 2.0;
    return std::hypot(at.x - middleX, at.y - middleY);
}

}  // namespace

double distanceToBox(const PixelBox& box, CanvasPoint at)
{
    return std::hypot(gapAlong(at.x, box.x1, box.x2), gapAlong(at.y, box.y1, box.y2));
}

std::vector<std::size_t> markersReached(std::span<const PixelBox> dots, CanvasPoint press, double reachPx)
{
    // The whole pixel pressed, as the hit boxes have always been read.
    const int pixelX = static_cast<int>(press.x);
    const int pixelY = static_cast<int>(press.y);
    std::vector<std::size_t> onDot;
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i].contains(pixelX, pixelY))
            onDot.push_back(i);
        else if (distanceToBox(dots[i], press) <= reachPx)
            near.push_back(i);
    }
    // A single dot hit discards all the near ones.
    std::vector<std::size_t> reached = onDot.empty() ? std::move(near) : std::move(onDot);
    std::stable_sort(reached.begin(), reached.end(), [&](std::size_t a, std::size_t b) {
        const double gapA = distanceToBox(dots[a], press);
        const double gapB = distanceToBox(dots[b], press);
        // Overlapping dots under the press tie at gap 0, so their middles decide; the stable sort
        // keeps index order when those tie too.
        if (gapA != gapB)
            return gapA < gapB;
        return distanceToMiddle(dots[a], press) < distanceToMiddle(dots[b], press);
    });
    return reached;
}

}  // namespace lumivex::charts
