#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "charts/chart_choice.h"
#include "charts/tonight_overlay.h"
#include "render/chart_by_name.h"
#include "render/chart_export.h"
#include "render/render_fixtures.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;

// A sky made by hand, as tonight's layer gives one: a horizon ring along
// Dec +20, the Moon in Orion and Jupiter in Gemini.
charts::TonightOverlay handMadeSky()
{
    charts::TonightOverlay sky;
    for (int step = 0; step <= 180; ++step)
        sky.horizon.push_back(charts::SkyDirection{step * 2.0, 20.0});
    sky.meridian = {{0.0, 20.0}, {0.0, 70.0}, {180.0, 20.0}};
    sky.zenith = {0.0, 70.0};
    sky.north = {180.0, 20.0};
    sky.east = {90.0, 20.0};
    sky.south = {0.0, 20.0};
    sky.west = {270.0, 20.0};
    sky.sun = {270.0, -23.4};
    sky.bodies.push_back(charts::OverlayBody{charts::BodyKind::Moon, "月", "☽", {84.0, 2.0}, 0.6});
    sky.bodies.push_back(charts::OverlayBody{charts::BodyKind::Planet, "木星", "♃", {110.0, 22.0}, 1.0});
    return sky;
}

int pureRedPixels(const QString& pngPath)
{
    const QImage page = QImage(pngPath).convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                ++count;
    return count;
}

// The title names the chart, then the moment and the place.
TEST(TonightOnPaper, OverviewPdfCarriesTheSkyAndItsTitle)
{
    QTemporaryDir folder;
    const charts::TonightOverlay sky = handMadeSky();
    const std::string suffix = "今夜の空 2026-12-16 21:00 JST UTC+9 札幌";
    const QString with = folder.filePath(QStringLiteral("with.pdf"));
    const QString without = folder.filePath(QStringLiteral("without.pdf"));
    ASSERT_TRUE(
        exportChart(with, charts::ChartChoice::overview(), bundledChartInputs(), TonightOnPaper{&sky, suffix})
            .written);
    ASSERT_TRUE(exportChart(without, charts::ChartChoice::overview(), bundledChartInputs()).written);

    // pdftotext reads some glyphs of the embedded font as look-alikes (月 as
    // the radical ⽉), so the checks keep to the plain parts of the text.
    const QString withText = testing::pdfText(with, 1, 1);
    EXPECT_TRUE(withText.startsWith(QStringLiteral("北天 今夜の空 2026-12-16 21:00 JST UTC+")))
        << withText.left(300).toStdString();
    EXPECT_TRUE(withText.contains(QStringLiteral("札幌"))) << withText.left(300).toStdString();
    EXPECT_TRUE(withText.contains(QStringLiteral("☽"))) << withText.left(300).toStdString();
    const QString withoutText = testing::pdfText(without, 1, 1);
    EXPECT_FALSE(withoutText.contains(QStringLiteral("今夜の空")));
    EXPECT_FALSE(withoutText.contains(QStringLiteral("☽")));
}

// The horizon is drawn in pure red, a colour the plain charts never use.
TEST(TonightOnPaper, PngShowsTheHorizonOnTheOverviewAndTheBodiesOnADetailChart)
{
    QTemporaryDir folder;
    const charts::TonightOverlay sky = handMadeSky();
    const struct {
        const char* name;
        charts::ChartChoice choice;
    } cases[] = {{"overview", charts::ChartChoice::overview()}, {"Orion", *chartForName("Orion").chart}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString with = folder.filePath(QStringLiteral("%1-with.png").arg(QString::fromUtf8(c.name)));
        const QString without =
            folder.filePath(QStringLiteral("%1-without.png").arg(QString::fromUtf8(c.name)));
        ASSERT_TRUE(
            exportChart(with, c.choice, bundledChartInputs(), TonightOnPaper{&sky, "今夜の空"}).written);
        ASSERT_TRUE(exportChart(without, c.choice, bundledChartInputs()).written);
        EXPECT_EQ(pureRedPixels(without), 0);
        // The horizon's line on the overview; the Moon's and Jupiter's red marks and names on Orion's chart.
        EXPECT_GT(pureRedPixels(with), 200);
    }
}

}  // namespace
}  // namespace lumivex::render
