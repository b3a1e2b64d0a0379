/*
 * Exports one chart page as PDF, SVG or PNG, and paints one on a paged device. exportChart picks
 * the writer from the file extension and runs it inside writeFileWhole, so a writer that returns
 * false leaves no new file. The formats share drawChartPage, which works in page pixels; each
 * writer only maps those to its own units, by a painter scale for PDF and PNG and by the view box
 * for SVG.
 */
#include "render/chart_export.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

#include "render/atomic_output.h"
#include "render/chart_page.h"
#include "render/export_format.h"
#include "render/page_layout.h"

namespace lumivex::render {
namespace {

constexpr double kMetresPerInch = 0.0254;  // exact, by definition of the inch
constexpr const char* kCreator = "簡易Lumivex";

QString titleOf(charts::ChartChoice choice, const charts::ChartInputs& inputs, const TonightOnPaper& tonight)
{
    return QString::fromStdString(pageTitle(choice, inputs, tonight));
}

bool writePdf(QIODevice& out, charts::ChartChoice choice, const charts::ChartInputs& inputs,
              const TonightOnPaper& tonight)
{
    QPdfWriter writer(&out);
    writer.setTitle(titleOf(choice, inputs, tonight));
    writer.setCreator(QString::fromUtf8(kCreator));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    return paintChartOnPages(writer, choice, inputs, tonight);
}

bool writeSvg(QIODevice& out, charts::ChartChoice choice, const charts::ChartInputs& inputs,
              const TonightOnPaper& tonight)
{
    const QSizeF pagePx = a4LandscapePagePx();
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setTitle(titleOf(choice, inputs, tonight));
    generator.setDescription(QString::fromUtf8(kCreator));
    generator.setResolution(static_cast<int>(kPagePxPerInch));
    // The size takes whole pixels, so it is rounded up to avoid cutting the page's edge, while the
    // view box keeps the exact size.
    generator.setSize(
        QSize(static_cast<int>(std::ceil(pagePx.width())), static_cast<int>(std::ceil(pagePx.height()))));
    generator.setViewBox(QRectF(QPointF(0, 0), pagePx));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    drawChartPage(painter, pagePx, choice, inputs, {}, tonight);
    return painter.end();
}

bool writePng(QIODevice& out, charts::ChartChoice choice, const charts::ChartInputs& inputs,
              const TonightOnPaper& tonight)
{
    const QSizeF pagePx = a4LandscapePagePx();
    // Image dots per page pixel; the image size and the painter must use the same factor for the
    // page to fill the image.
    const double scale = kPngDotsPerInch / kPagePxPerInch;
    QImage page(static_cast<int>(std::lround(pagePx.width() * scale)),
                static_cast<int>(std::lround(pagePx.height() * scale)), QImage::Format_RGB32);
    // QImage stores its resolution per metre: 300 / 0.0254 is about 11811.02, stored as 11811.
    const int dotsPerMetre = static_cast<int>(std::lround(kPngDotsPerInch / kMetresPerInch));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    page.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded.
        QPainter painter(&page);
        painter.scale(scale, scale);
        drawChartPage(painter, pagePx, choice, inputs, {}, tonight);
    }
    // Encoded in memory first: libpng would report a failed write on the
    // console itself, and the reason is the output device's to give.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !page.save(&buffer, "PNG"))
        return false;
    // A short write counts as a failure too.
    return out.write(encoded) == encoded.size();
}

}  // namespace

double devicePxPerPagePx(const QPaintDevice& device)
{
    // The horizontal resolution serves for both axes, so this assumes square device pixels.
    return device.logicalDpiX() / kPagePxPerInch;
}

QSizeF printablePagePx(const QPagedPaintDevice& device)
{
    constexpr double kPointsPerInch = 72.0;  // the PostScript point
    // Points to inches to page pixels: a side of 144 points is 2 inches, so 2 * kPagePxPerInch.
    // The result does not depend on the device's resolution, which devicePxPerPagePx covers.
    return device.pageLayout().paintRect(QPageLayout::Point).size() * (kPagePxPerInch / kPointsPerInch);
}

bool paintChartOnPages(QPagedPaintDevice& device, charts::ChartChoice choice,
                       const charts::ChartInputs& inputs, const TonightOnPaper& tonight)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = devicePxPerPagePx(device);
    painter.scale(scale, scale);
    drawChartPage(painter, printablePagePx(device), choice, inputs, {}, tonight);
    return painter.end();
}

ExportOutcome exportChart(const QString& path, charts::ChartChoice choice, const charts::ChartInputs& inputs,
                          const TonightOnPaper& tonight)
{
    const std::optional<ExportFormat> format = exportFormatOf(path);
    // An unknown extension is refused before any file is created.
    if (!format)
        return ExportOutcome{
            false, QStringLiteral("%1: 拡張子は .pdf、.svg、.png のどれかにしてください").arg(path)};
    const QString error = writeFileWhole(path, [&](QIODevice& out) {
        switch (*format) {
        case ExportFormat::Pdf: return writePdf(out, choice, inputs, tonight);
        case ExportFormat::Svg: return writeSvg(out, choice, inputs, tonight);
        case ExportFormat::Png: return writePng(out, choice, inputs, tonight);
        }
        // Reached only by a format without a case above, which then fails instead of leaving an
        // empty file.
        return false;
    });
    return ExportOutcome{error.isEmpty(), error};
}

}  // namespace lumivex::render
