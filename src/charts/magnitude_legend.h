#pragma once

#include <span>
#include <string_view>

#include "charts/chart_canvas.h"

namespace lumivex::charts {

// One line of a magnitude legend: a black dot with its top-left corner at
// (2, dotTopPx) and its text, west-anchored at (22, textYPx).
struct LegendRow {
    double dotTopPx;
    int diameterPx;
    std::string_view text;
    double textYPx;
};

// The overview's legend draws every dot first, the detail chart's dot and text row by row.
enum class LegendOrder { DotsThenTexts, RowByRow };

void drawMagnitudeLegend(ChartCanvas& canvas, std::span<const LegendRow> rows, LegendOrder order);

}  // namespace lumivex::charts
