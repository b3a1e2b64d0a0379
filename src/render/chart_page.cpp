/*
 * Draws one chart of the program through a QPainter, either by itself or as a titled page with a
 * legend and a footer. drawChartPage asks for the layout first, writes the texts, then moves and
 * scales the painter and hands over to drawChart. drawChart clips to the chart's canvas and calls
 * drawChartOn, which picks the overview or the detail chart and places the labels last. Changes to
 * the painter's transform and clip sit between save and restore, so each part of the page starts
 * again from page pixels.
 */
#include "render/chart_page.h"

#include <QPaintEngine>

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

// An SVG keeps no clip: what the painter is told to clip, the canvas cuts itself.
void cutWhereThePainterCannotClip(PainterCanvas& canvas, const QPainter& painter, const QRectF& frame)
{
    // paintEngine() is null while the painter is not active, so it is tested before its type is
    // read.
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::SVG)
        canvas.cutAt(frame);
}

}  // namespace

// Builds the title from left to right: the chart's own name, the projection for a constellation,
// then tonight's suffix after two spaces. An empty suffix adds nothing, not even the spaces.
std::string pageTitle(charts::ChartChoice choice, const charts::ChartInputs& inputs,
                      const TonightOnPaper& tonight)
{
    std::string title = charts::chartTitle(choice, inputs.constellationNameTbl);
    // A constellation's title says how its chart is drawn.
    if (!choice.isOverview())
        title += choice.projection == charts::DetailProjection::TrueShape ? "　正しい形（平射図法）"
                                                                          : "　赤経・赤緯を等間隔に";
    if (!tonight.titleSuffix.empty())
        title += "  " + tonight.titleSuffix;
    return title;
}

// drawChart clips to this size and drawChartPage lays the page out by it, so a change here moves
// both.
QSizeF chartCanvasSizePx(charts::ChartChoice choice)
{
    if (choice.isOverview())
        return QSizeF(kOverviewWidthPx, kOverviewHeightPx);
    // A default window supplies the size, so a detail chart gets the same canvas whatever window
    // it is later drawn with.
    const charts::DetailWindow window;
    return QSizeF(window.seizaW, window.seizaH);
}

void drawChartOn(charts::ChartCanvas& canvas, charts::ChartChoice choice, const charts::ChartInputs& inputs,
                 const TonightOnPaper& tonight)
{
    // Labels are collected while the chart is drawn and placed in one pass afterwards. Calling
    // placeAndDrawLabels earlier would leave out the labels added after it.
    charts::LabelSet labels;
    if (choice.isOverview()) {
        charts::ChartHitBoxes boxes = charts::ChartHitBoxes::sizedFor(inputs);
        charts::drawOverviewChart(canvas, charts::disp_npole, inputs, boxes.overview(), {}, tonight.overlay,
                                  &labels);
        charts::placeAndDrawLabels(canvas, labels, charts::kOverviewLabelArea);
    } else {
        // The row is used as an index without a check, so a choice that is not the overview must
        // carry a row inside constellationNameTbl.
        const data::ConstellationRow& row =
            inputs.constellationNameTbl[static_cast<std::size_t>(choice.constellationRow)];
        charts::HitBoxTable deepSkyBoxes;
        // A window already shown on screen wins, so that the drawing matches it. Otherwise the
        // window is computed from the constellation's label position; the true shape also takes
        // the figure's lines into account.
        const charts::DetailWindow window =
            choice.shownWindow ? *choice.shownWindow
            : choice.projection == charts::DetailProjection::TrueShape
                ? charts::trueShapeWindowForFigure(row.labelRaDeg, row.labelDecDeg,
                                                   inputs.constellationLineTbl, choice.constellationRow)
                : charts::detailWindowAround(row.labelRaDeg, row.labelDecDeg);
        // The faintest magnitude drawn follows the window's scale, starting from the limit for the
        // normal scale.
        charts::drawDetailChart(
            canvas, window, inputs, deepSkyBoxes, {},
            charts::detailFaintestMagnitude(window.scale, charts::kDetailFaintestMagnitudeAtNormalScale),
            &labels);
        // The overview takes the overlay inside its own drawing call; here it is a separate step.
        // It must come before the labels are placed, because its bodies add labels to the same
        // set.
        if (tonight.overlay)
            charts::drawTonightBodiesInDetail(canvas, window, *tonight.overlay, &labels);
        charts::placeAndDrawLabels(canvas, labels, charts::detailLabelArea(window));
    }
}

