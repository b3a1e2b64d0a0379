#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "charts/canvas_geometry.h"
#include "charts/pixel_box.h"

namespace lumivex::charts {

// How far from a marker's dot a press still reaches it, in canvas pixels.
// Canvas pixels grow and shrink with the chart, so the reach does too. A
// dot of a few pixels is hard to hit with a mouse, let alone a touchpad.
inline constexpr double kPressReachPx = 6.0;

// The distance from a point to the whole pixels of a box, 0 on the box.
double distanceToBox(const PixelBox& box, CanvasPoint at);

// The markers (indices into `dots`) a press answers. A press on the pixels
// of exactly one dot answers that dot alone, as it always did, however close
// the others lie. A press on two or more dots at once gives them all; a
// press beside every dot gives those within `reachPx`. Several are ordered
// nearest first (by distance to the dot, then to its middle, then index),
// for the user to choose among; none means the press is on empty sky.
std::vector<std::size_t> markersReached(std::span<const PixelBox> dots, CanvasPoint press,
                                        double reachPx = kPressReachPx);

}  // namespace lumivex::charts
