#pragma once

#include <QPagedPaintDevice>
#include <QString>

#include "charts/chart_inputs.h"
#include "render/chart_export.h"

namespace lumivex::render {

// Writes the whole atlas as one PDF (A4 landscape): the overview on the
// cover, one page per constellation in table order, and an index by
// Japanese name; every page numbered. Written whole or not at all. The
// constellations' charts are drawn in `projection`.
ExportOutcome writeAtlas(const QString& pdfPath, const charts::ChartInputs& inputs,
                         charts::DetailProjection projection = charts::DetailProjection::TrueShape);

// Draws the atlas on a paged device whose painting has not begun.
bool paintAtlas(QPagedPaintDevice& device, const charts::ChartInputs& inputs,
                charts::DetailProjection projection = charts::DetailProjection::TrueShape);

}  // namespace lumivex::render
