/*
 * Tests the --goto command at two levels: its parser alone, in this process, and the built viewer
 * run as a child process against a mount. For successes and refusals the mount is an INDI
 * simulator, whose own properties are read afterwards to see what reached it; for slews that end
 * badly it is a scripted fake server. The tests that run the viewer create the Qt application
 * object first, then start the server and pass its address on, and judge the run by its exit code,
 * standard output and standard error.
 */
#include "telescope/goto_command.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <functional>
#include <ostream>

#include "support/fake_indi_server.h"
#include "support/indi_simulator.h"
#include "support/test_application.h"

namespace lumivex::telescope {
namespace {

using testing::IndiSimulator;

struct ViewerRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The real program, in an empty folder (no conf.txt: Tokyo), without a display.
ViewerRun runViewer(const QStringList& arguments)
{
    // Declared before the process, so the process object is destroyed first and the folder is
    // deleted after it.
    QTemporaryDir folder;
    QProcess viewer;
    viewer.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Files looked up through HOME come from the empty folder too, not from the user who runs the
    // tests.
    environment.insert(QStringLiteral("HOME"), folder.path());
    viewer.setProcessEnvironment(environment);
    viewer.start(QStringLiteral(LUMIVEX_VIEWER_PATH), arguments);
    // ASSERT macros need a function that returns void, so a timeout is recorded here and the
    // caller's checks still run.
    EXPECT_TRUE(viewer.waitForFinished(120000));
    return ViewerRun{viewer.exitCode(), QString::fromUtf8(viewer.readAllStandardOutput()),
                     QString::fromUtf8(viewer.readAllStandardError())};
}

int lineCount(const QString& text)
{
    // Blank lines are not counted: "a\n\nb\n" gives 2, and empty text gives 0.
    return static_cast<int>(text.trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

TEST(GoToCommand, SlewsToPolarisAndPrintsBothPlaces)
{
    lumivex::testing::ensureApplication();
    IndiSimulator simulator;
    ASSERT_TRUE(simulator.start()) << simulator.problem().toStdString();
    // Polaris: a degree from where the simulator starts, above Tokyo's horizon all night.
    const ViewerRun run = runViewer({QStringLiteral("--goto"), QStringLiteral("ポラリス"),
                                     QStringLiteral("--indi"), simulator.address()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("ポラリス")));
    // The J2000 place printed in degrees, within 1' of the star table's (37.9546, 89.2641).
    const QRegularExpressionMatch j2000 =
        QRegularExpression(QStringLiteral("J2000\t赤経 \\S+\t赤緯 \\S+\t\\(([0-9.]+)°, ([0-9.+-]+)°\\)"))
            .match(run.out);
    ASSERT_TRUE(j2000.hasMatch()) << run.out.toStdString();
    const double raDeg = j2000.captured(1).toDouble();
    const double decDeg = j2000.captured(2).toDouble();
    EXPECT_NEAR(decDeg, 89.2641, 1.0 / 60.0);
    // A degree of right ascension shrinks with the cosine of the declination. At 89.2641° the
    // cosine is about 0.0128, so the 1' limit on the sky lets the printed right ascension differ
    // by about 1.3°.
    EXPECT_LT(std::fabs(raDeg - 37.9546) * std::cos(decDeg * 3.14159265358979 / 180.0), 1.0 / 60.0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("視位置\t赤経 "))) << run.out.toStdString();
    // Read from the simulator itself, so this checks where the mount was sent and not what the
    // program printed. The expected declination is 89.2641 + 0.1183 = 89.3824°; sending the J2000
    // place unchanged would miss it by seven times the tolerance.
    const std::optional<double> ofDateDecDeg = simulator.number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC"));
    ASSERT_TRUE(ofDateDecDeg.has_value());
    // Precession has carried Polaris ~7' north since J2000.
    EXPECT_NEAR(*ofDateDecDeg, 89.2641 + 7.1 / 60.0, 1.0 / 60.0);
}

TEST(GoToCommand, SendsADeepSkyObjectToItsCataloguedPlace)
{
    lumivex::testing::ensureApplication();
    IndiSimulator simulator;
    ASSERT_TRUE(simulator.start()) << simulator.problem().toStdString();
    // M42 may be below Tokyo's horizon when this runs: --force sends it anyway.
    const ViewerRun run =
        runViewer({QStringLiteral("--goto"), QStringLiteral("M42"), QStringLiteral("--indi"),
                   simulator.address(), QStringLiteral("--force")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // M42 (the Trapezium's nebula): 05h 35m 17.3s, -05 23' 28" (J2000, SIMBAD), not the
    // chart's rounded marker at Dec -5.9.
    const QRegularExpressionMatch j2000 =
        QRegularExpression(QStringLiteral("J2000\t赤経 \\S+\t赤緯 \\S+\t\\(([0-9.]+)°, ([0-9.+-]+)°\\)"))
            .match(run.out);
    ASSERT_TRUE(j2000.hasMatch()) << run.out.toStdString();
    // The simulator ends a long slew behind in RA by about the slew's own
    // duration (some 16 s of time here); Dec tells the places apart.
    EXPECT_NEAR(j2000.captured(1).toDouble(), 83.8221, 0.1);
    // 5° 23' 28" is 5 + 0.3833 + 0.0078 = 5.3911°. The chart's marker at -5.9 is 0.51° away, some
    // thirty times the tolerance, so it cannot pass for the catalogued place.
    EXPECT_NEAR(j2000.captured(2).toDouble(), -5.3911, 1.0 / 60.0);
}

// A command line the viewer must turn down. In the cases below, exit code 2 goes with arguments
// that are wrong or incomplete in themselves, and 1 with a well-formed request that cannot be
// carried out. `says` is a part of the expected error text, in UTF-8.
struct FailureCase {
    const char* name;
    QStringList arguments;  // %PORT% stands for the simulator's port
    int exitCode;
    const char* says;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class GoToCommandRefuses : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GoToCommandRefuses, WithOneJapaneseLineAndItsExitCode)
{
    lumivex::testing::ensureApplication();
    IndiSimulator simulator;
    ASSERT_TRUE(simulator.start()) << simulator.problem().toStdString();
    QStringList arguments = GetParam().arguments;
    // The parameters are built before a simulator exists, so the port is filled into a copy here.
    // Arguments without the placeholder stay as they are.
    arguments.replaceInStrings(QStringLiteral("%PORT%"), QString::number(simulator.port()));
    const ViewerRun run = runViewer(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
    // Only exit code 1 is held to a single line of error text; for code 2 the test looks just for
    // the expected part.
    if (GetParam().exitCode == 1) {
        EXPECT_EQ(lineCount(run.err), 1) << run.err.toStdString();
    }
    EXPECT_TRUE(run.out.isEmpty());
    // Nothing was sent: the simulator is not slewing.
    EXPECT_NE(simulator.property(QStringLiteral("EQUATORIAL_EOD_COORD._STATE")), QStringLiteral("Busy"));
}

// BadPort uses 99999 because a TCP port ends at 65535, so the address is refused as an argument
// and no connection is needed. NoServer has a valid port and must get as far as failing to
// connect, which relies on nothing listening on port 1. The last argument names each case after
// its `name`, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Failures, GoToCommandRefuses,
    ::testing::Values(
        FailureCase{
            "UnknownName", {"--goto", "ほげほげ星", "--indi", "127.0.0.1:%PORT%"}, 1, "知らない名前です"},
        // Achernar (-57°) never rises in Tokyo.
        FailureCase{
            "BelowTheHorizon", {"--goto", "アケルナル", "--indi", "127.0.0.1:%PORT%"}, 1, "地平線の下"},
        FailureCase{"UnknownDevice",
                    {"--goto", "ポラリス", "--indi", "127.0.0.1:%PORT%", "--indi-device", "No Such Mount"},
                    1,
                    "装置「No Such Mount」が見つかりません"},
        FailureCase{"NoServer", {"--goto", "ポラリス", "--indi", "127.0.0.1:1"}, 1, "接続できません"},
        FailureCase{"BadPort", {"--goto", "ポラリス", "--indi", "127.0.0.1:99999"}, 2, "ポート番号"},
        FailureCase{"NoIndi", {"--goto", "ポラリス"}, 2, "--indi"},
        FailureCase{"UnknownOption",
                    {"--goto", "ポラリス", "--indi", "127.0.0.1:%PORT%", "--fast"},
                    2,
                    "知らない引数です"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// How a scripted mount ends the slew it was sent on, and what the command says.
struct SlewEndCase {
    const char* name;
    // Called once the mount has reported itself Busy, so whatever it sends is taken as the end of
    // a slew under way.
    std::function<void(testing::FakeIndiConnection&)> end;
    const char* says;
    bool hangsUp = false;  // the server closes the connection after `end`
};

void PrintTo(const SlewEndCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr const char* kFakeMount = "Fake Mount";

// The slew ends with the mount at `raHours`, `decDeg` in `state`.
std::function<void(testing::FakeIndiConnection&)> endsAt(const char* state, const char* raHours,
                                                         const char* decDeg)
{
    // The pointers are copied, not the text behind them, so callers must pass strings that outlive
    // the returned function, as literals do.
    return [=](testing::FakeIndiConnection& connection) {
        connection.send(testing::mountCoordinates(kFakeMount, state, raHours, decDeg));
    };
}

class GoToCommandFails : public ::testing::TestWithParam<SlewEndCase> {};

TEST_P(GoToCommandFails, WhenTheSlewEndsBadlyAndSaysHow)
{
    lumivex::testing::ensureApplication();
    // The script takes the client through a whole slew start: connect at 2.5 h, 89°, wait for the
    // coordinates it sends as a newNumberVector, then answer Busy from a slightly different place.
    // If a step fails the script returns early, the ending is not played and the checks on the
    // message decide.
    testing::FakeIndiServer server([](testing::FakeIndiConnection& connection) {
        // Near Polaris, where the command is sent.
        if (!testing::playMountUntilConnected(connection, kFakeMount, "2.5", "89") ||
            !connection.waitFor("<newNumberVector") ||
            !connection.send(testing::mountCoordinates(kFakeMount, "Busy", "2.6", "89.1")))
            return;
        GetParam().end(connection);
        // The connection is held open until the client leaves, so the viewer has to judge the
        // coordinates or state it was sent. Otherwise a closed connection could be the failure it
        // reports; only ConnectionDropped wants that.
        while (!GetParam().hangsUp && connection.clientStays())
            QThread::msleep(20);
    });
    ASSERT_TRUE(server.listening());
    const ViewerRun run = runViewer(
        {QStringLiteral("--goto"), QStringLiteral("ポラリス"), QStringLiteral("--indi"), server.address()});
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
    EXPECT_EQ(lineCount(run.err), 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// The first three endings say "Ok" and differ in why their coordinates are impossible. NaN
// compares false with every number, so it can slip past a plain range test; 1e308 is still a
// finite double, so a test for NaN or infinity would let it through; 123.5 is an ordinary number
// beyond the 90° of the pole. FarFromTheTarget has valid coordinates, so only a comparison with
// the place asked for can catch it.
INSTANTIATE_TEST_SUITE_P(
    SlewEnds, GoToCommandFails,
    ::testing::Values(SlewEndCase{"NotANumber", endsAt("Ok", "nan", "89.26"), "ありえない座標"},
                      SlewEndCase{"Huge", endsAt("Ok", "1e308", "89.26"), "ありえない座標"},
                      SlewEndCase{"BeyondThePole", endsAt("Ok", "2.53", "123.5"), "ありえない座標"},
                      // 178 degrees from Polaris.
                      SlewEndCase{"FarFromTheTarget", endsAt("Ok", "14.53", "-88.7"),
                                  "離れた所で止まりました"},
                      SlewEndCase{"Alert", endsAt("Alert", "2.6", "89.1"), "望遠鏡が異常を知らせています"},
                      SlewEndCase{"ConnectionDropped", [](testing::FakeIndiConnection&) {},
                                  "導入中にサーバーとの接続が切れました", true}),
    [](const ::testing::TestParamInfo<SlewEndCase>& info) { return info.param.name; });

struct ParseCase {
    const char* name;
    QStringList arguments;
    const char* host;
    int port;
    const char* device;
    bool force;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class GoToCommandParses : public ::testing::TestWithParam<ParseCase> {};

// Calls the parser directly, so no viewer or server is started and the addresses need not exist.
TEST_P(GoToCommandParses, TheRequestAsTyped)
{
    const GoToParse parse = parseGoToCommand(GetParam().arguments);
    ASSERT_TRUE(parse.request.has_value()) << parse.problem.toStdString();
    EXPECT_EQ(parse.request->address.host, QString::fromUtf8(GetParam().host));
    EXPECT_EQ(parse.request->address.port, GetParam().port);
    // Empty when --indi-device was not given.
    EXPECT_EQ(parse.request->address.device, QString::fromUtf8(GetParam().device));
    EXPECT_EQ(parse.request->force, GetParam().force);
}

// DeviceAndForce puts --goto after other options, so the order must not matter, and its device
// name holds a space within one argument. In Ipv6 the brackets keep the address's own colons apart
// from the one before the port, and the host comes out without them.
INSTANTIATE_TEST_SUITE_P(
    Arguments, GoToCommandParses,
    ::testing::Values(
        ParseCase{"Plain", {"--goto", "M42", "--indi", "localhost:7624"}, "localhost", 7624, "", false},
        ParseCase{"DeviceAndForce",
                  {"--force", "--indi-device", "EQMod Mount", "--goto", "M42", "--indi", "10.0.0.2:7625"},
                  "10.0.0.2",
                  7625,
                  "EQMod Mount",
                  true},
        ParseCase{"Ipv6", {"--goto", "M42", "--indi", "[::1]:7624"}, "::1", 7624, "", false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::telescope
