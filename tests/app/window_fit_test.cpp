// The window at other sizes than the designed one, through the real view:
// the charts scale, every constellation marker still answers where it is
// drawn, markers pressed beside or between answer as the user means, and
// the size and place are there again at the next start.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <numbers>

#include "app/search_box.h"
#include "app/tool_row.h"
#include "app/window_in_folder.h"
#include "data/remembered_state.h"
#include "support/bad_pictures.h"
#include "support/qt_printers.h"

namespace lumivex::app {
namespace {

// The overview's design: north pole at (360, 360), 34/15 px per degree away
// from it, RA 0h straight below the pole and growing clockwise; a
// constellation's 7-px marker has its top-left corner at the label point.
QPointF overviewPoint(double raDeg, double decDeg)
{
    const double radiusPx = (90.0 - decDeg) * 34.0 / 15.0;
    const double angle = (raDeg + 90.0) * std::numbers::pi / 180.0;
    return QPointF(360.0 + radiusPx * std::cos(angle), 360.0 + radiusPx * std::sin(angle));
}
constexpr double kConstellationMarkerPx = 7.0;
constexpr double kFeaturedMarkerPx = 4.0;

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The window's remembered-state file as someone other than the program wrote it.
void craftRememberedState(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class FittedWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile(QStringLiteral("Hip.csv"), testing::kSmallCatalogue);
        QDir(folder.path()).mkdir(QStringLiteral("MessierImage"));
        const QByteArray picture = testing::jpegBytes(20, 20);
        for (const data::DeepSkyRecord& record : data::messierTable())
            if (!record[data::DeepSkyRecord::PictureFile].empty())
                writeFile(QStringLiteral("MessierImage/") + text(record[data::DeepSkyRecord::PictureFile]),
                          picture);
    }

    void resizeTo(QSize size)
    {
        window->resize(size);
        QApplication::processEvents();
        window->layout()->activate();
        QApplication::processEvents();
    }

    SceneCanvas* overview() const { return named<SceneCanvas>("canvas"); }
    QString panelText() const { return named<PanelTextView>("textM")->toPlainText(); }

    // A press through the view at a canvas point of the overview, whatever its scale.
    void pressOverview(QPointF canvasPoint)
    {
        QTest::mouseClick(overview()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          overview()->mapFromScene(canvasPoint));
    }

    // The choice between markers open on the overview, if any.
    QMenu* openChoice() const
    {
        QMenu* menu = overview()->markerChoice();
        return menu && menu->isVisible() ? menu : nullptr;
    }
};

struct SizeCase {
    const char* name;
    QSize window;
    QSize chart;  // the overview's canvas at that size, worked out by hand
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c)
{
    return out << c.name;
}

class EveryConstellationAtSize : public FittedWindow, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(EveryConstellationAtSize, AnswersAPressAtItsMarkerCentre)
{
    const SizeCase& c = GetParam();
    openWindow();
    resizeTo(c.window);
    ASSERT_EQ(window->size(), c.window);
    EXPECT_EQ(overview()->size(), c.chart);

    // The tool row and the panel column stay whole inside the window.
    const QRect inside = window->rect();
    for (const char* name : {"toolRow", "frame1"}) {
        QWidget* widget = named<QWidget>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(inside.contains(QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size())))
            << name << " at " << c.name;
    }
    EXPECT_TRUE(named<ToolRow>("toolRow")->isVisible());

