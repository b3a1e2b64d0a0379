#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/print_job.h"
#include "charts/chart_choice.h"
#include "charts/chart_inputs.h"
#include "charts/tonight_overlay.h"

class QAction;
class QMenu;
class QWidget;

namespace lumivex::app {

// The chart on screen and what it is drawn from, asked for at the moment the
// user prints or saves.
struct ExportedChart {
    ExportedChart(charts::ChartChoice chosen, charts::ChartInputs drawnFrom,
                  std::optional<charts::TonightOverlay> sky = std::nullopt, std::string skyTitle = {})
        : choice(chosen), inputs(drawnFrom), tonight(std::move(sky)), tonightTitle(std::move(skyTitle))
    {
    }

    charts::ChartChoice choice;                     // the overview, or the detail chart's constellation row
    charts::ChartInputs inputs;                     // as the window holds them
    std::optional<charts::TonightOverlay> tonight;  // tonight's sky while it is on
    std::string tonightTitle;                       // its moment and place, after the chart's title
};

// The actions installChartExportActions adds to the widget.
struct ChartExportActions {
    QAction* print = nullptr;  // 「印刷…」 Ctrl+P
    QAction* save = nullptr;   // 「画像として保存…」 Ctrl+S
};

// Gives the widget (the window, or the chart's canvas) Ctrl+P, which opens
// the print dialog and prints the shown chart on one page, and Ctrl+S, which
// asks for a file name and saves the chart as PDF, SVG or PNG by its
// extension. A right press on empty sky (no marker under it) opens a menu
// with the same two entries, after those entriesAt adds for the pressed
// point (in the widget's coordinates), if any. Failures are reported in a
// message box.
ChartExportActions installChartExportActions(
    QWidget& widget, std::function<ExportedChart()> shownChart,
    std::function<void(QMenu& menu, const QPoint& widgetPos)> entriesAt = {});

// Printing the chart: the dialog starts from A4 landscape with the chart's
// title as the document's name, and the chart is painted on one page, which
// keeps its own margins inside the paper.
PrintJob chartPrintJob(const ExportedChart& chart);

// The file a save dialog proposes for a chart: 「北天.pdf」「オリオン座 Orion.pdf」.
QString suggestedExportFileName(const ExportedChart& chart);

// Loads Qt's own Japanese texts (the print and file dialogs) from Qt's
// translations folder; false when they are not installed.
bool installQtJapaneseTranslations(QCoreApplication& application);

}  // namespace lumivex::app
