/*
 * Writes observing sheets as PDF files and reads page counts and text back from them.
 * sheetWithRows makes rows that differ just in their time, so a time found in a page's text tells
 * which row was printed there. rowsPerPdfPage asks the renderer for its own page capacity, which
 * lets the paging cases sit exactly on the boundary without a fixed number.
 */
#include "render/observing_sheet.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "render_fixtures.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;
using testing::pdfPageCount;
using testing::pdfText;

// Each row's own time, "10:00", "10:01", …: what marks it in the PDF's text.
QString bestTimeOfRow(int row)
{
    // Row 61 gives "11:01". Row 420 would give "17:00", the rise time that each row carries, so
    // the mark singles out a row just below that number.
    return QStringLiteral("%1:%2").arg(10 + row / 60).arg(row % 60, 2, 10, QLatin1Char('0'));
}

ObservingSheet sheetWithRows(int rowCount)
{
    ObservingSheet sheet;
    sheet.title = QStringLiteral("December night Tokyo");
    sheet.facts = {{QStringLiteral("sunset"), QStringLiteral("16:29")},
                   {QStringLiteral("moonset"), QStringLiteral("22:59")}};
    sheet.chartCaption = QStringLiteral("2026-12-16 18:01");
    // Eight titles, in the same order as the eight cells of each row below.
    sheet.columnTitles = {QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("mag"),
                          QStringLiteral("best"), QStringLiteral("alt"),  QStringLiteral("dir"),
                          QStringLiteral("rise"), QStringLiteral("set")};
    for (int i = 0; i < rowCount; ++i)
        sheet.rows.push_back({QStringLiteral("Row"), QStringLiteral("star"), QStringLiteral("1.0"),
                              bestTimeOfRow(i), QStringLiteral("45"), QStringLiteral("S"),
                              QStringLiteral("17:00"), QStringLiteral("05:00")});
    return sheet;
}

// Nothing is painted here; the writer serves for its page metrics alone. The buffer is declared
// before the writer so that it outlives it.
int rowsPerPdfPage()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The boundary cases hold only if this layout gives the same capacity as the one the sheet is
    // really written with.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return observingSheetRowsPerPage(writer);
}

// The first page holds the facts and the chart; the list follows on as many
// pages as its rows need, every row on one of them.
TEST(ObservingSheet, ListRowsFillPagesAfterTheFirst)
{
    const int perPage = rowsPerPdfPage();
    ASSERT_GT(perPage, 30);  // nine-point lines on A4
    QTemporaryDir folder;
    struct Case {
        int rows;
        int pages;
    };
    // With 50 rows to a page, the cases would be 0 rows on 1 page, 1 on 2, 50 on 2 and 51 on 3:
    // the first page plus the list pages, rounded up. An empty list adds no page.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{perPage, 2}, Case{perPage + 1, 3}}) {
        SCOPED_TRACE(c.rows);
        const QString path = folder.filePath(QStringLiteral("sheet%1.pdf").arg(c.rows));
        const ExportOutcome outcome =
            writeObservingSheetPdf(path, sheetWithRows(c.rows), bundledChartInputs());
        ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
        const std::optional<int> pages = pdfPageCount(path);
        ASSERT_TRUE(pages.has_value());
        EXPECT_EQ(*pages, c.pages);
        if (c.rows > 0) {
            const QString last = pdfText(path, c.pages, c.pages);
            EXPECT_TRUE(last.contains(bestTimeOfRow(c.rows - 1))) << last.toStdString();
            // Row 0 shares the last page just when the list has a single page. With perPage + 1
            // rows, page 3 must show the last row and not the first.
            EXPECT_EQ(last.contains(bestTimeOfRow(0)), c.pages == 2) << last.toStdString();
        }
    }
}

TEST(ObservingSheet, FirstPageCarriesTheFacts)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(writeObservingSheetPdf(path, sheetWithRows(3), bundledChartInputs()).written);
    const QString first = pdfText(path, 1, 1);
    for (const char* text : {"December night Tokyo", "sunset", "16:29", "moonset", "22:59"})
        EXPECT_TRUE(first.contains(QLatin1String(text))) << text;
}

// Digits next to letters are where the Japanese font's shaping used to lose
// the text: the list's names read back as written.
TEST(ObservingSheet, ListNamesReadBackAsWritten)
{
    ObservingSheet sheet = sheetWithRows(0);
    const QStringList names{QStringLiteral("M42"), QStringLiteral("NGC2024"), QStringLiteral("M81"),
                            QStringLiteral("Alcor")};
    for (const QString& name : names)
        sheet.rows.push_back({name, QStringLiteral("star"), QStringLiteral("4.0"), QStringLiteral("21:30"),
                              QStringLiteral("45"), QStringLiteral("S"), QStringLiteral("17:00"),
                              QStringLiteral("05:00")});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("names.pdf"));
    ASSERT_TRUE(writeObservingSheetPdf(path, sheet, bundledChartInputs()).written);
    // The list starts on page 2, and four rows fit there. Splitting into words demands whole
    // names: "M 42" would become two entries and not match "M42".
    const QStringList words = pdfText(path, 2, 2).split(u' ', Qt::SkipEmptyParts);
    for (const QString& name : names)
        EXPECT_TRUE(words.contains(name)) << name.toStdString() << " in " << words.join(u' ').toStdString();
}

}  // namespace
}  // namespace lumivex::render