    const std::span<const data::ConstellationRow> rows = data::constellationNameTable();
    int pressed = 0;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        if (rows[row].labelDecDeg < -60)
            continue;  // south of the overview's edge: no marker
        const QPointF corner = overviewPoint(rows[row].labelRaDeg, rows[row].labelDecDeg);
        pressOverview(corner + QPointF(kConstellationMarkerPx / 2, kConstellationMarkerPx / 2));
        if (QMenu* choice = openChoice()) {
            // Markers close together: the user picks this one by name.
            QAction* own = nullptr;
            for (QAction* action : choice->actions())
                if (action->text() == text(rows[row].japaneseName))
                    own = action;
            ASSERT_NE(own, nullptr) << rows[row].latinName << " is not offered";
            own->trigger();
        }
        EXPECT_TRUE(panelText().startsWith(text(rows[row].latinName) + u'\n'))
            << rows[row].latinName << " at " << c.name << ": " << panelText().toStdString();
        ASSERT_NE(named<SceneCanvas>("canvasSeiza"), nullptr);
        EXPECT_EQ(named<SceneCanvas>("canvasSeiza")->height(), c.chart.height())
            << "the detail chart scales too";
        pressRedisplay();
        ++pressed;
    }
    std::size_t drawn = 0;
    for (const std::optional<charts::PixelBox>& box : window->constellationNameNo())
        drawn += box.has_value() ? 1 : 0;
    EXPECT_EQ(static_cast<std::size_t>(pressed), drawn) << "every marker drawn was pressed";
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, EveryConstellationAtSize,
    ::testing::Values(SizeCase{"Designed", {1280, 768}, {1020, 720}},
                      // (1020 + 320) / 1020 against (720 + 232) / 720: the width decides.
                      SizeCase{"Larger", {1600, 1000}, {1340, 946}},
                      // (1020 - 256) / 1020 = 0.749
                      SizeCase{"Smallest", {1024, 600}, {764, 539}}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(FittedWindow, OpensAtTheDesignedSizePixelForPixel)
{
    openWindow();
    EXPECT_EQ(window->size(), QSize(1280, 768));
    EXPECT_EQ(overview()->size(), QSize(1020, 720));
    EXPECT_EQ(overview()->transform(), QTransform());
    EXPECT_EQ(window->minimumSize(), QSize(1024, 600));
}

TEST_F(FittedWindow, APressBesideAMarkerAnswersIt)
{
    openWindow();
    for (const QSize size : {QSize(1280, 768), QSize(1600, 1000)}) {
        resizeTo(size);
        // Orion's marker: 4 canvas pixels to the right of its right edge, on empty sky.
        const QPointF corner = overviewPoint(80.0, 3.0);
        named<PanelTextView>("textM")->showPlainText(QString());
        pressOverview(corner + QPointF(kConstellationMarkerPx + 4.0, kConstellationMarkerPx / 2));
        EXPECT_TRUE(panelText().startsWith(QStringLiteral("Orion\n"))) << size.width();
        pressRedisplay();
        // 9 pixels away is beyond reach.
        named<PanelTextView>("textM")->showPlainText(QString());
        pressOverview(corner + QPointF(kConstellationMarkerPx + 9.0, kConstellationMarkerPx / 2));
        EXPECT_EQ(panelText(), QString()) << size.width();
        EXPECT_EQ(named<SceneCanvas>("canvasSeiza"), nullptr);
    }
}

// M81 and M82 lie one pixel apart on the overview: a press on either offers both by name.
TEST_F(FittedWindow, OverlappingMarkersOfferAChoice)
{
    openWindow();
    for (const char* designation : {"M81", "M82"}) {
        const std::optional<std::size_t> row = rowOf(window->session().inputs().MessierTbl, designation);
        ASSERT_TRUE(row);
        const data::DeepSkyRecord& record = window->session().inputs().MessierTbl[*row];
        const QPointF corner = overviewPoint(std::stod(std::string(record[data::DeepSkyRecord::PlotRa])),
                                             std::stod(std::string(record[data::DeepSkyRecord::PlotDec])));
        named<PanelTextView>("textM")->showPlainText(QString());
        pressOverview(corner + QPointF(kFeaturedMarkerPx / 2, kFeaturedMarkerPx / 2));
        QMenu* choice = openChoice();
        ASSERT_NE(choice, nullptr) << designation;
        EXPECT_EQ(panelText(), QString()) << "nothing answers before the user picks";
        QStringList offered;
        QAction* own = nullptr;
        for (QAction* action : choice->actions()) {
            offered << action->text();
            if (action->text().startsWith(QString::fromLatin1(designation) + u' '))
                own = action;
        }
        EXPECT_EQ(offered, (QStringList{QStringLiteral("M81 系外銀河"),
                                        QStringLiteral("M82 系外銀河 (スターバースト銀河)")}))
            << designation;
        ASSERT_NE(own, nullptr);
        own->trigger();
        const QStringList panel = panelText().split(u'\n');
        ASSERT_GE(panel.size(), 3);
        EXPECT_EQ(panel[2], QString::fromLatin1(designation));
    }
}

TEST_F(FittedWindow, SizeAndPlaceAreRememberedForTheNextWindow)
{
    openWindow();
    window->setGeometry(QRect(40, 60, 1500, 900));
    QApplication::processEvents();
    const QRect placed = window->geometry();
    window->close();
    window.reset();

    openWindow();
    EXPECT_EQ(window->geometry(), placed);
    EXPECT_EQ(overview()->size(), QSize(1207, 852)) << "(720 + 132) / 720 scales the chart";
}

TEST_F(FittedWindow, ADamagedRememberedGeometryMeansTheDesignedSize)
{
    craftRememberedState(files().rememberedPath, "[window]\nx=40\ny=60\nwidth=wide\nheight=900\n");
    openWindow();
    EXPECT_EQ(window->size(), QSize(1280, 768));
}

TEST_F(FittedWindow, AHugeRememberedSizeIsKeptToTheScreen)
{
    craftRememberedState(files().rememberedPath, "[window]\nx=0\ny=0\nwidth=99999\nheight=99999\n");
    openWindow();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), screen.width());
    EXPECT_LE(window->height(), screen.height());
    EXPECT_TRUE(screen.contains(window->geometry()))
        << window->geometry().width() << "x" << window->geometry().height();
}

