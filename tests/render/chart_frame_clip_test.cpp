/*
 * Exports charts as SVG, PDF and PNG, turns each written file back into pixels and checks that ink
 * lies only within the title, chart, legend and footer rectangles. The fixture writes a file into
 * its temporary folder, rasterOf loads it in a common pixel format, and inkOutside and legendOf
 * measure the result. Frames are in page pixels while images are in raster pixels, so Raster
 * carries the scale that joins them. The format is the test parameter, so one test body runs once
 * per format.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <vector>

#include "charts/canvas_geometry.h"
#include "render/chart_by_name.h"
#include "render/chart_export.h"
#include "render/chart_page.h"
#include "render/page_layout.h"
#include "render/render_fixtures.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;

// Antialiasing and the detail chart's thin frame line reach this far past a frame, page pixels.
constexpr double kEdgeAllowancePx = 1.5;
// Lighter than this counts as paper: rasterisers leave the odd near-white pixel.
constexpr int kPaperLevel = 250;

enum class Format { Svg, Pdf, Png };

const char* extensionOf(Format format)
{
    switch (format) {
    case Format::Svg: return "svg";
    case Format::Pdf: return "pdf";
    case Format::Png: return "png";
    }
    return "";
}

// The exported page as pixels, and how many pixels make a page pixel.
struct Raster {
    QImage image;
    double scale = 1.0;
};

Raster rasterOf(const QString& path, Format format)
{
    // SVG and PDF are drawn at two raster pixels per page pixel; a PNG already has its pixels, so
    // its scale is measured instead.
    constexpr double kScale = 2.0;
    const QSizeF pagePx = a4LandscapePagePx();
    switch (format) {
    case Format::Svg: {
        QImage image((pagePx * kScale).toSize(), QImage::Format_RGB32);
        // A new QImage holds uninitialised memory, so without this fill the areas the SVG leaves
        // unpainted could count as ink.
        image.fill(Qt::white);
        QSvgRenderer renderer(path);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), pagePx * kScale));
        return {image, kScale};
    }
    case Format::Pdf: {
        // poppler's own rasteriser: an outside reference for what a viewer shows.
        const QString stem = path + QStringLiteral(".raster");
        // The resolution is in pixels per inch, so page pixels per inch times two matches the
        // returned scale. With -singlefile, pdftoppm adds no page number, which is why the result
        // is read from the stem plus .png.
        testing::outputOf(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(kPagePxPerInch * kScale),
                           QStringLiteral("-png"), QStringLiteral("-singlefile"), path, stem});
        return {QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32), kScale};
    }
    case Format::Png: {
        QImage image(path);
        // If the page were 1000 page pixels wide, a 3000-pixel image would give a scale of 3.0.
        return {image.convertToFormat(QImage::Format_RGB32), image.width() / pagePx.width()};
    }
    }
    return {};
}

bool isPaper(QRgb pixel)
{
    return qRed(pixel) >= kPaperLevel && qGreen(pixel) >= kPaperLevel && qBlue(pixel) >= kPaperLevel;
}

// Pixels with ink outside every part of the page a chart may draw on.
int inkOutside(const Raster& raster, const std::vector<QRectF>& allowedPagePx)
{
    std::vector<QRectF> allowed;
    for (const QRectF& area : allowedPagePx) {
        // Growing happens before scaling, so the allowance stays 1.5 page pixels: at scale 2, a
        // left edge at 10 moves to 8.5 and then to raster position 17.
        const QRectF grown =
            area.adjusted(-kEdgeAllowancePx, -kEdgeAllowancePx, kEdgeAllowancePx, kEdgeAllowancePx);
        allowed.emplace_back(grown.topLeft() * raster.scale, grown.bottomRight() * raster.scale);
    }
    int ink = 0;
    for (int y = 0; y < raster.image.height(); ++y) {
        for (int x = 0; x < raster.image.width(); ++x) {
            if (isPaper(raster.image.pixel(x, y)))
                continue;
            // Pixel x covers x to x + 1, so its middle decides which side of an edge it belongs
            // to.
            const QPointF centre(x + 0.5, y + 0.5);
            bool inside = false;
            for (const QRectF& area : allowed)
                inside = inside || area.contains(centre);
            ink += inside ? 0 : 1;
        }
    }
    return ink;
}

QImage legendOf(const Raster& raster, const ChartPageFrame& frame)
{
    const QRectF legend(frame.legendPx.topLeft() * raster.scale, frame.legendPx.bottomRight() * raster.scale);
    return raster.image.copy(legend.toAlignedRect());
}

struct ClipCase {
    const char* name;
    Format format;
};

class ChartsStayInTheirFrames : public ::testing::TestWithParam<ClipCase> {
protected:
    // ASSERT macros need a void function, so failures here are only recorded and the run goes on,
    // with a default chart if the name is unknown. The caller still has to reject a null image.
    Raster exported(const char* chartName)
    {
        const std::optional<charts::ChartChoice> chart = chartForName(chartName).chart;
        EXPECT_TRUE(chart.has_value()) << chartName;
        const QString path =
            folder.filePath(QStringLiteral("%1.%2").arg(QString::fromLatin1(chartName).remove(u' '),
                                                        QString::fromLatin1(extensionOf(GetParam().format))));
        const ExportOutcome outcome =
            exportChart(path, chart.value_or(charts::ChartChoice{}), bundledChartInputs());
        EXPECT_TRUE(outcome.written) << outcome.error.toStdString();
        return rasterOf(path, GetParam().format);
    }

    static ChartPageFrame frameOf(charts::ChartChoice choice)
    {
        const QSizeF legendPx =
            choice.isOverview()
                ? QSizeF(charts::kOverviewLegendCanvas.widthPx, charts::kOverviewLegendCanvas.heightPx)
                : QSizeF(charts::kDetailLegendCanvas.widthPx, charts::kDetailLegendCanvas.heightPx);
        return layOutChartPage(a4LandscapePagePx(), chartCanvasSizePx(choice), legendPx);
    }

    QTemporaryDir folder;
};

TEST_P(ChartsStayInTheirFrames, NoInkInTheMarginsAndTheLegendIsTheLegendAlone)
{
    // Orion's neighbours (M35, M45, M77, M41, Sirius), Sagittarius' M107 by the
    // legend, Ursa Major's M101 near the edge: all lie just outside their charts.
    const char* const detailCharts[] = {"Orion", "Sagittarius", "Ursa Major"};
    // Orion's frame serves all three detail charts, so the test relies on them sharing one layout.
    const ChartPageFrame frame = frameOf(*chartForName("Orion").chart);
    std::vector<QImage> legends;
    for (const char* name : detailCharts) {
        const Raster raster = exported(name);
        // A null image has no rows, so inkOutside would return 0 and the margin check would pass
        // for an unreadable file.
        ASSERT_FALSE(raster.image.isNull()) << name;
        EXPECT_EQ(inkOutside(raster, {frame.titlePx, frame.chartPx, frame.legendPx, frame.footerPx}), 0)
            << name;
        legends.push_back(legendOf(raster, frame));
    }
    // Every detail chart has the same legend; nothing of a chart lies on it.
    for (std::size_t i = 1; i < legends.size(); ++i)
        EXPECT_EQ(legends[i], legends[0]) << detailCharts[i];

    const ChartPageFrame overview = frameOf(charts::ChartChoice::overview());
    const Raster north = exported("overview");
    ASSERT_FALSE(north.image.isNull());
    EXPECT_EQ(inkOutside(north, {overview.titlePx, overview.chartPx, overview.legendPx, overview.footerPx}),
              0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ChartsStayInTheirFrames,
                         ::testing::Values(ClipCase{"svg", Format::Svg}, ClipCase{"pdf", Format::Pdf},
                                           ClipCase{"png", Format::Png}),
                         [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::render
