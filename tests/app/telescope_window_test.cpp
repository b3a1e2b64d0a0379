#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTest>
#include <functional>

#include "app/telescope_controls.h"
#include "app/telescope_reticle.h"
#include "app/window_in_folder.h"
#include "charts/detail_window.h"
#include "sky/apparent_place.h"
#include "sky/sky_moment.h"
#include "support/indi_simulator.h"

namespace lumivex::app {
namespace {

constexpr int kWaitMs = 30000;
// The reticle is placed to the pixel; the mount tracks and the clock moves between reads.
constexpr double kReticlePx = 2.0;

bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

class TelescopeWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
    }

    void openWithSimulator()
    {
        ASSERT_TRUE(simulator.start()) << simulator.problem().toStdString();
        data::SettingsValues settings;
        settings.indi = simulator.address();
        openWindow(settings);
        controls = window->findChild<TelescopeControls*>(QStringLiteral("telescopeControls"));
        ASSERT_NE(controls, nullptr);
        controls->setConfirm([this](const QString&, const QString& question) {
            questions << question;
            return true;
        });
        QAction* toggle = window->findChild<QAction*>(QStringLiteral("telescopeToggle"));
        ASSERT_NE(toggle, nullptr);
        toggle->trigger();
        ASSERT_TRUE(waitFor([&] { return controls->link().isReady(); }))
            << controls->link().status().problem.toStdString();
    }

    QString stateLine() const { return named<QLabel>("telescopeStatus")->text(); }

    testing::IndiSimulator simulator;
    TelescopeControls* controls = nullptr;
    QStringList questions;
};

TEST_F(TelescopeWindow, WithoutAnIndiServerNothingOfTheTelescopeShows)
{
    openWindow();
    EXPECT_EQ(named<QLabel>("telescopeStatus"), nullptr);
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("telescopeToggle")), nullptr);
    EXPECT_EQ(window->findChild<TelescopeControls*>(), nullptr);
}

TEST_F(TelescopeWindow, AFoundStarIsSentAndTheReticleFollowsTheMount)
{
    ASSERT_NO_FATAL_FAILURE(openWithSimulator());
    window->goToName(QStringLiteral("ポラリス"));
    ASSERT_TRUE(controls->target().has_value());
    QAction* goTo = window->findChild<QAction*>(QStringLiteral("telescopeGoTo"));
    ASSERT_NE(goTo, nullptr);
    ASSERT_TRUE(goTo->isEnabled());
    bool arrived = false;
    QObject::connect(&controls->link(), &telescope::TelescopeLink::slewFinished,
                     [&](bool done) { arrived = done; });
    goTo->trigger();
    // Polaris never sets in Tokyo, far from the Sun in any season but none: no question.
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
    ASSERT_TRUE(waitFor([&] { return arrived; }));
    ASSERT_TRUE(waitFor([&] { return stateLine() == QStringLiteral("望遠鏡: 追尾中"); }))
        << stateLine().toStdString();

    // Where the simulator says it points, read by another client, turned back to J2000.
    const std::optional<double> raHours = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.RA"));
    const std::optional<double> decDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    ASSERT_TRUE(raHours && decDeg);
    const sky::EquatorialJ2000 at = sky::j2000OfApparent(sky::ApparentOfDate{*raHours * 15.0, *decDeg},
                                                         *sky::skyMomentAt(QDateTime::currentDateTimeUtc()));
    const charts::DetailPoint expected =
        charts::detailProjection(window->session().shown().detailWindow, at.raDeg, at.decDeg);
    auto* detail = named<SceneCanvas>("canvasSeiza");
    ASSERT_NE(detail, nullptr);
    const QPointF expectedViewport = detail->mapFromScene(QPointF(expected.x, expected.y));
    auto* reticle = window->findChild<TelescopeReticle*>(QStringLiteral("detailReticle"));
    ASSERT_TRUE(waitFor([&] {
        return reticle && reticle->isVisible() &&
               QLineF(reticle->centre(), expectedViewport).length() <= kReticlePx;
    })) << (reticle ? reticle->centre().x() : -1)
        << "," << (reticle ? reticle->centre().y() : -1) << " vs " << expectedViewport.x() << ","
        << expectedViewport.y();

    // Pressing the reticle tells where the telescope points.
    QTest::mouseClick(reticle, Qt::LeftButton, {},
                      QPoint(TelescopeReticle::kSizePx / 2, TelescopeReticle::kSizePx / 2));
    EXPECT_TRUE(named<PanelTextView>("textM")->toPlainText().startsWith(QStringLiteral("望遠鏡の向き")));
}

TEST_F(TelescopeWindow, ABelowHorizonTargetAsksWhyAndAnEscapeStopsTheSlew)
{
    ASSERT_NO_FATAL_FAILURE(openWithSimulator());
    // Achernar never rises in Tokyo; from the pole it is a long slew.
    window->goToName(QStringLiteral("アケルナル"));
    window->findChild<QAction*>(QStringLiteral("telescopeGoTo"))->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.front().contains(QStringLiteral("地平線の下"))) << questions.front().toStdString();
    ASSERT_TRUE(waitFor([&] { return stateLine() == QStringLiteral("望遠鏡: 導入中"); }))
        << stateLine().toStdString();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return stateLine() == QStringLiteral("望遠鏡: 停止"); }))
        << stateLine().toStdString();
    const std::optional<double> decDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    ASSERT_TRUE(decDeg.has_value());
    EXPECT_GT(*decDeg, -50.0);
}

TEST_F(TelescopeWindow, ALostServerIsOnTheStateLineAndTheChartsGoOn)
{
    ASSERT_NO_FATAL_FAILURE(openWithSimulator());
    simulator.kill();
    ASSERT_TRUE(waitFor([&] { return stateLine().contains(QStringLiteral("サーバーとの接続が切れました")); }))
        << stateLine().toStdString();
    EXPECT_TRUE(stateLine().startsWith(QStringLiteral("望遠鏡: 未接続")));
    window->goToName(QStringLiteral("オリオン座"));
    EXPECT_EQ(window->session().shown().kind, session::ShownChart::Kind::Detail);
}

}  // namespace
}  // namespace lumivex::app
