/*
 * Splits a page from the margins inwards: the title and footer bands have fixed heights, the
 * legend keeps its own size at the right, and the chart is scaled and centred in what remains.
 */
#include "render/page_layout.h"

#include <algorithm>

namespace lumivex::render {
namespace {

constexpr double kA4ShortSideMm = 210.0;
constexpr double kA4LongSideMm = 297.0;
constexpr double kTitleBandPx = 40.0;
constexpr double kFooterBandPx = 22.0;
constexpr double kGapPx = 12.0;

}  // namespace

QSizeF a4LandscapePagePx()
{
    return QSizeF(pagePxFromMm(kA4LongSideMm), pagePxFromMm(kA4ShortSideMm));
}

ChartPageFrame layOutChartPage(QSizeF pagePx, QSizeF chartCanvasPx, QSizeF legendCanvasPx)
{
    const double margin = pagePxFromMm(kPageMarginMm);
    const QRectF content(margin, margin, pagePx.width() - 2 * margin, pagePx.height() - 2 * margin);

    ChartPageFrame frame{};
    frame.titlePx = QRectF(content.left(), content.top(), content.width(), kTitleBandPx);
    frame.footerPx = QRectF(content.left(), content.bottom() - kFooterBandPx, content.width(), kFooterBandPx);
    // On A4 landscape the body is about 629 px high: 703 between the margins, less 40, 22 and two
    // half gaps of 6.
    const double bodyTop = frame.titlePx.bottom() + kGapPx / 2;
    const double bodyBottom = frame.footerPx.top() - kGapPx / 2;
    frame.legendPx = QRectF(content.right() - legendCanvasPx.width(), bodyTop, legendCanvasPx.width(),
                            legendCanvasPx.height());

    const QRectF chartArea(content.left(), bodyTop, frame.legendPx.left() - kGapPx - content.left(),
                           bodyBottom - bodyTop);
    // The smaller ratio makes both sides fit. The floor of 0 covers a legend so wide that the
    // chart area's width goes negative. Both sides of chartCanvasPx must be positive, as they are
    // divided by.
    frame.chartScale = std::max(0.0, std::min(chartArea.width() / chartCanvasPx.width(),
                                              chartArea.height() / chartCanvasPx.height()));
    const QSizeF chartSize = chartCanvasPx * frame.chartScale;
    frame.chartPx = QRectF(chartArea.left() + (chartArea.width() - chartSize.width()) / 2,
                           chartArea.top() + (chartArea.height() - chartSize.height()) / 2, chartSize.width(),
                           chartSize.height());
    return frame;
}

}  // namespace lumivex::render
