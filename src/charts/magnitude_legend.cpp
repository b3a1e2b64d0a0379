/*
 * Draws a legend's rows as black dots with their texts to the right, either interleaved or in two
 * passes.
 */
#include "charts/magnitude_legend.h"

#include "charts/star_dot.h"

namespace lumivex::charts {
namespace {

constexpr double kDotLeftPx = 2.0;
constexpr double kTextLeftPx = 22.0;

// Dots share a left edge, not a centre: a 12 px dot spans x 2 to 14, a 2 px dot 2 to 4.
void drawDot(ChartCanvas& canvas, const LegendRow& row)
{
    canvas.addOval(Box{kDotLeftPx, row.dotTopPx, kDotLeftPx + row.diameterPx, row.dotTopPx + row.diameterPx},
                   kBlackDot);
}

void drawText(ChartCanvas& canvas, const LegendRow& row)
{
    canvas.addText(kTextLeftPx, row.textYPx, row.text, Colour::Black, 0, TextAnchor::West);
}

}  // namespace

void drawMagnitudeLegend(ChartCanvas& canvas, std::span<const LegendRow> rows, LegendOrder order)
{
    if (order == LegendOrder::RowByRow) {
        for (const LegendRow& row : rows) {
            drawDot(canvas, row);
            drawText(canvas, row);
        }
        return;
    }
    // Two passes add the same items as one, but every dot comes before the first text.
    for (const LegendRow& row : rows)
        drawDot(canvas, row);
    for (const LegendRow& row : rows)
        drawText(canvas, row);
}

}  // namespace lumivex::charts
