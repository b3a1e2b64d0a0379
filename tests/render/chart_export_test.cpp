#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "charts/chart_choice.h"
#include "render/chart_by_name.h"
#include "render/chart_export.h"
#include "render/render_fixtures.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;

charts::ChartChoice orion()
{
    return *chartForName("Orion").chart;
}

class ChartExport : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(ChartExport, PdfIsOnePageWithTheJapaneseTitleAsTextInAnEmbeddedFont)
{
    const QString path = pathOf(QStringLiteral("orion.pdf"));
    const ExportOutcome outcome = exportChart(path, orion(), bundledChartInputs());
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    EXPECT_EQ(testing::pdfPageCount(path), 1);
    const QString text = testing::pdfText(path, 1, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("オリオン座 Orion"))) << text.left(200).toStdString();
    // Bright stars of Orion are named on the chart.
    EXPECT_TRUE(text.contains(QStringLiteral("ベテルギウス")));
    const std::optional<QString> fonts = testing::outputOf(QStringLiteral("pdffonts"), {path});
    ASSERT_TRUE(fonts.has_value());
    const QStringList cjkFonts = fonts->split(u'\n').filter(QStringLiteral("NotoSansCJKjp"));
    ASSERT_FALSE(cjkFonts.isEmpty()) << fonts->toStdString();
    // pdffonts' "emb" column says yes for an embedded font.
    EXPECT_TRUE(cjkFonts.front().contains(QStringLiteral(" yes "))) << cjkFonts.front().toStdString();
    EXPECT_EQ(testing::entriesOf(folder.path()), QStringList{QStringLiteral("orion.pdf")});
}

// The title says how the chart is drawn (pdftotext reads 赤 as a radical,
// so only the end of the plain title is compared); Polaris is on こぐま座's
// own page only in true shape.
TEST_F(ChartExport, TheTitleNamesTheProjection)
{
    for (const charts::DetailProjection projection :
         {charts::DetailProjection::TrueShape, charts::DetailProjection::Plain}) {
        charts::ChartChoice ursaMinor = *chartForName("UMi").chart;
        ursaMinor.projection = projection;
        const QString path = pathOf(QStringLiteral("umi.pdf"));
        ASSERT_TRUE(exportChart(path, ursaMinor, bundledChartInputs()).written);
        const QString text = testing::pdfText(path, 1, 1);
        const bool trueShape = projection == charts::DetailProjection::TrueShape;
        EXPECT_EQ(text.contains(QStringLiteral("正しい形（平射図法）")), trueShape)
            << text.left(200).toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("等間隔に")), !trueShape);
        EXPECT_EQ(text.contains(QStringLiteral("ポラリス")), trueShape);
    }
}

// Every kind of label on Orion's chart reads back from the PDF as a word
// of its own, as written. Shaped with the Japanese font, digits after
// letters were glyphs with no character behind them: "M42" read as "M".
struct ReadableLabel {
    const char* name;
    const char* text;
};

constexpr ReadableLabel kOrionLabels[] = {
    {"Messier", "M42"},
    {"MessierNextToIt", "M43"},
    {"Ngc", "NGC2024"},
    {"RightAscensionGrid", "5h40m"},
    {"DeclinationGrid", "-12゜"},
    {"StarName", "ベテルギウス"},
    {"Constellation", "オリオン座(Ori)"},
    {"Neighbour", "いっかくじゅう座(Mon)"},
    {"Legend", "-1等星"},
};

TEST_F(ChartExport, EveryKindOfLabelReadsBackFromThePdf)
{
    const QString path = pathOf(QStringLiteral("orion.pdf"));
    ASSERT_TRUE(exportChart(path, orion(), bundledChartInputs()).written);
    const QStringList words = testing::pdfText(path, 1, 1).split(u' ');
    for (const ReadableLabel& label : kOrionLabels) {
        SCOPED_TRACE(label.name);
        EXPECT_TRUE(words.contains(QString::fromUtf8(label.text))) << words.join(u' ').toStdString();
    }
}

// The SVG writer keeps each text's characters whatever glyphs draw them: an
// independent list of what the chart says. Every piece of it with Latin
// letters or digits is on the PDF too (pdftotext reads some kanji of the
// embedded font as look-alikes, so the others are left to the table above).
TEST_F(ChartExport, ThePdfSaysEveryLatinTextTheSvgSays)
{
    const QString pdf = pathOf(QStringLiteral("orion.pdf"));
    const QString svg = pathOf(QStringLiteral("orion.svg"));
    ASSERT_TRUE(exportChart(pdf, orion(), bundledChartInputs()).written);
    ASSERT_TRUE(exportChart(svg, orion(), bundledChartInputs()).written);
    const QString pdfText = testing::pdfText(pdf, 1, 1);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int texts = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"text")
            continue;
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        if (!text.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]"))))
            continue;
        ++texts;
        EXPECT_TRUE(pdfText.contains(text)) << text.toStdString();
    }
    EXPECT_GT(texts, 25);
}

