#include "render/chart_page.h"

#include "charts/canvas_geometry.h"
#include "charts/chart_hit_boxes.h"
#include "charts/detail_chart.h"
#include "charts/detail_navigation.h"
#include "charts/detail_window.h"
#include "charts/label_placer.h"
#include "charts/overview_chart.h"
#include "charts/overview_legend.h"
#include "charts/overview_projection.h"
#include "charts/true_shape_window.h"
#include "render/page_layout.h"
#include "render/painter_canvas.h"

namespace lumivex::render {
namespace {

constexpr int kTitlePointSize = 18;
constexpr int kCaptionPointSize = 10;
constexpr int kFooterPointSize = 9;
// The hour labels sit 350 px from the pole and reach a little past the
// disc; this much canvas to the pole's right keeps them whole.
constexpr double kOverviewWidthPx = 2 * charts::overview::canvasHm + 10.0;
constexpr double kOverviewHeightPx = 2 * charts::overview::canvasHm;

// A constellation's title says how its chart is drawn.
std::string pageTitle(charts::ChartChoice choice, const charts::ChartInputs& inputs)
{
    const std::string title = charts::chartTitle(choice, inputs.constellationNameTbl);
    if (choice.isOverview())
        return title;
    return title + (choice.projection == charts::DetailProjection::TrueShape ? "　正しい形（平射図法）"
                                                                             : "　赤経・赤緯を等間隔に");
}

}  // namespace

QSizeF chartCanvasSizePx(charts::ChartChoice choice)
{
    if (choice.isOverview())
        return QSizeF(kOverviewWidthPx, kOverviewHeightPx);
    const charts::DetailWindow window;
    return QSizeF(window.seizaW, window.seizaH);
}

void drawChartOn(charts::ChartCanvas& canvas, charts::ChartChoice choice, const charts::ChartInputs& inputs)
{
    charts::LabelSet labels;
    if (choice.isOverview()) {
        charts::ChartHitBoxes boxes = charts::ChartHitBoxes::sizedFor(inputs);
        charts::drawOverviewChart(canvas, charts::disp_npole, inputs, boxes.overview(), {}, nullptr, &labels);
        charts::placeAndDrawLabels(canvas, labels, charts::kOverviewLabelArea);
    } else {
        const data::ConstellationRow& row =
            inputs.constellationNameTbl[static_cast<std::size_t>(choice.constellationRow)];
        charts::HitBoxTable deepSkyBoxes;
        const charts::DetailWindow window =
            choice.projection == charts::DetailProjection::TrueShape
                ? charts::trueShapeWindowForFigure(row.labelRaDeg, row.labelDecDeg,
                                                   inputs.constellationLineTbl, choice.constellationRow)
                : charts::detailWindowAround(row.labelRaDeg, row.labelDecDeg);
        charts::drawDetailChart(
            canvas, window, inputs, deepSkyBoxes, {},
            charts::detailFaintestMagnitude(window.scale, charts::kDetailFaintestMagnitudeAtNormalScale),
            &labels);
        charts::placeAndDrawLabels(canvas, labels, charts::detailLabelArea(window));
    }
}

void drawChart(QPainter& painter, charts::ChartChoice choice, const charts::ChartInputs& inputs)
{
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), chartCanvasSizePx(choice)), Qt::IntersectClip);
    PainterCanvas canvas(painter, Palette::Print);
    drawChartOn(canvas, choice, inputs);
    painter.restore();
}

void drawChartPage(QPainter& painter, QSizeF pagePx, charts::ChartChoice choice,
                   const charts::ChartInputs& inputs, const ChartPageTexts& texts)
{
    const QSizeF legendPx =
        choice.isOverview()
            ? QSizeF(charts::kOverviewLegendCanvas.widthPx, charts::kOverviewLegendCanvas.heightPx)
            : QSizeF(charts::kDetailLegendCanvas.widthPx, charts::kDetailLegendCanvas.heightPx);
    const ChartPageFrame frame = layOutChartPage(pagePx, chartCanvasSizePx(choice), legendPx);

    {
        PainterCanvas page(painter, Palette::Print);
        page.addText(frame.titlePx.left(), frame.titlePx.center().y(), pageTitle(choice, inputs),
                     charts::Colour::Black, kTitlePointSize, charts::TextAnchor::West);
        if (!texts.caption.empty()) {
            const QSizeF captionPx = page.textSizePx(texts.caption, kCaptionPointSize);
            page.addText(frame.titlePx.right() - captionPx.width(), frame.titlePx.center().y(), texts.caption,
                         charts::Colour::Black, kCaptionPointSize, charts::TextAnchor::West);
        }
        if (!texts.footer.empty())
            page.addText(frame.footerPx.center().x(), frame.footerPx.center().y(), texts.footer,
                         charts::Colour::Black, kFooterPointSize, charts::TextAnchor::Center);
    }

    painter.save();
    painter.translate(frame.chartPx.topLeft());
    painter.scale(frame.chartScale, frame.chartScale);
    drawChart(painter, choice, inputs);
    painter.restore();
    // A detail chart is cut off at its edges; a thin frame shows where.
    if (!choice.isOverview()) {
        painter.save();
        painter.setPen(QPen(QColor(Qt::black), 0.75));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.chartPx);
        painter.restore();
    }

    painter.save();
    painter.translate(frame.legendPx.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), frame.legendPx.size()));
    PainterCanvas legend(painter, Palette::Print);
    if (choice.isOverview())
        charts::drawOverviewLegend(legend);
    else
        charts::drawDetailLegend(legend);
    painter.restore();
}

}  // namespace lumivex::render
