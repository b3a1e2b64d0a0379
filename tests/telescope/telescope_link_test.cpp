/*
 * Runs a TelescopeLink against a simulated INDI mount and follows it through connecting, syncing,
 * slewing, aborting and losing the server. The link works through the Qt event loop, so the tests
 * start an action and then process events until a state, signal or reading appears. Results are
 * also read straight from the simulator where possible, so that an error in the link cannot
 * confirm itself. Two tests at the end do without the simulator: one meets a closed port, the
 * other a missing client program.
 */
#include "telescope/telescope_link.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>

#include "sky/sky_moment.h"
#include "support/indi_simulator.h"
#include "support/test_application.h"
#include "telescope/indi_client_program.h"

namespace lumivex::telescope {
namespace {

using testing::IndiSimulator;

// INDI's client is a program beside the viewer; these tests' program lives elsewhere.
const bool indiClientChosen = [] {
    // Runs while the file's globals are initialised, before a test starts; the bool exists to give
    // the lambda a place to run.
    indiClientProgram().useAt(QStringLiteral(LUMIVEX_INDI_CLIENT_PATH));
    return true;
}();

// Long enough for the simulator to load and slew a few degrees on a busy machine.
constexpr int kWaitMs = 30000;
// How close the simulator must report the place sent.
constexpr double kReportedArcmin = 1.0;

// Right ascension and declination in degrees, J2000.
const sky::EquatorialJ2000 kM42{83.8221, -5.3911};

// Processes events while waiting, without which the link could make no progress. Callers assert
// the result, so a timeout fails the test.
bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return lumivex::testing::processEventsUntil(done, timeoutMs);
}

// Angular distance by the spherical law of cosines, from degrees to arcminutes. Two places with
// equal right ascension and declinations 2 degrees apart give 120.
double separationArcmin(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg)
{
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double cosine =
        std::sin(dec1Deg * kRad) * std::sin(dec2Deg * kRad) +
        std::cos(dec1Deg * kRad) * std::cos(dec2Deg * kRad) * std::cos((ra1Deg - ra2Deg) * kRad);
    // Rounding can push the cosine of two nearly equal places just above 1, where acos would
    // return NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) / kRad * 60.0;
}

class TelescopeWithSimulator : public lumivex::testing::WithQtApplication {
protected:
    // A simulator that does not start fails the test here, and its body is then skipped.
    void SetUp() override { ASSERT_TRUE(simulator.start()) << simulator.problem().toStdString(); }

    // Valid only after SetUp, when the simulator has its port. The empty device name leaves the
    // choice of telescope to the link.
    IndiAddress address() const { return IndiAddress{QStringLiteral("127.0.0.1"), simulator.port(), {}}; }

    // Connected, the device ready, the mount told it points near `near`.
    void connectNear(TelescopeLink& link, const sky::EquatorialJ2000& near)
    {
        // The order matters: the sync is sent once the device is ready, and its effect is awaited
        // in the reported position. An assertion that fails in here only leaves this helper, which
        // is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        link.connectToServer();
        ASSERT_TRUE(waitFor([&] { return link.isReady(); })) << link.status().problem.toStdString();
        ASSERT_TRUE(link.sync(near));
        ASSERT_TRUE(waitFor([&] {
            const std::optional<sky::EquatorialJ2000> at = link.pointingJ2000();
            return at && separationArcmin(at->raDeg, at->decDeg, near.raDeg, near.decDeg) < kReportedArcmin;
        }));
    }

    // Belongs to the fixture, so each test gets a fresh one, and it outlives the link declared in
    // the test body.
    IndiSimulator simulator;
};

TEST_F(TelescopeWithSimulator, ConnectsToTheFirstTelescopeAndReadsWhereItPoints)
{
    TelescopeLink link(address());
    std::vector<TelescopeState> seen;
    // Connected before connectToServer, so that the first state change is recorded too.
    QObject::connect(&link, &TelescopeLink::statusChanged,
                     [&](const TelescopeStatus& status) { seen.push_back(status.state); });
    link.connectToServer();
    // Being ready does not imply that a position has been received, so both are awaited.
    ASSERT_TRUE(waitFor([&] { return link.isReady() && link.pointingOfDate().has_value(); }))
        << link.status().problem.toStdString();
    EXPECT_EQ(link.deviceName(), IndiSimulator::deviceName());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), TelescopeState::Connecting);
    EXPECT_TRUE(link.status().problem.isEmpty());
    // The simulator starts at the pole; read independently of our client.
    const std::optional<double> decDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    ASSERT_TRUE(decDeg.has_value());
    // The tolerance is one arcminute, in degrees.
    EXPECT_NEAR(link.pointingOfDate()->decDeg, *decDeg, 1.0 / 60.0);
}