TEST_F(ChartExport, PdfPageIsA4Landscape)
{
    const QString path = pathOf(QStringLiteral("north.PDF"));
    ASSERT_TRUE(exportChart(path, charts::ChartChoice::overview(), bundledChartInputs()).written);
    const std::optional<QString> info = testing::outputOf(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.has_value());
    // ISO 216 A4 is 210 x 297 mm, 595.28 x 841.89 PostScript points; pdfinfo rounds.
    EXPECT_TRUE(info->contains(QStringLiteral("842 x 595 pts"))) << info->toStdString();
}

TEST_F(ChartExport, SvgParsesAndHoldsTheTitleAsText)
{
    const QString path = pathOf(QStringLiteral("north.svg"));
    ASSERT_TRUE(exportChart(path, charts::ChartChoice::overview(), bundledChartInputs()).written);
    QSvgRenderer renderer(path);
    EXPECT_TRUE(renderer.isValid());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    int lines = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (xml.name() == u"polyline" || xml.name() == u"path" || xml.name() == u"line")
            ++lines;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("北天")));
    // Constellation names are text too, not outlines.
    EXPECT_TRUE(texts.contains(QStringLiteral("オリオン")));
    EXPECT_GT(lines, 100);
}

TEST_F(ChartExport, PngIsTheA4PageAt300Dpi)
{
    const QString path = pathOf(QStringLiteral("orion.png"));
    ASSERT_TRUE(exportChart(path, orion(), bundledChartInputs()).written);
    QImage page(path);
    ASSERT_FALSE(page.isNull());
    // 297 mm and 210 mm at 300 dots per 25.4 mm: 3507.9 and 2480.3 dots.
    EXPECT_EQ(page.size(), QSize(3508, 2480));
    EXPECT_NEAR(page.dotsPerMeterX() * 0.0254, 300.0, 0.5);
    // White paper at the corners, and the green deep-sky markers in colour.
    EXPECT_EQ(page.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(page.pixel(page.width() - 5, page.height() - 5) & 0xFFFFFF, 0xFFFFFFu);
    int green = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            green += (page.pixel(x, y) & 0xFFFFFF) == 0x00FF00u;
    EXPECT_GT(green, 20);
}

struct BadPathCase {
    const char* name;
    const char* relativePath;  // inside the test's folder
};

class UnwritablePaths : public ChartExport, public ::testing::WithParamInterface<BadPathCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.pdf")));
        QFile plain(pathOf(QStringLiteral("plain")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
};

TEST_P(UnwritablePaths, FailWithAJapaneseReasonAndLeaveNothingBehind)
{
    const QStringList before = testing::entriesOf(folder.path());
    const QString path = pathOf(QString::fromUtf8(GetParam().relativePath));
    const ExportOutcome outcome = exportChart(path, charts::ChartChoice::overview(), bundledChartInputs());
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.error.contains(path)) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("書き込めません"))) << outcome.error.toStdString();
    EXPECT_EQ(testing::entriesOf(folder.path()), before);
    EXPECT_TRUE(testing::entriesOf(pathOf(QStringLiteral("taken.pdf"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, UnwritablePaths,
                         ::testing::Values(BadPathCase{"MissingFolderPdf", "missing/chart.pdf"},
                                           BadPathCase{"MissingFolderSvg", "missing/chart.svg"},
                                           BadPathCase{"MissingFolderPng", "missing/chart.png"},
                                           BadPathCase{"FolderInTheWay", "taken.pdf"},
                                           BadPathCase{"FileAsFolder", "plain/chart.png"}),
                         lumivex::testing::CaseName{});

TEST_F(ChartExport, AnUnknownExtensionWritesNothing)
{
    const ExportOutcome outcome = exportChart(pathOf(QStringLiteral("chart.jpg")),
                                              charts::ChartChoice::overview(), bundledChartInputs());
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.error.contains(QStringLiteral(".pdf")));
    EXPECT_TRUE(testing::entriesOf(folder.path()).isEmpty());
}

TEST_F(ChartExport, AnExistingFileIsReplacedWhole)
{
    const QString path = pathOf(QStringLiteral("chart.svg"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents that are not an SVG");
    }
    ASSERT_TRUE(exportChart(path, orion(), bundledChartInputs()).written);
    EXPECT_TRUE(QSvgRenderer(path).isValid());
    EXPECT_EQ(testing::entriesOf(folder.path()), QStringList{QStringLiteral("chart.svg")});
}

}  // namespace
}  // namespace lumivex::render
