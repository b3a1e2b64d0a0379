#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <optional>

#include "charts/chart_inputs.h"

namespace lumivex::render::testing {

// The bundled catalogue (runtime/Hip.csv) with the built-in tables, loaded
// once for the whole test program.
const charts::ChartInputs& bundledChartInputs();

// Runs a program and returns its standard output, or nothing when it could
// not run or failed.
std::optional<QString> outputOf(const QString& program, const QStringList& arguments);

// pdfinfo's page count (poppler-utils), nothing when pdfinfo cannot read the file.
std::optional<int> pdfPageCount(const QString& pdfPath);
// pdftotext's text of the pages first..last (1-based), every run of white
// space (pdftotext breaks lines where it likes) made one space.
QString pdfText(const QString& pdfPath, int firstPage, int lastPage);

// The names in a folder, dot files included.
QStringList entriesOf(const QString& folder);

}  // namespace lumivex::render::testing
