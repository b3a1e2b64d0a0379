#pragma once

#include <QPagedPaintDevice>
#include <QString>

#include "charts/chart_choice.h"
#include "charts/chart_inputs.h"
#include "render/chart_page.h"

namespace lumivex::render {

// PNG pages are 300 dots to the inch.
inline constexpr double kPngDotsPerInch = 300.0;

struct ExportOutcome {
    bool written = false;
    QString error;  // why not, in Japanese, naming the file
};

// Writes one chart page (A4 landscape) to path, as PDF, SVG or PNG by the
// file name's extension. The file appears whole or not at all: it is
// written under a temporary name in the same folder and renamed at the end.
// With `tonight`, the page shows tonight's sky as the window does.
ExportOutcome exportChart(const QString& path, charts::ChartChoice choice, const charts::ChartInputs& inputs,
                          const TonightOnPaper& tonight = {});

// Draws one chart page on a paged device (a printer, a PDF writer) whose
// painting has not begun, filling its printable area. False when the device
// cannot be painted on.
bool paintChartOnPages(QPagedPaintDevice& device, charts::ChartChoice choice,
                       const charts::ChartInputs& inputs, const TonightOnPaper& tonight = {});

// The page size in page pixels of a paged device's printable area, and the
// scale from page pixels to the device's own.
QSizeF printablePagePx(const QPagedPaintDevice& device);
double devicePxPerPagePx(const QPaintDevice& device);

}  // namespace lumivex::render
