/*
 * Paints the atlas with one painter and can write it as a PDF. paintAtlas draws the overview, then
 * one page for each table row from row 1 on, then the index, and returns false as soon as the
 * device refuses a page. writeAtlas takes only a PDF path, sets the page layout and runs
 * paintAtlas inside writeFileWhole, which turns a false into an error and drops the unfinished
 * file. The printed page numbers are computed from the row, so the pages must be drawn in table
 * order to match them.
 */
#include "render/atlas.h"

#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "render/atlas_index.h"
#include "render/atomic_output.h"
#include "render/chart_page.h"
#include "render/export_format.h"
#include "render/page_layout.h"
#include "render/painter_canvas.h"

namespace lumivex::render {
namespace {

constexpr int kIndexTitlePointSize = 18;
constexpr int kIndexEntryPointSize = 10;
constexpr int kFooterPointSize = 9;
constexpr int kIndexColumns = 3;
constexpr double kIndexTitleBandPx = 48.0;
constexpr double kPageNumberGapPx = 20.0;  // between a column's page numbers and the next column

std::string pageNumberText(int page, int pageCount)
{
    return std::to_string(page) + " / " + std::to_string(pageCount);
}

void drawIndexPage(QPainter& painter, QSizeF pagePx, const charts::ChartInputs& inputs, int page,
                   int pageCount)
{
    const double margin = pagePxFromMm(kPageMarginMm);
    const QRectF content(margin, margin, pagePx.width() - 2 * margin, pagePx.height() - 2 * margin);
    PainterCanvas canvas(painter, Palette::Print);
    canvas.addText(content.left(), content.top() + kIndexTitleBandPx / 2, "索引（星座名の五十音順）",
                   charts::Colour::Black, kIndexTitlePointSize, charts::TextAnchor::West);

    const std::vector<AtlasIndexEntry> entries = atlasIndex(inputs.constellationNameTbl);
    const int rowsPerColumn = static_cast<int>((entries.size() + kIndexColumns - 1) / kIndexColumns);
    const double columnWidth = content.width() / kIndexColumns;
    const double top = content.top() + kIndexTitleBandPx;
    // The 30 px left out at the bottom make room for the footer. With no entries the max avoids a
    // division by zero, and the loop that divides by rowsPerColumn does not run.
    const double rowHeight = (content.bottom() - 30.0 - top) / std::max(rowsPerColumn, 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int column = static_cast<int>(i) / rowsPerColumn;
        const int line = static_cast<int>(i) % rowsPerColumn;
        const double x = content.left() + column * columnWidth;
        const double y = top + (line + 0.5) * rowHeight;
        canvas.addText(x, y, entries[i].japaneseTitle + "  " + entries[i].latinName, charts::Colour::Black,
                       kIndexEntryPointSize, charts::TextAnchor::West);
        const std::string number = std::to_string(entries[i].page);
        const QSizeF numberPx = canvas.textSizePx(number, kIndexEntryPointSize);
        // Subtracting the measured width lines the numbers up on their right edge, whatever their
        // digit count.
        canvas.addText(x + columnWidth - kPageNumberGapPx - numberPx.width(), y, number,
                       charts::Colour::Black, kIndexEntryPointSize, charts::TextAnchor::West);
    }
    canvas.addText(content.center().x(), content.bottom() - 11.0, pageNumberText(page, pageCount),
                   charts::Colour::Black, kFooterPointSize, charts::TextAnchor::Center);
}

}  // namespace

bool paintAtlas(QPagedPaintDevice& device, const charts::ChartInputs& inputs,
                charts::DetailProjection projection)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Set once for all pages, since newPage keeps the painter's transform.
    const double scale = devicePxPerPagePx(device);
    painter.scale(scale, scale);
    const QSizeF pagePx = printablePagePx(device);
    const std::span<const data::ConstellationRow> constellations = inputs.constellationNameTbl;
    const int pageCount = atlasPageCount(constellations);

    drawChartPage(
        painter, pagePx, charts::ChartChoice::overview(), inputs,
        ChartPageTexts{"簡易Lumivex 星図帳（全 " + std::to_string(pageCount) + " ページ、索引は最終ページ）",
                       pageNumberText(kAtlasCoverPage, pageCount)});
    // Row 0 is the table's empty row, so row 1 goes on page 2. Asking for the page before drawing
    // leaves no blank page at the end.
    for (std::size_t row = 1; row < constellations.size(); ++row) {
        if (!device.newPage())
            return false;
        const int page = atlasPageOfRow(static_cast<int>(row));
        drawChartPage(painter, pagePx, charts::ChartChoice{static_cast<int>(row), projection}, inputs,
                      ChartPageTexts{{}, pageNumberText(page, pageCount)});
    }
    if (!device.newPage())
        return false;
    drawIndexPage(painter, pagePx, inputs, pageCount, pageCount);
    // end() can fail as well, and its result decides whether the file is kept.
    return painter.end();
}

ExportOutcome writeAtlas(const QString& pdfPath, const charts::ChartInputs& inputs,
                         charts::DetailProjection projection)
{
    // Checked before writeFileWhole, so a wrong extension touches nothing on disk.
    if (exportFormatOf(pdfPath) != ExportFormat::Pdf)
        return ExportOutcome{false,
                             QStringLiteral("%1: 星図帳は PDF（.pdf）にだけ書き出せます").arg(pdfPath)};
    const QString error = writeFileWhole(pdfPath, [&](QIODevice& out) {
        QPdfWriter writer(&out);
        writer.setTitle(QStringLiteral("簡易Lumivex 星図帳"));
        writer.setCreator(QStringLiteral("簡易Lumivex"));
        // Must precede paintAtlas, which takes its page size from this layout; zero margins make
        // the whole sheet printable.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        return paintAtlas(writer, inputs, projection);
    });
    return ExportOutcome{error.isEmpty(), error};
}

}  // namespace lumivex::render
