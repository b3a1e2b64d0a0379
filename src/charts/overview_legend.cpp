#include "charts/overview_legend.h"

#include "charts/star_dot.h"

namespace lumivex::charts {
namespace {

struct LegendRow {
    double dotTopPx;
    int diameterPx;
    const char* text;
    double textYPx;
};

// The overview legend's circles are its own, a little larger than the chart's dots.
constexpr LegendRow kOverviewLegend[] = {
    {10, 12, "-1等星", 16}, {26, 10, "0等星", 31}, {42, 10, "1等星", 47},  {58, 8, "2等星", 62},
    {74, 6, "3等星", 77},   {90, 4, "4等星", 92},  {106, 2, "5等星", 107},
};
constexpr double kDotLeftPx = 2.0;
constexpr double kTextLeftPx = 22.0;

}  // namespace

void drawOverviewLegend(ChartCanvas& canvas)
{
    for (const LegendRow& row : kOverviewLegend)
        canvas.addOval(
            Box{kDotLeftPx, row.dotTopPx, kDotLeftPx + row.diameterPx, row.dotTopPx + row.diameterPx},
            kBlackDot);
    for (const LegendRow& row : kOverviewLegend)
        canvas.addText(kTextLeftPx, row.textYPx, row.text, Colour::Black, 0, TextAnchor::West);
}

}  // namespace lumivex::charts
