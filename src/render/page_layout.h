#pragma once

#include <QRectF>
#include <QSizeF>

namespace lumivex::render {

// Pages are laid out in page pixels, 96 to the inch: the unit of the
// window's canvas, so a chart at scale 1 is as large on paper as on a
// 96 dpi screen.
inline constexpr double kPagePxPerInch = 96.0;
inline constexpr double kMmPerInch = 25.4;  // exact, by definition of the inch

constexpr double pagePxFromMm(double mm)
{
    return mm / kMmPerInch * kPagePxPerInch;
}

// ISO 216 A4 is 210 mm x 297 mm; landscape puts the long side across.
QSizeF a4LandscapePagePx();

inline constexpr double kPageMarginMm = 12.0;

// Where everything goes on one chart page, page pixels from its top-left.
struct ChartPageFrame {
    QRectF titlePx;     // the title band across the top
    QRectF chartPx;     // the chart, its canvas's aspect kept, centred in what is left
    double chartScale;  // page pixels per canvas pixel
    QRectF legendPx;    // the legend canvas at scale 1, right of the chart area
    QRectF footerPx;    // the page number band across the bottom
};

// Lays a chart canvas of chartCanvasPx and a legend of legendCanvasPx out
// on a page of pagePx inside margins of kPageMarginMm. The chart is scaled
// to fit the space the title, footer and legend leave.
ChartPageFrame layOutChartPage(QSizeF pagePx, QSizeF chartCanvasPx, QSizeF legendCanvasPx);

}  // namespace lumivex::render
