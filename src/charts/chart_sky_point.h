#pragma once

#include <optional>

#include "charts/detail_navigation.h"
#include "charts/detail_window.h"

// The sky position drawn at a canvas point, on either chart: where a press
// on empty sky points the telescope.
namespace lumivex::charts {

// The overview's projection undone on the window's canvas; none outside the
// drawn sky (south of its southern limit).
std::optional<SkyPoint> overviewSkyPoint(double xPx, double yPx);

// Any detail chart's projection undone, plain or true shape; RA in 0..360.
SkyPoint detailChartSkyPoint(const DetailWindow& window, double xPx, double yPx);

}  // namespace lumivex::charts
