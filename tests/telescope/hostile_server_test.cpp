// The telescope link against INDI servers written to break it: each must
// end, at worst, in a lost connection while the viewer goes on.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "support/fake_indi_server.h"
#include "support/test_application.h"
#include "telescope/indi_client_program.h"
#include "telescope/telescope_link.h"

namespace lumivex::telescope {
namespace {

using testing::FakeIndiConnection;
using testing::FakeIndiServer;

// An upper limit for a hang, not an expected time: waits end as soon as their condition holds.
constexpr int kWaitMs = 60000;
constexpr const char* kMount = "Fake Mount";

// Each test calls this before it creates a link, so the link starts the client program built for
// the tests.
void useBuiltClient()
{
    lumivex::testing::ensureApplication();
    indiClientProgram().useAt(QStringLiteral(LUMIVEX_INDI_CLIENT_PATH));
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return lumivex::testing::processEventsUntil(done, timeoutMs);
}

IndiAddress addressOf(const FakeIndiServer& server)
{
    return IndiAddress{QStringLiteral("127.0.0.1"), server.port(), {}};
}

// This process's resident memory, in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    // Files in /proc report a size of 0, so the whole text is read at once and then split.
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The six characters of the label are cut, then the first word is taken as kB: "VmRSS:
        // 204800 kB" gives 204800 / 1024 = 200 MiB.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0.0;
}

// `attack` runs once the client has asked for the server's properties, so its bytes reach a client
// that is already talking to the server.
struct HostileCase {
    const char* name;
    std::function<void(FakeIndiConnection&)> attack;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileServer : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileServer, EndsInALostConnectionWhileTheViewerGoesOn)
{
    useBuiltClient();
    FakeIndiServer server([](FakeIndiConnection& connection) {
        if (connection.waitFor("<getProperties"))
            GetParam().attack(connection);
    });
    ASSERT_TRUE(server.listening());
    TelescopeLink link(addressOf(server));
    link.connectToServer();
    // The state alone would not tell a failure from an ordinary switch-off, which also ends in
    // Disconnected but leaves the problem empty. Both must hold.
    ASSERT_TRUE(waitFor([&] {
        return link.status().state == TelescopeState::Disconnected && !link.status().problem.isEmpty();
    })) << link.status().problem.toStdString();
    // The text goes on after the opening bracket with details that may differ between attacks, so
    // only the start is compared.
    EXPECT_TRUE(
        link.status().problem.startsWith(QStringLiteral("望遠鏡との接続が切れました（INDI クライアント")))
        << link.status().problem.toStdString();
    EXPECT_FALSE(link.isConnectedOrConnecting());
    RecordProperty("problem", link.status().problem.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Attacks, HostileServer,
                         ::testing::Values(
                             // INDI's XML code recurses once a nesting level: the stack ends long before.
                             HostileCase{"NestedElements",
                                         [](FakeIndiConnection& connection) {
                                             // The elements are properly closed, so depth is the
                                             // only thing wrong: 400,000 openings of 3 bytes and
                                             // as many closings of 4 make just 2.8 MB.
                                             std::string nested;
                                             for (int i = 0; i < 400'000; ++i)
                                                 nested += "<a>";
                                             for (int i = 0; i < 400'000; ++i)
                                                 nested += "</a>";
                                             connection.send(nested);
                                             // The server does not hang up first, so the loss has
                                             // to come from the client's side.
                                             while (connection.clientStays())
                                                 QThread::msleep(20);
                                         }},
                             // An attribute's value that never ends grows INDI's buffer until the
                             // client's memory limit; 4 GB at most are sent.
                             HostileCase{"EndlessAttribute",
                                         [](FakeIndiConnection& connection) {
                                             // The chunk is 1 MiB with no quote in it, so the
                                             // attribute's value goes on through every send. 4096
                                             // chunks make the 4 GB, and a failed send, once the
                                             // client is gone, stops the loop sooner.
                                             const std::string chunk(1 << 20, 'a');
                                             connection.send("<defTextVector device=\"");
                                             for (int i = 0; i < 4096 && connection.send(chunk); ++i) {
                                             }
                                         }}),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The server floods the link for five seconds while this thread runs its event loop and measures
// three things: the longest pause between timer ticks, the growth of memory and the number of
// updates that come through. The link must still be ready afterwards.
TEST(CoordinateFlood, KeepsTheEventLoopRespondingAndMemoryBounded)
{
    useBuiltClient();
    constexpr int kFloodMs = 5000;
    // The server's script counts while the test's own thread runs the event loop, so the count is
    // atomic. It is declared before the server because the script holds a reference to it.
    std::atomic<long> updatesSent{0};
    FakeIndiServer server([&](FakeIndiConnection& connection) {
        if (!testing::playMountUntilConnected(connection, kMount))
            return;
        QElapsedTimer flooding;
        flooding.start();
        std::string burst;
        // The right ascension runs from 1.000 to 1.099 hours, so neighbouring updates differ and
        // cannot be dropped as unchanged.
        for (int i = 0; i < 100; ++i)
            burst += testing::mountCoordinates(kMount, "Ok", std::to_string(1.0 + i * 0.001), "45");
        // A burst is counted only after its send succeeded, so the total leaves out what a broken
        // connection refused.
        while (flooding.elapsed() < kFloodMs && connection.send(burst))
            updatesSent += 100;
        // Staying connected after the flood lets the final isReady check tell whether the link
        // survived it.
        while (connection.clientStays())
            QThread::msleep(20);
    });
    ASSERT_TRUE(server.listening());
    TelescopeLink link(addressOf(server));
    link.connectToServer();
    ASSERT_TRUE(waitFor([&] { return link.isReady(); })) << link.status().problem.toStdString();

    // Taken once the link is ready, so memory used for connecting does not count as growth.
    const double residentBefore = residentMiB();
    int pointingUpdates = 0;
    QObject::connect(&link, &TelescopeLink::pointingChanged, [&] { ++pointingUpdates; });
    // The event loop's pulse: a 10 ms timer that the flood must not hold up.
    QElapsedTimer sinceTick;
    qint64 longestGapMs = 0;
    QTimer pulse;
    // restart returns the time since the last tick and begins the next measurement, so the maximum
    // is the longest time the loop kept the timer waiting. An idle loop gives about 10 ms.
    QObject::connect(&pulse, &QTimer::timeout,
                     [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
    sinceTick.start();
    pulse.start(10);
    QElapsedTimer watching;
    watching.start();
    // Watches one second longer than the flood, 6 s in all, so that updates still queued at its
    // end are handled and measured too. The wait itself runs the event loop that delivers them.
    ASSERT_TRUE(waitFor([&] { return watching.elapsed() > kFloodMs + 1000; }, kFloodMs + 30000));
    pulse.stop();
    const double grewMiB = residentMiB() - residentBefore;

    RecordProperty("updates_sent", static_cast<int>(updatesSent.load()));
    RecordProperty("pointing_updates", pointingUpdates);
    RecordProperty("longest_gap_ms", static_cast<int>(longestGapMs));
    RecordProperty("resident_growth_kib", static_cast<int>(grewMiB * 1024));
    // The limits below mean something only under load; 10,000 updates are 100 bursts in the five
    // seconds.
    EXPECT_GT(updatesSent.load(), 10'000) << "the flood did not flood";
    EXPECT_LT(longestGapMs, 1000);
    EXPECT_LT(grewMiB, 100.0);
    // The client sends a property at most every 100 ms: ten a second, and some to spare.
    EXPECT_LE(pointingUpdates, (watching.elapsed() / 1000 + 1) * 20);
    // Updates may be thinned out but not stopped altogether.
    EXPECT_GT(pointingUpdates, 0);
    EXPECT_TRUE(link.isReady());
}

// A listening socket whose accept queue is full: the kernel drops further
// SYNs, as a host that drops packets does.
class DroppingHost {
public:
    DroppingHost()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is left at 0, so the kernel picks a free one at bind and getsockname reads it
        // back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Linux lets a queue with backlog 0 hold one connection, so three attempts are more than
        // enough to fill it. The sockets are non-blocking because a connect that gets no answer
        // would otherwise hold up the constructor.
        for (int& filler : fillers_) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        // Gives the handshakes time to fill the queue before the client under test tries to
        // connect.
        QThread::msleep(100);
    }
    ~DroppingHost()
    {
        for (const int filler : fillers_)
            ::close(filler);
        ::close(listener_);
    }
    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    int fillers_[3] = {-1, -1, -1};
    // Stays 0 when the setup fails, which the test checks before using the host.
    quint16 port_ = 0;
};

TEST(TurningOff, WhileConnectingToAHostThatDropsPacketsDoesNotWait)
{
    useBuiltClient();
    DroppingHost host;
    ASSERT_NE(host.port(), 0);
    TelescopeLink link(IndiAddress{QStringLiteral("127.0.0.1"), host.port(), {}});
    link.connectToServer();
    // Let the client start and get stuck in its connect().
    QElapsedTimer started;
    started.start();
    ASSERT_TRUE(waitFor([&] { return started.elapsed() > 500; }));
    // Shows that the attempt is really hanging. Had it been accepted or refused, the time measured
    // below would say nothing about a client stuck in connect().
    ASSERT_EQ(link.status().state, TelescopeState::Connecting) << link.status().problem.toStdString();
    QElapsedTimer call;
    // Only the call itself is timed, since it must return without waiting for the attempt to end.
    call.start();
    link.disconnectFromServer();
    const qint64 callMs = call.elapsed();
    RecordProperty("disconnect_call_ms", static_cast<int>(callMs));
    EXPECT_EQ(link.status().state, TelescopeState::Disconnected);
    // Turning the link off on request is not a failure, so no problem is reported.
    EXPECT_TRUE(link.status().problem.isEmpty()) << link.status().problem.toStdString();
    EXPECT_LT(callMs, 1000) << "the GUI thread waited for the connection attempt";
}

}  // namespace
}  // namespace lumivex::telescope
