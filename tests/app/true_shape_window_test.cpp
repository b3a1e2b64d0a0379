// 「正しい形」 in the real window: the toggle and its key, remembered, and
// presses through the real view on the true-shape charts nearest the pole,
// an equatorial and a southern one, at positions worked out here from
// Snyder's formulas.
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <numbers>
#include <string>

#include "app/panel_text_view.h"
#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/view_menu_button.h"
#include "app/window_in_folder.h"
#include "charts/true_shape_window.h"
#include "support/bad_pictures.h"

namespace lumivex::app {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kDeepSkyMarkerPx = 6.0;
// Markers this close to an edge are partly cut off; they are left out.
constexpr double kEdgeMarginPx = 8.0;

// Snyder (1987) eqs. 21-2 .. 21-4, north up, east to the left, about the
// canvas centre (450, 360) with R = 15 px per degree times the scale.
QPointF trueShapePoint(double centreRaDeg, double centreDecDeg, double scale, double raDeg, double decDeg)
{
    const double radiusPx = 15.0 * scale / kDegToRad;
    const double phi1 = centreDecDeg * kDegToRad;
    const double phi = decDeg * kDegToRad;
    const double dLambda = (raDeg - centreRaDeg) * kDegToRad;
    const double k =
        2.0 * radiusPx /
        (1.0 + std::sin(phi1) * std::sin(phi) + std::cos(phi1) * std::cos(phi) * std::cos(dLambda));
    return QPointF(
        450.0 - k * std::cos(phi) * std::sin(dLambda),
        360.0 - k * (std::cos(phi1) * std::sin(phi) - std::sin(phi1) * std::cos(phi) * std::cos(dLambda)));
}

class TrueShapeWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
        QDir(folder.path()).mkdir("MessierImage");
        const QByteArray picture = testing::jpegBytes(20, 20);
        for (const data::DeepSkyRecord& record : data::ngcTable()) {
            const std::string_view file = record[data::DeepSkyRecord::PictureFile];
            if (!file.empty())
                writeFile(
                    "MessierImage/" + QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())),
                    picture);
        }
        openWindow();
    }

    void TearDown() override
    {
        // The choice is remembered: later tests in this process start without it.
        if (window && toggle()->isChecked())
            toggle()->trigger();
        WindowInFolder::TearDown();
    }

    QAction* toggle() const
    {
        return named<app::ViewMenuButton>("viewMenuButton")
            ->viewMenu()
            ->findChild<QAction*>(QStringLiteral("trueShapeToggle"));
    }

    void pressCtrlT() { QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier); }
};

TEST_F(TrueShapeWindow, TheToggleIsOffAtFirstAndCtrlTTurnsItOnAndOff)
{
    ASSERT_NE(toggle(), nullptr);
    EXPECT_EQ(toggle()->text(), QStringLiteral("正しい形"));
    EXPECT_FALSE(toggle()->isChecked());
    EXPECT_FALSE(window->session().trueShape());
    pressCtrlT();
    EXPECT_TRUE(toggle()->isChecked());
    EXPECT_TRUE(window->session().trueShape());
    pressCtrlT();
    EXPECT_FALSE(window->session().trueShape());
}

TEST_F(TrueShapeWindow, TheChoiceIsRememberedForTheNextRun)
{
    pressCtrlT();
    openWindow();
    ASSERT_TRUE(toggle()->isChecked());
    EXPECT_TRUE(window->session().trueShape());
}

TEST_F(TrueShapeWindow, TurningItOnRedrawsTheDetailChartShown)
{
    pressConstellation("Ursa Minor");
    ASSERT_NE(named<QFrame>("_frame"), nullptr);
    EXPECT_EQ(window->session().shown().detailWindow.projection, charts::DetailProjection::Plain);
    pressCtrlT();
    EXPECT_EQ(window->session().shown().detailWindow.projection, charts::DetailProjection::TrueShape);
    EXPECT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
}

// Every deep-sky marker wholly on the chart answers a press at its centre.
class TrueShapePresses : public TrueShapeWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(TrueShapePresses, EveryDeepSkyMarkerAnswersWhereItIsDrawn)
{
    pressCtrlT();
    pressConstellation(GetParam());
    SceneCanvas* canvas = named<app::SceneCanvas>("canvasSeiza");
    ASSERT_NE(canvas, nullptr);
    const charts::DetailWindow& shown = window->session().shown().detailWindow;
    ASSERT_EQ(shown.projection, charts::DetailProjection::TrueShape);
    const std::span<const data::DeepSkyRecord> table = window->session().inputs().NGCTbl;
    int pressed = 0;
    for (std::size_t row = 1; row < table.size(); ++row) {
        const double raDeg = std::stod(std::string(table[row][data::DeepSkyRecord::PlotRa]));
        const double decDeg = std::stod(std::string(table[row][data::DeepSkyRecord::PlotDec]));
        if (decDeg < -60.0)
            continue;
        const QPointF centre = trueShapePoint(shown.raPos, shown.decPos, shown.scale, raDeg, decDeg) +
                               QPointF(kDeepSkyMarkerPx / 2, kDeepSkyMarkerPx / 2);
        if (centre.x() < kEdgeMarginPx || centre.x() > 900 - kEdgeMarginPx || centre.y() < kEdgeMarginPx ||
            centre.y() > 720 - kEdgeMarginPx)
            continue;
        named<app::PanelTextView>("textM")->showPlainText(QString());
        pressAt(canvas, centre.x(), centre.y());
        const QStringList panel = named<app::PanelTextView>("textM")->toPlainText().split(u'\n');
        // Markers can overlap: the earliest row whose box holds the press answers.
        const QPointF at = canvas->mapToScene(canvas->mapFromScene(centre));
        const std::optional<int> chosen =
            charts::resolveHit(window->ngcNo(), static_cast<int>(at.x()), static_cast<int>(at.y()));
        ASSERT_TRUE(chosen.has_value()) << table[row][data::DeepSkyRecord::Designation];
        EXPECT_LE(static_cast<std::size_t>(*chosen), row);
        const std::string_view designation =
            table[static_cast<std::size_t>(*chosen)][data::DeepSkyRecord::Designation];
        ASSERT_GE(panel.size(), 3) << table[row][data::DeepSkyRecord::Designation];
        EXPECT_EQ(panel[2],
                  QString::fromUtf8(designation.data(), static_cast<qsizetype>(designation.size())));
        ++pressed;
    }
    EXPECT_GT(pressed, 0) << GetParam();
}

// The charts nearest the pole, one on the equator, one in the south.
INSTANTIATE_TEST_SUITE_P(Charts, TrueShapePresses,
                         ::testing::Values("Ursa Minor", "Cepheus", "Cassiopeia", "Draco", "Camelopardalis",
                                           "Orion", "Scorpius"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

}  // namespace
}  // namespace lumivex::app
