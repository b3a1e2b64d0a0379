#include "charts/overview_legend.h"

#include <array>

#include "charts/magnitude_legend.h"

namespace lumivex::charts {
namespace {

// The overview legend's circles are its own, a little larger than the chart's dots.
constexpr std::array<LegendRow, 7> kLegendRows{{
    {10, 12, "-1等星", 16},
    {26, 10, "0等星", 31},
    {42, 10, "1等星", 47},
    {58, 8, "2等星", 62},
    {74, 6, "3等星", 77},
    {90, 4, "4等星", 92},
    {106, 2, "5等星", 107},
}};

}  // namespace

void drawOverviewLegend(ChartCanvas& canvasmag)
{
    drawMagnitudeLegend(canvasmag, kLegendRows, LegendOrder::DotsThenTexts);
}

}  // namespace lumivex::charts