void drawChart(QPainter& painter, charts::ChartChoice choice, const charts::ChartInputs& inputs,
               const TonightOnPaper& tonight)
{
    painter.save();
    const QRectF frame(QPointF(0, 0), chartCanvasSizePx(choice));
    // Intersecting keeps a clip the caller has already set; replacing it would let the chart draw
    // outside that area.
    painter.setClipRect(frame, Qt::IntersectClip);
    PainterCanvas canvas(painter, Palette::Print);
    cutWhereThePainterCannotClip(canvas, painter, frame);
    drawChartOn(canvas, choice, inputs, tonight);
    painter.restore();
}

void drawChartPage(QPainter& painter, QSizeF pagePx, charts::ChartChoice choice,
                   const charts::ChartInputs& inputs, const ChartPageTexts& texts,
                   const TonightOnPaper& tonight)
{
    // The legend's size comes from the canvas constants of the same kind of legend that is drawn
    // at the end, so the two choices must stay in step.
    const QSizeF legendPx =
        choice.isOverview()
            ? QSizeF(charts::kOverviewLegendCanvas.widthPx, charts::kOverviewLegendCanvas.heightPx)
            : QSizeF(charts::kDetailLegendCanvas.widthPx, charts::kDetailLegendCanvas.heightPx);
    const ChartPageFrame frame = layOutChartPage(pagePx, chartCanvasSizePx(choice), legendPx);

    {
        // This canvas is used up before the painter is moved or scaled, so the title, caption and
        // footer are placed in page pixels.
        PainterCanvas page(painter, Palette::Print);
        page.addText(frame.titlePx.left(), frame.titlePx.center().y(), pageTitle(choice, inputs, tonight),
                     charts::Colour::Black, kTitlePointSize, charts::TextAnchor::West);
        if (!texts.caption.empty()) {
            // The caption is anchored at its left edge, so its width is measured to make it end at
            // the title area's right edge. With that edge at 700 and a caption 120 px wide, it
            // starts at 580.
            const QSizeF captionPx = page.textSizePx(texts.caption, kCaptionPointSize);
            page.addText(frame.titlePx.right() - captionPx.width(), frame.titlePx.center().y(), texts.caption,
                         charts::Colour::Black, kCaptionPointSize, charts::TextAnchor::West);
        }
        if (!texts.footer.empty())
            page.addText(frame.footerPx.center().x(), frame.footerPx.center().y(), texts.footer,
                         charts::Colour::Black, kFooterPointSize, charts::TextAnchor::Center);
    }

    painter.save();
    // Translating before scaling keeps the offset in page pixels. With the chart at (40, 80) and a
    // scale of 0.5, chart point (100, 100) lands on (90, 130); the other order would halve the
    // offset too.
    painter.translate(frame.chartPx.topLeft());
    painter.scale(frame.chartScale, frame.chartScale);
    drawChart(painter, choice, inputs, tonight);
    painter.restore();
    // A detail chart is cut off at its edges; a thin frame shows where.
    if (!choice.isOverview()) {
        // The chart's scale has been undone by now, so the frame's pen keeps its 0.75 page pixels
        // however much the chart was shrunk.
        painter.save();
        painter.setPen(QPen(QColor(Qt::black), 0.75));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.chartPx);
        painter.restore();
    }

    painter.save();
    // The legend is moved but not scaled, so it keeps its size when the chart is scaled to fit.
    painter.translate(frame.legendPx.topLeft());
    const QRectF legendFrame(QPointF(0, 0), frame.legendPx.size());
    painter.setClipRect(legendFrame);
    PainterCanvas legend(painter, Palette::Print);
    cutWhereThePainterCannotClip(legend, painter, legendFrame);
    if (choice.isOverview())
        charts::drawOverviewLegend(legend);
    else
        charts::drawDetailLegend(legend);
    painter.restore();
}

}  // namespace lumivex::render