TEST_F(TelescopeWithSimulator, GoToM42ArrivesAtItsApparentPlaceAndTracks)
{
    TelescopeLink link(address());
    // Starts 2 degrees north of the target, at declination -3.3911, to keep the slew short.
    ASSERT_NO_FATAL_FAILURE(connectNear(link, sky::EquatorialJ2000{kM42.raDeg, kM42.decDeg + 2.0}));
    bool finished = false;
    bool arrived = false;
    std::vector<TelescopeState> seen;
    // Listens only from here on, so the states of connecting and syncing are not mixed with those
    // of the slew.
    QObject::connect(&link, &TelescopeLink::statusChanged,
                     [&](const TelescopeStatus& status) { seen.push_back(status.state); });
    QObject::connect(&link, &TelescopeLink::slewFinished, [&](bool done) {
        finished = true;
        arrived = done;
    });
    ASSERT_TRUE(link.goTo(kM42));
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_TRUE(arrived);
    // Slewing may already be over when the wait ends, so it is looked up in the recorded states.
    EXPECT_NE(std::find(seen.begin(), seen.end(), TelescopeState::Slewing), seen.end());

    const std::optional<double> raHours = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.RA"));
    const std::optional<double> decDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    ASSERT_TRUE(raHours && decDeg);
    // goTo takes J2000 coordinates, but the simulator's property holds coordinates of date, so the
    // expected place is converted for the present moment.
    const sky::ApparentOfDate expected =
        sky::apparentOfDate(kM42, *sky::skyMomentAt(QDateTime::currentDateTimeUtc()));
    // The simulator gives right ascension in hours; 15 degrees make one hour, so 5.6 h is 84
    // degrees.
    EXPECT_LT(separationArcmin(*raHours * 15.0, *decDeg, expected.raDeg, expected.decDeg), kReportedArcmin);
    // Of date, not J2000: 27 years of precession set them ~20' apart.
    EXPECT_GT(separationArcmin(*raHours * 15.0, *decDeg, kM42.raDeg, kM42.decDeg), 10.0);
    EXPECT_EQ(simulator.property(QStringLiteral("EQUATORIAL_EOD_COORD._STATE")), QStringLiteral("Ok"));
    // Tracking may be reported later than slewFinished, so it is awaited.
    ASSERT_TRUE(waitFor([&] { return link.status().state == TelescopeState::Tracking; }));
    // The reticle's place, turned back to J2000, is M42's.
    const std::optional<sky::EquatorialJ2000> at = link.pointingJ2000();
    ASSERT_TRUE(at.has_value());
    EXPECT_LT(separationArcmin(at->raDeg, at->decDeg, kM42.raDeg, kM42.decDeg), kReportedArcmin);
}

TEST_F(TelescopeWithSimulator, AbortStopsASlewHalfWay)
{
    TelescopeLink link(address());
    // From +60 to -50 is a path of 110 degrees, long enough to be interrupted on the way.
    const sky::EquatorialJ2000 from{kM42.raDeg, 60.0};
    ASSERT_NO_FATAL_FAILURE(connectNear(link, from));
    bool finished = false;
    // Starts as true, so only the signal can make it false.
    bool arrived = true;
    QObject::connect(&link, &TelescopeLink::slewFinished, [&](bool done) {
        finished = true;
        arrived = done;
    });
    ASSERT_TRUE(link.goTo(sky::EquatorialJ2000{kM42.raDeg, -50.0}));
    ASSERT_TRUE(waitFor([&] { return link.status().state == TelescopeState::Slewing; }));
    ASSERT_TRUE(link.abort());
    // No events are processed between abort() and this line, so slewFinished must be emitted
    // before abort() returns.
    ASSERT_TRUE(finished);
    EXPECT_FALSE(arrived);
    // The link's own state does not show that the mount has halted, so the simulator is asked
    // before the first reading is taken.
    ASSERT_TRUE(waitFor([&] {
        return simulator.property(QStringLiteral("EQUATORIAL_EOD_COORD._STATE")) != QStringLiteral("Busy");
    }));
    const std::optional<double> stoppedDecDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    // Leaves time for a mount that is still moving to show it; the two readings may differ by 0.01
    // degrees, or 36 arcseconds.
    QThread::msleep(1500);
    const std::optional<double> laterDecDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    ASSERT_TRUE(stoppedDecDeg && laterDecDeg);
    EXPECT_GT(*stoppedDecDeg, -45.0);  // far from the target
    EXPECT_NEAR(*laterDecDeg, *stoppedDecDeg, 0.01);
    ASSERT_TRUE(waitFor([&] { return link.status().state == TelescopeState::Stopped; }));
}

