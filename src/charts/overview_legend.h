#pragma once

#include "charts/chart_canvas.h"

namespace lumivex::charts {

// The overview's magnitude legend, as the window shows it beside the chart:
// seven dots from -1 to 5, on a canvas of kOverviewLegendCanvas's size.
void drawOverviewLegend(ChartCanvas& canvas);

}  // namespace lumivex::charts
