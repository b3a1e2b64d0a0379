#pragma once

#include <QPainter>
#include <QSizeF>
#include <string>

#include "charts/chart_canvas.h"
#include "charts/chart_choice.h"
#include "charts/chart_inputs.h"

namespace lumivex::render {

// The part of a chart's canvas that holds the chart, canvas pixels from its
// top-left: the overview's disc and hour labels, or the whole detail canvas.
QSizeF chartCanvasSizePx(charts::ChartChoice choice);

// The chart the window shows for this choice on any canvas, with its labels
// placed so that none covers another or a marker, as paper always has them.
void drawChartOn(charts::ChartCanvas& canvas, charts::ChartChoice choice, const charts::ChartInputs& inputs);

// Draws the chart the window shows for this choice, at scale 1 from the
// painter's origin, clipped to chartCanvasSizePx, in the print palette.
void drawChart(QPainter& painter, charts::ChartChoice choice, const charts::ChartInputs& inputs);

struct ChartPageTexts {
    std::string caption;  // small, right of the title; may be empty
    std::string footer;   // centred at the bottom (the page number); may be empty
};

// One page: the chart's title, the chart scaled to fit, its magnitude legend
// and the footer, on white paper. The painter's unit is the page pixel
// (kPagePxPerInch) with the origin at the page's top-left corner.
void drawChartPage(QPainter& painter, QSizeF pagePx, charts::ChartChoice choice,
                   const charts::ChartInputs& inputs, const ChartPageTexts& texts = {});

}  // namespace lumivex::render