TEST_F(TelescopeWithSimulator, ServerKilledMidSlewIsReportedAndNothingWaits)
{
    TelescopeLink link(address());
    ASSERT_NO_FATAL_FAILURE(connectNear(link, sky::EquatorialJ2000{kM42.raDeg, 60.0}));
    bool finished = false;
    bool arrived = true;
    QObject::connect(&link, &TelescopeLink::slewFinished, [&](bool done) {
        finished = true;
        arrived = done;
    });
    // The 110 degree path keeps the mount moving until the server is killed.
    ASSERT_TRUE(link.goTo(sky::EquatorialJ2000{kM42.raDeg, -50.0}));
    ASSERT_TRUE(waitFor([&] { return link.status().state == TelescopeState::Slewing; }));
    simulator.kill();
    ASSERT_TRUE(waitFor([&] { return link.status().state == TelescopeState::Disconnected; }));
    // Checked without a further wait: slewFinished must have been emitted by the time the link
    // shows Disconnected.
    EXPECT_TRUE(finished);
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(link.status().problem.contains(QStringLiteral("導入中にサーバーとの接続が切れました")))
        << link.status().problem.toStdString();
    // A disconnected link must refuse a new target at once.
    EXPECT_FALSE(link.goTo(kM42));
}

TEST_F(TelescopeWithSimulator, AnUnknownDeviceIsNamedInTheProblem)
{
    IndiAddress wrong = address();
    wrong.device = QStringLiteral("Nonexistent Mount");
    TelescopeLink link(wrong);
    // One second instead of the usual wait, so the missing device is reported well within kWaitMs.
    link.setDeviceWaitMs(1000);
    link.connectToServer();
    ASSERT_TRUE(waitFor([&] { return !link.status().problem.isEmpty(); }));
    EXPECT_EQ(link.status().problem, QStringLiteral("装置「Nonexistent Mount」が見つかりません"));
    EXPECT_FALSE(link.isReady());
}

TEST(TelescopeWithoutServer, ARefusedConnectionSaysSoWithoutBlocking)
{
    lumivex::testing::ensureApplication();
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Closing the probe afterwards leaves a port where
    // nobody listens, so the connection is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    TelescopeLink link(IndiAddress{QStringLiteral("127.0.0.1"), port, {}});
    QElapsedTimer call;
    call.start();
    link.connectToServer();
    const qint64 callMs = call.elapsed();
    // Holds right after the call because the refusal can only arrive through the event loop, which
    // has not run yet.
    EXPECT_EQ(link.status().state, TelescopeState::Connecting);
    ASSERT_TRUE(waitFor([&] { return link.status().state == TelescopeState::Disconnected; }));
    EXPECT_EQ(link.status().problem, QStringLiteral("サーバー 127.0.0.1:%1 に接続できません").arg(port));
    // The call itself only started the attempt (reported, not asserted as a time).
    RecordProperty("connect_call_ms", static_cast<int>(callMs));
}

TEST(TelescopeWithoutClient, AMissingClientProgramIsReportedAndNothingConnects)
{
    lumivex::testing::ensureApplication();
    ASSERT_TRUE(indiClientChosen);
    const QString missing = QStringLiteral(LUMIVEX_INDI_CLIENT_PATH) + QStringLiteral(".missing");
    // The wrong path is needed only during connectToServer and is replaced before the checks, so a
    // failed check cannot leave it to later tests.
    indiClientProgram().useAt(missing);
    TelescopeLink link(IndiAddress{QStringLiteral("127.0.0.1"), 7624, {}});
    link.connectToServer();
    indiClientProgram().useAt(QStringLiteral(LUMIVEX_INDI_CLIENT_PATH));
    // No wait here: a program that cannot be found must be reported before connectToServer
    // returns.
    EXPECT_EQ(link.status().state, TelescopeState::Disconnected);
    EXPECT_EQ(link.status().problem, QStringLiteral("望遠鏡の機能を読み込めませんでした（%1）").arg(missing));
    EXPECT_FALSE(link.isConnectedOrConnecting());
    EXPECT_FALSE(link.goTo(kM42)) << "nothing is sent without a client";
}

}  // namespace
}  // namespace lumivex::telescope
