/*
 * Paints an observing sheet as A4 pages and can write it out as a PDF. paintObservingSheet scales
 * the painter once from device to page pixels, draws the title, facts and overview on the first
 * page, then cuts the rows into list pages. Text goes through drawLine, which shortens it to its
 * column, so a long entry never wraps or moves the lines below. The row count per page and the
 * rows' positions both rest on kLinePx and must change together.
 */
#include "render/observing_sheet.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "charts/chart_hit_boxes.h"
#include "charts/overview_chart.h"
#include "render/atomic_output.h"
#include "render/chart_fonts.h"
#include "render/chart_page.h"
#include "render/page_layout.h"
#include "render/painter_canvas.h"
#include "render/readable_pdf_text.h"

namespace lumivex::render {
namespace {

// Page pixels (96 to the inch) on A4 portrait.
constexpr double kMarginPx = 40.0;
constexpr int kTitlePointSize = 14;
constexpr int kTextPointSize = 9;
constexpr double kLinePx = 17.0;
constexpr double kGapPx = 12.0;
// The list's columns as shares of the text width: 名前 takes the most.
constexpr std::array<double, 8> kColumnShares{0.30, 0.13, 0.07, 0.09, 0.08, 0.09, 0.12, 0.12};

// Sized in page pixels, so that the painter's scale to the device sizes the
// text with everything else.
QFont textFont(int pointSize, bool bold = false)
{
    constexpr double kPointsPerInch = 72.0;
    QFont font = canvasTextFont(0);
    // A point is 1/72 inch and a page pixel 1/96: 9 points become 12 px, and 14 points 18.67,
    // rounded to 19.
    font.setPixelSize(static_cast<int>(std::lround(pointSize * kPagePxPerInch / kPointsPerInch)));
    font.setBold(bold);
    return font;
}

// One line of text, cut with an ellipsis to its width, centred in the line's
// height; on a PDF page drawn so that its text reads back as written.
void drawLine(QPainter& painter, double xPx, double yPx, double widthPx, const QString& text,
              const QFont& font)
{
    painter.setFont(font);
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(widthPx));
    QTextLayout layout(shown, font, painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Where no line could be laid out, there is nothing to draw.
    if (!line.isValid())
        return;
    drawLaidOutText(painter, layout, QPointF(xPx, yPx + (kLinePx - line.height()) / 2.0));
}

// Walks the columns by their shares, which add up to 1. In a text width of 700 the first column is
// 210 px wide, its text is cut at 206, and the second starts at 210; the 4 px keep neighbours
// apart. A row with fewer cells than columns leaves the rest blank, since value() returns an empty
// string.
void drawRow(QPainter& painter, const QRectF& text, double yPx, const QStringList& cells, const QFont& font)
{
    double xPx = text.left();
    for (std::size_t i = 0; i < kColumnShares.size(); ++i) {
        const double widthPx = text.width() * kColumnShares[i];
        drawLine(painter, xPx, yPx, widthPx - 4.0, cells.value(static_cast<qsizetype>(i)), font);
        xPx += widthPx;
    }
}

QRectF textArea(QSizeF pagePx)
{
    return QRectF(kMarginPx, kMarginPx, pagePx.width() - 2.0 * kMarginPx, pagePx.height() - 2.0 * kMarginPx);
}

// A text area 1000 px high holds 58 whole lines, so 56 rows. The lower bound of 1 also keeps the
// page loop in paintObservingSheet moving forward on a very low page.
int rowsPerPage(QSizeF pagePx)
{
    // The column titles and a rule take the first two lines.
    return std::max(1, static_cast<int>(std::floor(textArea(pagePx).height() / kLinePx)) - 2);
}

void drawFirstPage(QPainter& painter, QSizeF pagePx, const ObservingSheet& sheet,
                   const charts::ChartInputs& inputs)
{
    const QRectF text = textArea(pagePx);
    painter.setPen(Qt::black);
    double yPx = text.top();
    drawLine(painter, text.left(), yPx, text.width(), sheet.title, textFont(kTitlePointSize, true));
    yPx += kLinePx * 1.6;
    // The facts in two columns.
    const qsizetype half = static_cast<qsizetype>((sheet.facts.size() + 1) / 2);
    const double columnPx = text.width() / 2.0;
    for (qsizetype i = 0; i < static_cast<qsizetype>(sheet.facts.size()); ++i) {
        const auto& [label, value] = sheet.facts[static_cast<std::size_t>(i)];
        // The left column takes the odd fact: with five facts, half is 3, so facts 0 to 2 go left
        // and 3 and 4 start again at the top on the right.
        const double xPx = text.left() + (i < half ? 0.0 : columnPx);
        const double rowYPx = yPx + static_cast<double>(i < half ? i : i - half) * kLinePx;
        drawLine(painter, xPx, rowYPx, columnPx * 0.38, label, textFont(kTextPointSize, true));
        drawLine(painter, xPx + columnPx * 0.38, rowYPx, columnPx * 0.6, value, textFont(kTextPointSize));
    }
    // The left column is never the shorter one, so its length decides where the caption goes.
    yPx += static_cast<double>(half) * kLinePx + kGapPx;
    drawLine(painter, text.left(), yPx, text.width(), sheet.chartCaption, textFont(kTextPointSize));
    yPx += kLinePx;

    // The overview with tonight's sky, as large as the rest of the page allows.
    const charts::ChartChoice overview = charts::ChartChoice::overview();
    const QSizeF chartPx = chartCanvasSizePx(overview);
    // The smaller of the two ratios is used so that the chart fits both the width and the height
    // left below the caption.
    const double scale = std::min(text.width() / chartPx.width(), (text.bottom() - yPx) / chartPx.height());
    painter.save();
    // Centred across the text area, with its top right under the caption. The offset is in page
    // pixels because the scale comes after it.
    painter.translate(text.left() + (text.width() - chartPx.width() * scale) / 2.0, yPx);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), chartPx), Qt::IntersectClip);
    PainterCanvas canvas(painter, Palette::Print);
    charts::ChartHitBoxes boxes = charts::ChartHitBoxes::sizedFor(inputs);
    // No label set is passed, unlike in drawChartOn, and no placing pass follows. Without an
    // overlay the chart gets a null pointer.
    charts::drawOverviewChart(canvas, charts::disp_npole, inputs, boxes.overview(), {},
                              sheet.overlay ? &*sheet.overlay : nullptr);
    painter.restore();
}

