#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "charts/chart_inputs.h"
#include "charts/tonight_overlay.h"
#include "render/chart_export.h"

namespace lumivex::render {

// A night's observing sheet, already in words: the page draws it as given.
struct ObservingSheet {
    QString title;                                   // the night, the place and the zone
    std::vector<std::pair<QString, QString>> facts;  // 「日の入り」「16:29」, …
    QString chartCaption;                            // the moment the overview shows
    std::optional<charts::TonightOverlay> overlay;   // tonight's sky on the overview
    QStringList columnTitles;
    std::vector<QStringList> rows;  // the list as filtered and sorted
};

// A4 portrait pages: the title, the facts and the overview with tonight's
// sky on the first; the list on as many more as it needs, its column titles
// on each. The device's painting must not have begun. False when it cannot
// be painted on.
bool paintObservingSheet(QPagedPaintDevice& device, const ObservingSheet& sheet,
                         const charts::ChartInputs& inputs);

// The sheet as a PDF file, appearing whole or not at all.
ExportOutcome writeObservingSheetPdf(const QString& path, const ObservingSheet& sheet,
                                     const charts::ChartInputs& inputs);

// How many list rows each page after the first holds.
int observingSheetRowsPerPage(const QPagedPaintDevice& device);

}  // namespace lumivex::render
