/*
 * Gives a chart widget its print and save commands, reachable by shortcut or from a context menu.
 * When a command is triggered, it asks a callback for the chart shown at that moment, then passes
 * that chart to the print dialog or to a file export, and tells the user if either fails. Printing
 * goes through a job object that carries its own copy of the chart, so painting does not depend on
 * the caller's. A separate function loads Qt's own Japanese texts for the application.
 */
#include "app/chart_export_actions.h"

#include <QAction>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTranslator>

#include "app/marker_item.h"
#include "app/night_look.h"
#include "app/print_with_dialog.h"
#include "render/chart_export.h"
#include "render/chart_page.h"
#include "render/export_format.h"

namespace lumivex::app {
namespace {

// A right press on a marker belongs to the marker (it opens the object);
// the menu is for presses anywhere else.
bool markerUnder(QWidget& widget, const QPoint& widgetPos)
{
    QWidget* hit = widget.childAt(widgetPos);
    // Climbs from the deepest child under the pointer, because the hit is usually a view's
    // viewport and not the view itself. The view test comes before the stop at `widget`, so a
    // widget that is itself a view is handled too.
    for (QWidget* w = hit; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QGraphicsView*>(w)) {
            const QPoint viewportPos = view->viewport()->mapFrom(&widget, widgetPos);
            // Looks through the whole stack of items at the point, so a marker counts even when
            // another item covers it.
            for (QGraphicsItem* item : view->items(viewportPos))
                if (dynamic_cast<MarkerItem*>(item))
                    return true;
            return false;
        }
        if (w == &widget)
            break;
    }
    return false;
}

render::TonightOnPaper tonightOnPaper(const ExportedChart& chart)
{
    // The result points into `chart`, so it must not be kept longer than the chart it was made
    // from.
    return render::TonightOnPaper{chart.tonight ? &*chart.tonight : nullptr, chart.tonightTitle};
}

QString documentName(const ExportedChart& chart)
{
    return QString::fromStdString(render::pageTitle(chart.choice, chart.inputs, tonightOnPaper(chart)));
}

void reportFailure(QWidget& parent, const QString& message)
{
    QMessageBox::warning(&parent, QStringLiteral("書き出せませんでした"), message);
}

void printChart(QWidget& parent, const ExportedChart& chart)
{
    if (printWithDialog(parent, chartPrintJob(chart)) == PrintOutcome::NotSent)
        reportFailure(parent, QStringLiteral("プリンタに送れませんでした"));
}

void saveChart(QWidget& parent, const ExportedChart& chart)
{
    const QString pdfFilter = QStringLiteral("PDF (*.pdf)");
    const QString svgFilter = QStringLiteral("SVG (*.svg)");
    const QString pngFilter = QStringLiteral("PNG 300dpi (*.png)");
    // Preselects PDF in the dialog and afterwards holds the filter the user chose.
    QString selectedFilter = pdfFilter;
    QString path = QFileDialog::getSaveFileName(
        &parent, QStringLiteral("画像として保存"), suggestedExportFileName(chart),
        QStringList{pdfFilter, svgFilter, pngFilter}.join(QStringLiteral(";;")), &selectedFilter,
        // A desktop's own dialog would not follow night vision's red.
        nightLookOf(parent).on ? QFileDialog::DontUseNativeDialog : QFileDialog::Options());
    // An empty path means the dialog was cancelled, which is not reported as a failure.
    if (path.isEmpty())
        return;
    // A format recognised from the path wins over the filter. Otherwise the filter supplies the
    // ending: "orion" under the SVG filter becomes "orion.svg".
    if (!render::exportFormatOf(path))
        path += selectedFilter == svgFilter   ? QStringLiteral(".svg")
                : selectedFilter == pngFilter ? QStringLiteral(".png")
                                              : QStringLiteral(".pdf");
    const render::ExportOutcome outcome =
        render::exportChart(path, chart.choice, chart.inputs, tonightOnPaper(chart));
    if (!outcome.written)
        reportFailure(parent, outcome.error);
}

}  // namespace

PrintJob chartPrintJob(const ExportedChart& chart)
{
    return PrintJob{QStringLiteral("星図を印刷"),
                    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)),
                    documentName(chart), [chart](QPagedPaintDevice& printer) {
                        return render::paintChartOnPages(printer, chart.choice, chart.inputs,
                                                         tonightOnPaper(chart));
                    }};
}

QString suggestedExportFileName(const ExportedChart& chart)
{
    // The ending agrees with the PDF filter that `saveChart` preselects.
    return QString::fromStdString(charts::chartTitle(chart.choice, chart.inputs.constellationNameTbl)) +
           QStringLiteral(".pdf");
}

ChartExportActions installChartExportActions(
    QWidget& widget, std::function<ExportedChart()> shownChart,
    std::function<void(QMenu& menu, const QPoint& widgetPos)> entriesAt)
{
    ChartExportActions actions;
    actions.print = new QAction(QStringLiteral("印刷…"), &widget);
    actions.print->setShortcut(QKeySequence::Print);
    actions.save = new QAction(QStringLiteral("画像として保存…"), &widget);
    actions.save->setShortcut(QKeySequence::Save);
    for (QAction* action : {actions.print, actions.save}) {
        // With window context the shortcuts work wherever the focus is in the window, but an
        // action must also be added to a widget before its shortcut can fire.
        action->setShortcutContext(Qt::WindowShortcut);
        widget.addAction(action);
    }
    QObject::connect(actions.print, &QAction::triggered, &widget,
                     [&widget, shownChart] { printChart(widget, shownChart()); });
    QObject::connect(actions.save, &QAction::triggered, &widget,
                     [&widget, shownChart] { saveChart(widget, shownChart()); });

    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    // Using the widget as context ends the connection when it is destroyed, so the captured
    // reference does not outlive it.
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &widget,
                     [&widget, actions, entriesAt](const QPoint& pos) {
                         if (markerUnder(widget, pos))
                             return;
                         QMenu menu(&widget);
                         // The callback may be empty. Its entries go above the standard ones, and
                         // the separator appears just when it added something.
                         if (entriesAt) {
                             entriesAt(menu, pos);
                             if (!menu.isEmpty())
                                 menu.addSeparator();
                         }
                         menu.addAction(actions.print);
                         menu.addAction(actions.save);
                         // `exec` blocks until the menu closes, which is why the menu can live on
                         // the stack. The position arrives in widget coordinates and has to be
                         // mapped to the screen.
                         menu.exec(widget.mapToGlobal(pos));
                     });
    return actions;
}

bool installQtJapaneseTranslations(QCoreApplication& application)
{
    // The application owns the translator, which must stay alive for as long as it is installed.
    auto* translator = new QTranslator(&application);
    // The name is put together from the parts, as in "qtbase_ja_JP", and Qt falls back to less
    // specific names such as "qtbase_ja".
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return application.installTranslator(translator);
}

}  // namespace lumivex::app
