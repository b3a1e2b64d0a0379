/*
 * Builds the observing sheet for a night's list and sends it to a printer or a PDF file.
 * observingSheetOf gathers the texts, table rows and sky overlay into one value;
 * printObservingSheet and saveObservingSheet only read it, so both work from the same content.
 * Failures end in a message box, not in a return value.
 */
#include "app/tonight_sheet.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/print_with_dialog.h"
#include "session/tonight_sky.h"
#include "session/tonight_text.h"
#include "sky/sky_moment.h"

namespace lumivex::app {
namespace {

// The moment the sheet's overview shows.
QDateTime sheetMoment(const session::TonightList& list)
{
    // Only for these three kinds is dark.startUtcJd used; for anything else the moment is 21:00 on
    // the list's evening. Both branches give a time in the list's zone, which the caption prints
    // as local time.
    const bool darkens = list.facts.darkness == sky::Darkness::Astronomical ||
                         list.facts.darkness == sky::Darkness::Nautical ||
                         list.facts.darkness == sky::Darkness::Civil;
    if (darkens)
        return sky::utcDateTimeOfJd(list.facts.dark.startUtcJd).toTimeZone(list.zone);
    return QDateTime(list.evening, QTime(21, 0), list.zone);
}

}  // namespace

render::ObservingSheet observingSheetOf(const session::TonightList& list,
                                        const session::TonightFilter& filter,
                                        const std::vector<std::size_t>& rows)
{
    render::ObservingSheet sheet;
    sheet.title = QStringLiteral("今夜の見どころ　") + session::nightTitle(list);
    sheet.facts = session::nightFactLines(list);
    const QDateTime moment = sheetMoment(list);
    // A TonightSky local to this call is set to the moment to get the overlay, so no other sky is
    // changed.
    session::TonightSky tonight(list.place);
    tonight.setOn(true);
    tonight.setLocalDateTime(moment);
    sheet.overlay = tonight.overlay();
    sheet.chartCaption =
        QStringLiteral("%1 の空（全天図）").arg(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    sheet.columnTitles = session::tonightColumnTitles();
    // rows holds positions in list.rows, so it must come from this same list; its order becomes
    // the sheet's.
    for (const std::size_t row : rows)
        sheet.rows.push_back(session::tonightRowCells(list, list.rows[row], filter));
    return sheet;
}

void printObservingSheet(QWidget& parent, const render::ObservingSheet& sheet,
                         const charts::ChartInputs& inputs)
{
    // The painting lambda holds sheet and inputs by reference, so the job is good only within this
    // call.
    const PrintJob job{
        QStringLiteral("観察シートを印刷"),
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)), sheet.title,
        [&](QPagedPaintDevice& printer) { return render::paintObservingSheet(printer, sheet, inputs); }};
    if (printWithDialog(parent, job) == PrintOutcome::NotSent)
        QMessageBox::warning(&parent, QStringLiteral("印刷できませんでした"),
                             QStringLiteral("プリンタに送れませんでした"));
}

void saveObservingSheet(QWidget& parent, const render::ObservingSheet& sheet,
                        const charts::ChartInputs& inputs, const QString& suggestedName)
{
    QString path = QFileDialog::getSaveFileName(&parent, QStringLiteral("観察シートを PDF に保存"),
                                                suggestedName, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // "night" becomes "night.pdf"; "night.PDF" stays as typed.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    const render::ExportOutcome outcome = render::writeObservingSheetPdf(path, sheet, inputs);
    if (!outcome.written)
        QMessageBox::warning(&parent, QStringLiteral("書き出せませんでした"), outcome.error);
}

}  // namespace lumivex::app