// The caller must keep firstRow + rowCount within the sheet's rows; they are indexed unchecked.
void drawListPage(QPainter& painter, QSizeF pagePx, const ObservingSheet& sheet, std::size_t firstRow,
                  std::size_t rowCount)
{
    const QRectF text = textArea(pagePx);
    painter.setPen(Qt::black);
    drawRow(painter, text, text.top(), sheet.columnTitles, textFont(kTextPointSize, true));
    painter.drawLine(QPointF(text.left(), text.top() + kLinePx + 2.0),
                     QPointF(text.right(), text.top() + kLinePx + 2.0));
    // Row 0 starts two lines down, below the column titles and the rule, matching the two lines
    // rowsPerPage takes off.
    for (std::size_t i = 0; i < rowCount; ++i)
        drawRow(painter, text, text.top() + static_cast<double>(i + 2) * kLinePx, sheet.rows[firstRow + i],
                textFont(kTextPointSize));
}

// The page gets no margins of its own; textArea leaves them inside the page instead.
void setA4Portrait(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

}  // namespace

int observingSheetRowsPerPage(const QPagedPaintDevice& device)
{
    return rowsPerPage(printablePagePx(device));
}

bool paintObservingSheet(QPagedPaintDevice& device, const ObservingSheet& sheet,
                         const charts::ChartInputs& inputs)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = devicePxPerPagePx(device);
    // Set once for the whole document: the drawing functions restore what they change, so later
    // pages use the same scale.
    painter.scale(scale, scale);
    const QSizeF pagePx = printablePagePx(device);
    drawFirstPage(painter, pagePx, sheet, inputs);
    const auto perPage = static_cast<std::size_t>(rowsPerPage(pagePx));
    // With 130 rows and 56 to a page, the list pages hold 56, 56 and 18. A sheet without rows ends
    // after the first page.
    for (std::size_t first = 0; first < sheet.rows.size(); first += perPage) {
        if (!device.newPage())
            return false;
        drawListPage(painter, pagePx, sheet, first, std::min(perPage, sheet.rows.size() - first));
    }
    return painter.end();
}

ExportOutcome writeObservingSheetPdf(const QString& path, const ObservingSheet& sheet,
                                     const charts::ChartInputs& inputs)
{
    // The callback's false reports a failed painting to writeFileWhole; an empty error string
    // means the file was written.
    const QString error = writeFileWhole(path, [&](QIODevice& out) {
        QPdfWriter writer(&out);
        writer.setTitle(sheet.title);
        writer.setCreator(QStringLiteral("簡易Lumivex"));
        // Must come before the painting begins, so that the first page is laid out as A4 and the
        // sizes are measured from it.
        setA4Portrait(writer);
        return paintObservingSheet(writer, sheet, inputs);
    });
    return ExportOutcome{error.isEmpty(), error};
}

}  // namespace lumivex::render
