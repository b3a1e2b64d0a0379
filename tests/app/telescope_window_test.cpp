/*
 * Checks the window's telescope controls over INDI: a simulator started by the fixture moves a
 * mount, and a fake server plays a device that never connects. A test picks a target by name, by
 * panel or by a right press on a chart, triggers the go-to action, and then waits for the state
 * line, the reticle or the simulator's own coordinates to follow. The link reports through the
 * event loop, so the waits keep it running between looks. The controls exist only when the
 * settings hold a server address, and the fixture waits until the link is ready before a test goes
 * on.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <thread>

#include "app/telescope_controls.h"
#include "app/telescope_reticle.h"
#include "app/window_in_folder.h"
#include "charts/detail_window.h"
#include "sky/apparent_place.h"
#include "sky/body_direction.h"
#include "sky/sky_moment.h"
#include "support/fake_indi_server.h"
#include "support/indi_simulator.h"

namespace lumivex::app {
namespace {

constexpr int kWaitMs = 30000;
// The reticle is placed to the pixel; the mount tracks and the clock moves between reads.
constexpr double kReticlePx = 2.0;

bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0. qWait() runs the event loop while it waits, which a plain sleep would not,
    // leaving the window and the link without their events.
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
        // M42's picture, so that its panel shows.
        QDir(folder.path()).mkdir("MessierImage");
        // Size and colour do not matter, only that the file loads. M42 alone gets a picture, which
        // the panel test relies on when it presses M1.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(folder.path() + "/MessierImage/M042_icon.jpg", "JPG"));
    }

    // The entries of the context menu a right press at the viewport point
    // opens, as the platform delivers it; the entry named `choose`, if any,
    // is chosen, and the menu closed.
    static QStringList menuOpenedAt(QWidget* viewport, QPoint at, const QString& choose = {})
    {
        QStringList entries;
        // Queued before the event is sent, because a menu that runs its own event loop would keep
        // sendEvent() from returning until it is closed. The timer fires inside that loop; the
        // processEvents() below serves a menu that returned at once. Without an open popup the
        // list stays empty.
        QTimer::singleShot(0, [&entries, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                entries << action->text();
                if (action->text() == choose && action->isEnabled())
                    chosen = action;
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        QApplication::processEvents();
        return entries;
    }

    // Order matters: the simulator has to run before its address is used, the confirmation is
    // replaced before any slew can ask, and the toggle connects. A failed ASSERT leaves only this
    // helper, so the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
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

    // Only for a window opened with a server address; without one the label does not exist and
    // this would dereference null.
    QString stateLine() const { return named<QLabel>("telescopeStatus")->text(); }

    testing::IndiSimulator simulator;
    // A child of the window, not owned here; null until the window has been opened and searched.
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
    // Connected before the trigger so that the signal cannot be missed. A slew that ends with
    // false leaves the flag down, and the wait then times out.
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
    // The property gives right ascension in hours for the equinox of date, so it is multiplied by
    // 15 (2.5 h is 37.5 degrees) and turned back to J2000, the frame the chart projection takes.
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
    // Escape has to meet a running slew, so the test waits for the slewing state first.
    ASSERT_TRUE(waitFor([&] { return stateLine() == QStringLiteral("望遠鏡: 導入中"); }))
        << stateLine().toStdString();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return stateLine() == QStringLiteral("望遠鏡: 停止"); }))
        << stateLine().toStdString();
    const std::optional<double> decDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    ASSERT_TRUE(decDeg.has_value());
    // Achernar lies near declination -57; a mount stopped on its way from the pole is still well
    // north of that.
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

// Hand values: M42 at 05h35m17s -05 23 28 (J2000); Orion's label point in the constellation table.
TEST_F(TelescopeWindow, WhatThePanelShowsIsTheTargetItsMenuOffers)
{
    ASSERT_NO_FATAL_FAILURE(openWithSimulator());
    QAction* goTo = window->findChild<QAction*>(QStringLiteral("telescopeGoTo"));
    ASSERT_NE(goTo, nullptr);

    pressFeaturedObject("M42");
    ASSERT_TRUE(controls->target().has_value());
    // 5h 35m 17s is 75 + 8.75 + 0.071 = 83.821 degrees, and 5 degrees 23 minutes 28 seconds is 5 +
    // 0.383 + 0.008 = 5.391.
    EXPECT_NEAR(controls->target()->raDeg, 83.822, 0.05);
    EXPECT_NEAR(controls->target()->decDeg, -5.391, 0.05);
    EXPECT_TRUE(goTo->text().startsWith(QStringLiteral("望遠鏡を向ける: M42"))) << goTo->text().toStdString();
    auto* panel = named<PanelTextView>("textM");
    EXPECT_TRUE(menuOpenedAt(panel->viewport(), QPoint(20, 20)).contains(goTo->text()));

    // M1 has no picture here: the panel keeps M42, and so does the telescope.
    pressFeaturedObject("M1");
    // M1 is about 0.19 degrees from M42 in right ascension, so a tolerance of 0.05 tells the two
    // apart.
    EXPECT_NEAR(controls->target()->raDeg, 83.822, 0.05);

    pressConstellation("Orion");
    EXPECT_NEAR(controls->target()->raDeg, 80.0, 1e-9);
    EXPECT_NEAR(controls->target()->decDeg, 3.0, 1e-9);
    EXPECT_TRUE(goTo->text().startsWith(QStringLiteral("望遠鏡を向ける: オリオン座")))
        << goTo->text().toStdString();
    pressDeepSkyObject("M42");
    EXPECT_NEAR(controls->target()->decDeg, -5.391, 0.05);
}

TEST_F(TelescopeWindow, ARightPressOnEitherChartAimsAtTheSkyUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(openWithSimulator());
    const QString goToHere = QStringLiteral("望遠鏡を向ける");
    // The overview: RA 0h Dec 0 lies 204 px straight below the pole at (360, 360).
    auto* overview = named<SceneCanvas>("canvas");
    const QStringList entries =
        menuOpenedAt(overview->viewport(), overview->mapFromScene(QPointF(360.0, 564.0)), goToHere);
    EXPECT_EQ(entries, (QStringList{goToHere, QStringLiteral("印刷…"), QStringLiteral("画像として保存…")}));
    ASSERT_TRUE(controls->target().has_value());
    // remainder() maps the angle to -180..180, so that 359.8 counts as -0.2 and not as far from 0.
    EXPECT_NEAR(std::remainder(controls->target()->raDeg, 360.0), 0.0, 0.5);
    EXPECT_NEAR(controls->target()->decDeg, 0.0, 0.5);
    controls->abort();

    // The true-shape detail chart: its centre is the window's centre.
    window->findChild<QAction*>(QStringLiteral("trueShapeToggle"))->trigger();
    pressConstellation("Orion");
    auto* detail = named<SceneCanvas>("canvasSeiza");
    ASSERT_NE(detail, nullptr);
    menuOpenedAt(detail->viewport(), detail->mapFromScene(QPointF(450.0, 360.0)), goToHere);
    const charts::DetailWindow& shown = window->session().shown().detailWindow;
    ASSERT_EQ(shown.projection, charts::DetailProjection::TrueShape);
    EXPECT_NEAR(controls->target()->raDeg, shown.raPos, 0.1);
    EXPECT_NEAR(controls->target()->decDeg, shown.decPos, 0.1);
    controls->abort();
}

// The angle between two J2000 directions, degrees.
double degreesApart(const sky::EquatorialJ2000& a, const sky::EquatorialJ2000& b)
{
    // Spherical law of cosines. Right ascension enters only through the cosine of the difference,
    // so 358 degrees counts the same as 2 without special care.
    const double k = std::numbers::pi / 180.0;
    const double cosine = std::sin(a.decDeg * k) * std::sin(b.decDeg * k) +
                          std::cos(a.decDeg * k) * std::cos(b.decDeg * k) * std::cos((a.raDeg - b.raDeg) * k);
    // For equal directions rounding can lift the cosine just above 1, where acos() gives NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) / k;
}

TEST_F(TelescopeWindow, TheMoonIsSentWhereItIsNowWhateverNightTheChartShows)
{
    ASSERT_NO_FATAL_FAILURE(openWithSimulator());
    // Tonight's sky three days on: the Moon has moved some 40 degrees by then.
    const std::optional<sky::SkyMoment> now = sky::skyMomentAt(QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(now.has_value());
    // Three days ahead in Julian days; this first target is where the chart shows the Moon, and
    // the trigger has to replace it.
    window->goToTonightRow(QStringLiteral("月"), sky::utcJd(*now) + 3.0);
    ASSERT_TRUE(controls->target().has_value());
    const sky::EquatorialJ2000 shown = *controls->target();

    window->findChild<QAction*>(QStringLiteral("telescopeGoTo"))->trigger();
    const std::optional<sky::SkyMoment> sent = sky::skyMomentAt(QDateTime::currentDateTimeUtc());
    const sky::EquatorialJ2000 moonNow =
        sky::bodyDirectionFrom(sky::SolarSystemBody::Moon, *sent, window->session().tonightSky().place());
    ASSERT_TRUE(controls->target().has_value());
    // The Moon moves about half a degree an hour, so 0.01 degrees leaves over a minute for the
    // instants taken here and in the window to differ.
    EXPECT_LT(degreesApart(*controls->target(), moonNow), 0.01);
    EXPECT_GT(degreesApart(shown, moonNow), 20.0);
    controls->abort();
}

// Whether anything opens a FIFO to read it: a writer's non-blocking open
// succeeds only while a reader has it open.
class FifoReadWatch {
public:
    explicit FifoReadWatch(const QByteArray& path)
        : watcher_([this, path] {
              while (!done_) {
                  // Fails at once with ENXIO while nobody reads. A reader that blocks in its own
                  // open is let through by this writer, and closing the descriptor then gives it
                  // an end of file, so it does not hang.
                  const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      opened_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    // A std::thread destroyed while joinable ends the program, so the destructor stops it too.
    ~FifoReadWatch() { stop(); }
    // The flag is set before the join, or the loop would never end; the result is read after it,
    // so the last pass counts. A second call only returns the result again.
    bool stop()
    {
        done_ = true;
        if (watcher_.joinable())
            watcher_.join();
        return opened_;
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> opened_{false};
    // Declared last: members are initialised in order, and the thread uses both flags from its
    // start.
    std::thread watcher_;
};

TEST_F(TelescopeWindow, AServersDeviceNameIsShownAsPlainTextAndLoadsNothing)
{
    const QString fifo = folder.path() + QStringLiteral("/picture.fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Markup naming a local file, then a right-to-left override.
    const std::string device = "<img src=\"" + fifo.toStdString() + "\">\u202Eevil";
    testing::FakeIndiServer server([&device](testing::FakeIndiConnection& connection) {
        // A telescope that never answers CONNECT, so its name is quoted in the problem.
        if (!connection.waitFor("<getProperties") ||
            !connection.send(testing::mountDefinitions(device, "2.5", "89")))
            return;
        // Keeps the connection open, so that what fails is the wait for the device and not the
        // server connection.
        while (connection.clientStays())
            QThread::msleep(20);
    });
    ASSERT_TRUE(server.listening());
    FifoReadWatch watch(fifo.toLocal8Bit());
    data::SettingsValues settings;
    settings.indi = server.address();
    openWindow(settings);
    controls = window->findChild<TelescopeControls*>(QStringLiteral("telescopeControls"));
    ASSERT_NE(controls, nullptr);
    // Set before the toggle connects, so the unanswered CONNECT is given up after 300 ms.
    controls->link().setDeviceWaitMs(300);
    window->findChild<QAction*>(QStringLiteral("telescopeToggle"))->trigger();
    ASSERT_TRUE(waitFor([&] { return stateLine().contains(QStringLiteral("に接続できません")); }))
        << stateLine().toStdString();
    auto* label = named<QLabel>("telescopeStatus");
    // Laid out and painted, as the window shows it.
    label->grab();
    QTest::qWait(50);
    EXPECT_FALSE(watch.stop()) << "the label read the file the device name points at";
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(stateLine().contains(QStringLiteral("<img src=\"%1\">evil").arg(fifo)))
        << stateLine().toStdString();
    EXPECT_FALSE(stateLine().contains(QChar(0x202E))) << "a bidi override is left";
    // The fake server's handler loops while the client stays, and the server is destroyed before
    // the fixture's window, so the link is closed first.
    controls->link().disconnectFromServer();
}

}  // namespace
}  // namespace lumivex::app
