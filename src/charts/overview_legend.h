#pragma once

#include "charts/chart_canvas.h"

namespace lumivex::charts {

// The overview's magnitude legend, as the window shows it beside the chart:
// seven dots from -1 to 5 on a canvas of this size.
inline constexpr double kOverviewLegendWidthPx = 170.0;
inline constexpr double kOverviewLegendHeightPx = 130.0;
void drawOverviewLegend(ChartCanvas& canvas);

// The detail chart's legend canvas (drawDetailLegend draws on it).
inline constexpr double kDetailLegendWidthPx = 170.0;
inline constexpr double kDetailLegendHeightPx = 180.0;

}  // namespace lumivex::charts
