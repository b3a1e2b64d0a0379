/*
 * Checks the print and save actions from their installation on a widget to a finished PDF page.
 * The actions get their chart from a callback, which must not run before the user asks for
 * something. Menus and dialogs run event loops of their own, so the helpers queue a zero timer
 * first and then open them; the timer reads what is showing and closes it. The printing tests use
 * the same PrintJob in three ways: through the real dialog, with the print module absent, and
 * straight into Qt's PDF printer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "app/chart_export_actions.h"
#include "app/print_with_dialog.h"
#include "app/scene_canvas.h"
#include "data/sky_tables.h"
#include "render/chart_by_name.h"
#include "render/chart_export.h"
#include "support/bundled_chart_model.h"

namespace lumivex::app {
namespace {

// Only the constellation names are filled in and the other inputs stay empty; the tests that use
// this chart look at titles, menus and messages, not at the drawing.
ExportedChart shownOrion()
{
    const auto table = data::constellationNameTable();
    return ExportedChart{*render::chartForName("Orion").chart,
                         charts::ChartInputs{table, {}, {}, {}, {}, {}}};
}

TEST(ChartExportActions, AreOnTheWidgetWithTheirShortcutsAndJapaneseNames)
{
    QWidget window;
    int asked = 0;
    const ChartExportActions actions = installChartExportActions(window, [&] {
        ++asked;
        return shownOrion();
    });
    ASSERT_NE(actions.print, nullptr);
    ASSERT_NE(actions.save, nullptr);
    EXPECT_EQ(actions.print->text(), QStringLiteral("印刷…"));
    EXPECT_EQ(actions.save->text(), QStringLiteral("画像として保存…"));
    EXPECT_EQ(actions.print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(actions.save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(window.actions().contains(actions.print));
    EXPECT_TRUE(window.actions().contains(actions.save));
    // With this policy Qt sends a signal for a right press instead of calling the widget's own
    // context-menu handler, so a menu can be added without subclassing the window.
    EXPECT_EQ(window.contextMenuPolicy(), Qt::CustomContextMenu);
    // Nothing is asked of the window until the user prints or saves.
    EXPECT_EQ(asked, 0);
}

TEST(ChartExportActions, ProposeTheChartsTitleAsFileName)
{
    const auto table = data::constellationNameTable();
    // The name is the chart's title plus .pdf, in the form Japanese name, space, Latin name; the
    // overview chart below has the Japanese title alone.
    EXPECT_EQ(suggestedExportFileName(shownOrion()), QStringLiteral("オリオン座 Orion.pdf"));
    EXPECT_EQ(suggestedExportFileName(ExportedChart{charts::ChartChoice::overview(),
                                                    charts::ChartInputs{table, {}, {}, {}, {}, {}}}),
              QStringLiteral("北天.pdf"));
}

// A window holding a chart canvas with one marker, the actions installed on
// the window. A right press is delivered as the platform delivers it: a
// context-menu event to the canvas's viewport, passed up from there.
class ChartContextMenu : public ::testing::Test {
protected:
    ChartContextMenu()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(canvas);
        canvas->addMarker(charts::Box{40, 40, 60, 60}, charts::Colour::Yellow,
                          [](const charts::CanvasPress&) {});
        installChartExportActions(window, [] { return shownOrion(); });
        window.show();
    }

    // The entries of the menu a right press at the canvas point opens; none
    // when no menu opens. The menu is closed as soon as it shows.
    QStringList menuAfterRightPressAt(int x, int y)
    {
        QStringList entries;
        // Queued before the event is sent: if the menu blocks in its own loop, the timer fires
        // inside that loop and closes it. When no menu opens, the active popup is null and entries
        // stays empty.
        QTimer::singleShot(0, [&entries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    entries << action->text();
                menu->close();
            }
        });
        // The event wants viewport coordinates, while callers give scene coordinates, the same
        // ones in which the marker's box is set.
        const QPoint at = canvas->mapFromScene(QPointF(x, y));
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas->viewport()->mapToGlobal(at));
        QApplication::sendEvent(canvas->viewport(), &event);
        // Runs the timer if no menu loop has done so yet. It has to happen before the return,
        // because the timer writes to the local entries.
        QApplication::processEvents();
        return entries;
    }

    QWidget window;
    // A plain pointer is enough: adding the canvas to the layout makes it a child of window, which
    // deletes it.
    SceneCanvas* canvas = new SceneCanvas(200, 100);
};

TEST_F(ChartContextMenu, OnEmptySkyOffersPrintAndSave)
{
    // The point (150, 20) lies outside the marker's box, which spans 40 to 60 both ways; the next
    // test presses at its centre, (50, 50).
    EXPECT_EQ(menuAfterRightPressAt(150, 20),
              (QStringList{QStringLiteral("印刷…"), QStringLiteral("画像として保存…")}));
}

TEST_F(ChartContextMenu, OnAMarkerLeavesThePressToTheMarker)
{
    EXPECT_TRUE(menuAfterRightPressAt(50, 50).isEmpty());
}

// What a modal dialog opened by `open` shows, read and then closed by `close`.
template <typename Dialog, typename Open>
auto withModalDialog(Open open, std::function<void(Dialog&)> readAndClose)
{
    bool seen = false;
    // The timer comes first because open() does not return while the dialog is up. readAndClose
    // must really close the dialog, or open() keeps waiting.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            seen = true;
            readAndClose(*dialog);
        }
    });
    const auto result = open();
    // Guards against a test that passes without its dialog: if none of this type was active, the
    // callback and all its reading were left out.
    EXPECT_TRUE(seen) << "no modal dialog of the expected kind opened";
    return result;
}

TEST(ChartPrinting, TheDialogFromThePrintModuleStartsFromTheChartsPaperAndName)
{
    const ExportedChart chart{*render::chartForName("Orion").chart, testing::bundledChartModel().inputs()};
    QWidget parent;
    bool painted = false;
    PrintJob job = chartPrintJob(chart);
    // Replaces the real painting with a flag, so the test can tell whether printing was started at
    // all.
    job.paintPages = [&painted](QPagedPaintDevice&) { return painted = true; };
    QString title, documentName;
    QPageLayout layout;
    const PrintOutcome outcome = withModalDialog<QPrintDialog>(
        [&] { return printWithDialog(parent, job, QStringLiteral(LUMIVEX_PRINT_MODULE_PATH)); },
        [&](QPrintDialog& dialog) {
            // Everything is copied out here, while the dialog and its printer are certain to
            // exist; the checks run after it has closed.
            title = dialog.windowTitle();
            documentName = dialog.printer()->docName();
            layout = dialog.printer()->pageLayout();
            dialog.reject();
        });
    EXPECT_EQ(outcome, PrintOutcome::Cancelled);
    EXPECT_FALSE(painted) << "a cancelled dialog prints nothing";
    EXPECT_EQ(title, QStringLiteral("星図を印刷"));
    EXPECT_TRUE(documentName.startsWith(QStringLiteral("オリオン座 Orion"))) << documentName.toStdString();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
}

TEST(ChartPrinting, AMissingPrintModuleIsReportedInJapanese)
{
    QWidget parent;
    QTemporaryDir folder;
    QString message;
    // The temporary folder is new and empty, so none.so cannot be loaded, and a message box takes
    // the place of the print dialog.
    const PrintOutcome outcome = withModalDialog<QMessageBox>(
        [&] { return printWithDialog(parent, chartPrintJob(shownOrion()), folder.filePath("none.so")); },
        [&](QMessageBox& box) {
            // Joins title and text with a bar so that one comparison covers both. Only the
            // beginning is compared, which leaves room for details after it.
            message = box.windowTitle() + QLatin1Char('|') + box.text();
            box.accept();
        });
    EXPECT_EQ(outcome, PrintOutcome::Unavailable);
    EXPECT_TRUE(message.startsWith(QStringLiteral("印刷できませんでした|印刷の機能を読み込めませんでした")))
        << message.toStdString();
}

TEST(ChartPrinting, PrintsOnePageWithTheTitleThroughAPrinter)
{
    // The print dialog's "print to file" as the printer: Qt's PDF output.
    const ExportedChart chart{*render::chartForName("Orion").chart, testing::bundledChartModel().inputs()};
    const PrintJob job = chartPrintJob(chart);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    // A4 on its side is 297 mm by 210 mm; 297 / 25.4 * 72 is about 841.9 and 210 / 25.4 * 72 about
    // 595.3, hence the 842 x 595 points looked for below.
    printer.setPageLayout(job.pageLayout);
    printer.setDocName(job.documentName);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(job.paintPages(printer));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    // Also false when pdfinfo cannot be started, so this test needs the pdfinfo and pdftotext
    // programs on the path.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << infoText.toStdString();
    // ISO 216 A4 landscape: 297 x 210 mm, 842 x 595 PostScript points as pdfinfo rounds them.
    EXPECT_TRUE(infoText.contains(QStringLiteral("842 x 595 pts"))) << infoText.toStdString();
    QProcess text;
    // The dash sends the text to standard output. There simplified() turns line breaks and runs of
    // spaces into single spaces, so the page's layout cannot split the title.
    text.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput())
                    .simplified()
                    .contains(QStringLiteral("オリオン座 Orion")));
}

TEST(QtJapaneseTranslations, AreFoundInQtsFolder)
{
    // qt6-translations-l10n installs qtbase_ja.qm; the print dialog reads it.
    EXPECT_TRUE(installQtJapaneseTranslations(*QCoreApplication::instance()));
    // Depends on the call above having installed the translator; without one, translate returns
    // the source text "Print".
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("印刷"));
}

}  // namespace
}  // namespace lumivex::app
