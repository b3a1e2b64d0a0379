#include <array>
#include <string_view>

#include "charts/overview_legend.h"
#include "charts/star_dot.h"

namespace lumivex::charts {
namespace {

struct LegendRow {
    double dotTopPx;
    int diameterPx;
    std::string_view text;
    double textYPx;
};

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
constexpr double kLegendDotLeftPx = 2.0;
constexpr double kLegendTextLeftPx = 22.0;

}  // namespace

void drawOverviewLegend(ChartCanvas& canvasmag)
{
    // All circles first, then all texts.
    for (const LegendRow& row : kLegendRows)
        canvasmag.addOval(Box{kLegendDotLeftPx, row.dotTopPx, kLegendDotLeftPx + row.diameterPx,
                              row.dotTopPx + row.diameterPx},
                          kBlackDot);
    for (const LegendRow& row : kLegendRows)
        canvasmag.addText(kLegendTextLeftPx, row.textYPx, row.text, Colour::Black, 0, TextAnchor::West);
}

}  // namespace lumivex::charts
