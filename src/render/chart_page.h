#pragma once

#include <QPainter>
#include <QSizeF>
#include <string>

#include "charts/chart_canvas.h"
#include "charts/chart_choice.h"
#include "charts/chart_inputs.h"
#include "charts/tonight_overlay.h"

namespace lumivex::render {

// What the window adds to a chart it puts on paper while tonight's sky is
// on: the overlay as drawn on screen, and words after the chart's title
// naming the moment and the place. Nothing when the sky is off.
struct TonightOnPaper {
    const charts::TonightOverlay* overlay = nullptr;
    std::string titleSuffix;
};

// The chart's title on its page and in the file: its own, then the suffix.
std::string pageTitle(charts::ChartChoice choice, const charts::ChartInputs& inputs,
                      const TonightOnPaper& tonight = {});

// The part of a chart's canvas that holds the chart, canvas pixels from its
// top-left: the overview's disc and hour labels, or the whole detail canvas.
QSizeF chartCanvasSizePx(charts::ChartChoice choice);

// The chart the window shows for this choice on any canvas, with its labels
// placed so that none covers another or a marker, as paper always has them.
void drawChartOn(charts::ChartCanvas& canvas, charts::ChartChoice choice, const charts::ChartInputs& inputs,
                 const TonightOnPaper& tonight = {});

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
                   const charts::ChartInputs& inputs, const ChartPageTexts& texts = {},
                   const TonightOnPaper& tonight = {});

}  // namespace lumivex::render