// A long name that is not found is said whole, inside the window, at every size.
TEST_F(FittedWindow, TheNotFoundMessageIsShownWhole)
{
    openWindow();
    for (const QSize size : {QSize(1280, 768), QSize(1024, 600)}) {
        resizeTo(size);
        SearchBox* search = named<SearchBox>("searchBox");
        search->field()->setText(QStringLiteral("オリオン大星雲のようなもの"));
        QTest::keyClick(search->field(), Qt::Key_Return);
        QLabel* message = search->message();
        ASSERT_EQ(message->text(), QStringLiteral("見つかりません：オリオン大星雲のようなもの"));
        EXPECT_TRUE(message->isVisible());
        EXPECT_GE(message->contentsRect().width(), message->fontMetrics().horizontalAdvance(message->text()))
            << "cut at " << size.width() << "x" << size.height();
        const QRect windowOnScreen(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(windowOnScreen.contains(QRect(message->mapToGlobal(QPoint(0, 0)), message->size())));
        // Typing again takes it away.
        QTest::keyClick(search->field(), Qt::Key_A);
        EXPECT_FALSE(message->isVisible());
    }
}

// At twice the device pixel ratio, in a process of its own (the ratio is
// fixed when the application starts): the chart is drawn at device
// resolution and a press lands on the marker it is on.
TEST_F(FittedWindow, DISABLED_PressAtScaleFactorTwo)
{
    openWindow();
    ASSERT_EQ(window->devicePixelRatio(), 2.0);
    const QImage shown = overview()->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(2040, 1440)) << "every device pixel drawn, none stretched";
    named<PanelTextView>("textM")->showPlainText(QString());
    const QPointF corner = overviewPoint(80.0, 3.0);
    pressOverview(corner + QPointF(kConstellationMarkerPx / 2, kConstellationMarkerPx / 2));
    EXPECT_TRUE(panelText().startsWith(QStringLiteral("Orion\n"))) << panelText().toStdString();
}

TEST(HiDpiWindow, APressAtScaleFactorTwoLandsOnItsMarker)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=FittedWindow.DISABLED_PressAtScaleFactorTwo")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    const QString output = QString::fromLocal8Bit(child.readAll());
#ifndef __SANITIZE_ADDRESS__
    // Under the sanitizers the child's status at exit is the sanitizer's, not the test's.
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
#endif
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("FAILED"))) << output.toStdString();
}

}  // namespace
}  // namespace lumivex::app
