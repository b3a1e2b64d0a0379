/*
 * Tests the sky table command at three levels: the argument handling alone, the table text made
 * from a parsed request, and the real program run as a child process. The parser takes the
 * arguments and a fixed present time, and gives either a request or a one-line problem. A request
 * goes on to skyTable, whose tab-separated text the tests cut into rows and cells and read by
 * column. The process tests repeat the success and failure paths through exit code, standard
 * output and standard error, including arguments with control characters.
 */
#include "sky/sky_command.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimeZone>
#include <sstream>

#include "reference_ephemeris.h"
#include "support/case_name.h"
#include "support/console_safe.h"

namespace lumivex::sky {
namespace {

// Passed as the present time so that "now" has a known result: 12:00 UTC is 21:00 in Tokyo, the
// same instant as kTokyoEvening.
const QDateTime kNow(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());

// One accepted command line and the request it must give. The year-range tests at the end reuse
// the type for its name and arguments only and fill the other fields with zeros and empty values.
struct ParseCase {
    const char* name;
    QStringList arguments;
    double latitudeDeg;
    double longitudeEastDeg;
    const char* zone;
    QDateTime local;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

// Must stay above kTokyoEvening: namespace-scope objects in one source file are initialised in
// order of definition, and that one uses this zone.
const QTimeZone kTokyo("Asia/Tokyo");

class SkyCommandArguments : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SkyCommandArguments, Parsed)
{
    const ParseCase& c = GetParam();
    const SkyCommandParse parsed = parseSkyCommand(c.arguments, kNow);
    ASSERT_TRUE(parsed.request.has_value()) << parsed.problem.toStdString();
    EXPECT_TRUE(parsed.problem.isEmpty());
    EXPECT_DOUBLE_EQ(parsed.request->place.latitudeDeg, c.latitudeDeg);
    EXPECT_DOUBLE_EQ(parsed.request->place.longitudeEastDeg, c.longitudeEastDeg);
    EXPECT_EQ(parsed.request->place.timeZoneId, QByteArray(c.zone));
    EXPECT_EQ(parsed.request->localDateTime, c.local);
    // QDateTime equality compares instants, so the line above accepts any zone showing the same
    // moment: 21:00 in Etc/GMT-9 equals kTokyoEvening. The zone id therefore needs its own check.
    EXPECT_EQ(parsed.request->localDateTime.timeZone().id(), QByteArray(c.zone));
}

const QDateTime kTokyoEvening(QDate(2026, 12, 16), QTime(21, 0), kTokyo);

// Options left out take the defaults, Tokyo's position and Asia/Tokyo. A place given alone leaves
// the zone at Asia/Tokyo, and a zone given alone leaves the position at Tokyo, as in EtcUtcZone.
// PlaceAsCapitalName also puts --place before --sky, so the parser may not rely on their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkyCommandArguments,
    ::testing::Values(ParseCase{"DateOnlyMeansTokyo",
                                {"--sky", "2026-12-16 21:00"},
                                35.6812,
                                139.7671,
                                "Asia/Tokyo",
                                kTokyoEvening},
                      ParseCase{"PlaceAsCoordinates",
                                {"--sky", "2026-12-16 21:00", "--place", "43.06,141.35"},
                                43.06,
                                141.35,
                                "Asia/Tokyo",
                                kTokyoEvening},
                      ParseCase{"PlaceAsCapitalName",
                                {"--place", "那覇", "--sky", "2026-12-16 21:00"},
                                26.2124,
                                127.6809,
                                "Asia/Tokyo",
                                kTokyoEvening},
                      ParseCase{
                          "OtherZone",
                          {"--sky", "2026-07-01 22:30:15", "--place", "40.71,-74.01", "--timezone",
                           "America/New_York"},
                          40.71,
                          -74.01,
                          "America/New_York",
                          QDateTime(QDate(2026, 7, 1), QTime(22, 30, 15), QTimeZone("America/New_York"))},
                      // Zones the system has that Qt's list of available zones leaves out.
                      ParseCase{"EtcUtcZone",
                                {"--sky", "2026-12-16 12:00", "--timezone", "Etc/UTC"},
                                35.6812,
                                139.7671,
                                "Etc/UTC",
                                QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc())},
                      // POSIX signs: Etc/GMT-9 is nine hours east of Greenwich, the same instant as Tokyo.
                      ParseCase{"EtcGmtMinusNineZone",
                                {"--sky", "2026-12-16 21:00", "--timezone", "Etc/GMT-9"},
                                35.6812,
                                139.7671,
                                "Etc/GMT-9",
                                kTokyoEvening},
                      ParseCase{"FirstYear",
                                {"--sky", "1000-01-01 00:00"},
                                35.6812,
                                139.7671,
                                "Asia/Tokyo",
                                QDateTime(QDate(1000, 1, 1), QTime(0, 0), kTokyo)},
                      ParseCase{"LastYear",
                                {"--sky", "2999-12-31 23:59"},
                                35.6812,
                                139.7671,
                                "Asia/Tokyo",
                                QDateTime(QDate(2999, 12, 31), QTime(23, 59), kTokyo)},
                      ParseCase{"Now", {"--sky", "now"}, 35.6812, 139.7671, "Asia/Tokyo", kTokyoEvening}),
    lumivex::testing::CaseName{});

// A refusal names the argument at fault and says why.
struct RefusalCase {
    const char* name;
    QStringList arguments;
    // Text the message must contain, not always as typed: 2026-13-01 is reported as "13 月", and
    // 2027-02-30 with its year, month and day spelled out.
    const char* named;   // the argument or value the message names
    const char* reason;  // a part of the reason
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkyCommandRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SkyCommandRefusals, SayWhichArgumentAndWhy)
{
    const RefusalCase& c = GetParam();
    const SkyCommandParse parsed = parseSkyCommand(c.arguments, kNow);
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_TRUE(parsed.problem.contains(QString::fromUtf8(c.named))) << parsed.problem.toStdString();
    EXPECT_TRUE(parsed.problem.contains(QString::fromUtf8(c.reason))) << parsed.problem.toStdString();
    // The command's error is expected to be one line, so a reason must not bring a line break of
    // its own.
    EXPECT_FALSE(parsed.problem.contains(QLatin1Char('\n')));
}

// The date cases go through the shape of the text, the month, the day of that month, the time and
// the year. 2100 divides by 100 but not by 400, so its February has 28 days, as 2027's does. Years
// 0999 and 3000 lie just outside the accepted 1000 to 2999.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkyCommandRefusals,
    ::testing::Values(
        RefusalCase{"MissingDate", {"--sky"}, "--sky", "値がありません"},
        RefusalCase{"NoSkyOption", {"--place", "35,139"}, "--sky", "日時"},
        RefusalCase{"NotADate", {"--sky", "tomorrow"}, "tomorrow", "形が違います"},
        RefusalCase{"BadMonth", {"--sky", "2026-13-01 21:00"}, "13 月", "12 月まで"},
        RefusalCase{"DayTheMonthLacks", {"--sky", "2027-02-30 21:00"}, "2027 年 2 月 30 日", "28 日まで"},
        RefusalCase{"LeapDayOfACommonYear", {"--sky", "2100-02-29 21:00"}, "2100 年 2 月 29 日", "28 日まで"},
        RefusalCase{"BadTime", {"--sky", "2026-12-16 25:00"}, "25:00", "23:59:59"},
        RefusalCase{"YearBeforeTheEphemerides", {"--sky", "0999-12-31 23:59"}, "0999", "1000 年から 2999 年"},
        RefusalCase{"YearZero", {"--sky", "0000-01-01 00:00"}, "0000", "1000 年から 2999 年"},
        RefusalCase{"YearBeforeOne", {"--sky", "-0001-01-01 00:00"}, "-0001", "1000 年から 2999 年"},
        RefusalCase{"YearAfterTheEphemerides", {"--sky", "3000-01-01 00:00"}, "3000", "1000 年から 2999 年"},
        // New York's clocks go from 02:00 to 03:00 on 2026-03-08.
        RefusalCase{"HourSkippedByDaylightSaving",
                    {"--sky", "2026-03-08 02:30", "--timezone", "America/New_York"},
                    "02:30",
                    "夏時間"},
        RefusalCase{
            "LatitudeOutOfRange", {"--sky", "2026-12-16 21:00", "--place", "95,139"}, "95", "-90 から 90"},
        RefusalCase{"LongitudeOutOfRange",
                    {"--sky", "2026-12-16 21:00", "--place", "35,200"},
                    "200",
                    "-180 から 180"},
        RefusalCase{"OneCoordinate", {"--sky", "2026-12-16 21:00", "--place", "35.68"}, "35.68", "緯度,東経"},
        RefusalCase{
            "UnknownCapital", {"--sky", "2026-12-16 21:00", "--place", "東京都"}, "東京都", "県庁所在地名"},
        RefusalCase{"UnknownZone",
                    {"--sky", "2026-12-16 21:00", "--timezone", "Asia/Edo"},
                    "Asia/Edo",
                    "タイムゾーン"},
        // Qt alone would take any word as a POSIX rule for UTC.
        RefusalCase{
            "WordAsZone", {"--sky", "2026-12-16 21:00", "--timezone", "Tokyo"}, "Tokyo", "タイムゾーン"},
        RefusalCase{"UnknownOption",
                    {"--sky", "2026-12-16 21:00", "--colour", "red"},
                    "--colour",
                    "知らないオプション"},
        RefusalCase{"StrayArgument", {"--sky", "2026-12-16 21:00", "extra"}, "extra", "余分な引数"},
        RefusalCase{"RepeatedOption", {"--sky", "2026-12-16 21:00", "--sky", "now"}, "--sky", "二度"}),
    lumivex::testing::CaseName{});

// Splits the table into rows at newlines and cells at tabs. Empty lines are dropped, so a final
// newline adds no row, but empty cells are kept, so a blank cell neither shifts the columns nor
// hides from the checks.
std::vector<QStringList> tableRows(const QString& table)
{
    std::vector<QStringList> rows;
    for (const QString& line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

// Minutes after local midnight of "HH:MM".
int minutesOf(const QString& hhmm)
{
    const QTime time = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
    // A cell such as "-" fails here without ending the test; an invalid QTime gives -1 for both
    // parts, so -61 comes back and the caller's comparison fails too.
    EXPECT_TRUE(time.isValid()) << hhmm.toStdString();
    return time.hour() * 60 + time.minute();
}

// 2026-12-16 21:00 in Tokyo; reference values: Astronomy Engine 2.1.19
// (tests/sky/reference_ephemeris.h), converted to local time (UTC+9).
class SkyTableTokyo : public ::testing::Test {
protected:
    // Parses a real command line instead of building the request by hand, then keeps only the
    // split table. A fatal failure here makes GoogleTest skip the test body, so the tests never
    // see an unfilled rows_.
    void SetUp() override
    {
        const std::optional<SkyCommandRequest> request =
            parseSkyCommand({QStringLiteral("--sky"), QStringLiteral("2026-12-16 21:00")}, kNow).request;
        ASSERT_TRUE(request.has_value());
        // Orion's label point (altitude 43.7573 then), and one near the south
        // celestial pole that Tokyo never sees.
        const std::vector<ConstellationLabelPoint> labels{{QStringLiteral("オリオン"), {80.0, 3.0}},
                                                          {QStringLiteral("はちぶんぎ"), {315.0, -85.0}}};
        rows_ = tableRows(skyTable(*request, labels));
    }

    // Looks for the name in the first cell and returns null when no row has it, so callers that
    // read cells assert first. The pointer leads into rows_, which stays unchanged after SetUp.
    const QStringList* rowNamed(const QString& name) const
    {
        for (const QStringList& row : rows_) {
            if (row.value(0) == name)
                return &row;
        }
        return nullptr;
    }

    // Row 0 is the header, rows 1 to 9 the bodies, and constellations follow. The cells are name,
    // right ascension, declination, altitude, azimuth, rise, transit, set and the Moon's lit
    // fraction, at indexes 0 to 8.
    std::vector<QStringList> rows_;
};

TEST_F(SkyTableTokyo, HeaderThenNineBodiesThenVisibleConstellations)
{
    // Header, nine bodies and one constellation: two label points went in, but the one at
    // declination -85 is below Tokyo's horizon and must be left out. The assert also bounds the
    // indexing below.
    ASSERT_EQ(rows_.size(), 1u + 9u + 1u);
    for (const QStringList& row : rows_)
        EXPECT_EQ(row.size(), 9) << row.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows_[0].value(1), QStringLiteral("赤経(度)"));
    const QStringList expectedNames{"太陽", "月",   "水星",   "金星",   "火星",
                                    "木星", "土星", "天王星", "海王星", "オリオン"};
    for (qsizetype i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ(rows_[static_cast<std::size_t>(i + 1)].value(0), expectedNames[i]);
    EXPECT_EQ(rowNamed(QStringLiteral("はちぶんぎ")), nullptr);
}

TEST_F(SkyTableTokyo, MoonRowAgreesWithReference)
{
    const QStringList* moon = rowNamed(QStringLiteral("月"));
    ASSERT_NE(moon, nullptr);
    // Angles are in degrees, so 2.0 / 60.0 allows two arcminutes.
    EXPECT_NEAR(moon->value(1).toDouble(), 345.33174, 2.0 / 60.0);
    EXPECT_NEAR(moon->value(2).toDouble(), -4.31675, 2.0 / 60.0);
    EXPECT_NEAR(moon->value(3).toDouble(), 21.8397, 2.0 / 60.0);
    EXPECT_NEAR(moon->value(4).toDouble(), 247.4027, 2.0 / 60.0);
    // Rise 02:06:44, transit 07:58:54, set 13:59:29 UTC.
    EXPECT_NEAR(minutesOf(moon->value(5)), 11 * 60 + 7, 2);
    // Local time is UTC+9: 07:58:54 becomes 16:58:54, to the nearest minute 16:59. The two minutes
    // of tolerance also cover a cell given only to the minute.
    EXPECT_NEAR(minutesOf(moon->value(6)), 16 * 60 + 59, 2);
    EXPECT_NEAR(minutesOf(moon->value(7)), 22 * 60 + 59, 2);
    EXPECT_NEAR(moon->value(8).toDouble(), 0.4273, 0.005);
}

TEST_F(SkyTableTokyo, SunAndPlanetsHaveNoLitFraction)
{
    for (const char* name : {"太陽", "金星", "土星"}) {
        const QStringList* row = rowNamed(QString::fromUtf8(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->value(8), QStringLiteral("-")) << name;
    }
    // Sunrise 21:43:36, sunset 07:29:01 UTC.
    const QStringList* sun = rowNamed(QStringLiteral("太陽"));
    // 21:43:36 plus nine hours passes midnight and gives 06:43:36 on the 16th, so the cell shows
    // the sunrise of the local date.
    EXPECT_NEAR(minutesOf(sun->value(5)), 6 * 60 + 44, 2);
    EXPECT_NEAR(minutesOf(sun->value(7)), 16 * 60 + 29, 2);
}

TEST_F(SkyTableTokyo, ConstellationRowGivesLabelAltitude)
{
    const QStringList* orion = rowNamed(QStringLiteral("オリオン"));
    ASSERT_NE(orion, nullptr);
    // The label's right ascension comes back as it was passed in SetUp, printed with four
    // decimals; a shift to the equinox of date would show here.
    EXPECT_EQ(orion->value(1), QStringLiteral("80.0000"));
    EXPECT_NEAR(orion->value(3).toDouble(), 43.7573, 1.0 / 60.0);
    // Rise 08:10:54 UTC is 17:11 local.
    EXPECT_NEAR(minutesOf(orion->value(5)), 17 * 60 + 11, 2);
}

TEST(SkyCommand, BadArgumentsPrintOneLineNamingTheArgumentAndExitTwo)
{
    char program[] = "lumivexmenu";
    char sky[] = "--sky";
    char date[] = "tomorrow";
    char* argv[] = {program, sky, date};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runSkyCommand(3, argv, {}, out, err), 2);
    EXPECT_TRUE(out.str().empty());
    const QString line = QString::fromStdString(err.str());
    EXPECT_EQ(line.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(line.startsWith(QStringLiteral("lumivexmenu: --sky の「tomorrow」"))) << err.str();
    EXPECT_TRUE(line.contains(QStringLiteral("形が違います"))) << err.str();
}

TEST(SkyCommand, RecognisesTheOptionAnywhere)
{
    char program[] = "lumivexmenu";
    char place[] = "--place";
    char where[] = "札幌";
    char sky[] = "--sky";
    char* withSky[] = {program, place, where, sky};
    char* withoutSky[] = {program, place, where};
    EXPECT_TRUE(asksForSkyTable(4, withSky));
    EXPECT_FALSE(asksForSkyTable(3, withoutSky));
}

// The real program: no conf.txt in its folder, no display, and a platform
// plugin that would abort if any window system were touched.
struct ProgramRun {
    // The starting values describe a failed run, so a result that was never filled in cannot pass
    // for success.
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class SkyCommandProgram : public ::testing::Test {
protected:
    ProgramRun run(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Overrides a value such as offscreen inherited from the test runner, under which a
        // program that opened a window system could still exit normally.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder_.path());
        process.start(QStringLiteral(LUMIVEX_VIEWER_PATH), arguments);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a timeout of 60 seconds the checks go on, and the
        // QProcess destructor kills the child.
        EXPECT_TRUE(process.waitForFinished(60000));
        return ProgramRun{process.exitStatus(), process.exitCode(), process.readAllStandardOutput(),
                          process.readAllStandardError()};
    }

    // GoogleTest creates a fixture object per test, so each test gets a new empty folder, removed
    // by the destructor.
    QTemporaryDir folder_;
};

TEST_F(SkyCommandProgram, PrintsTheTableWithoutSettingsOrDisplay)
{
    const ProgramRun process = run({QStringLiteral("--sky"), QStringLiteral("2026-12-16 21:00")});
    EXPECT_EQ(process.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(process.exitCode, 0) << process.err.toStdString();
    const std::vector<QStringList> rows = tableRows(QString::fromUtf8(process.out));
    ASSERT_GT(rows.size(), 10u);
    EXPECT_EQ(rows[1].value(0), QStringLiteral("太陽"));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("月"));
    // The built-in constellation table: Orion's label is up at 21:00 in December.
    bool orionListed = false;
    // Scans all rows, so the test does not depend on which other constellations are up or in what
    // order they come.
    for (const QStringList& row : rows)
        orionListed = orionListed || row.value(0) == QStringLiteral("オリオン");
    EXPECT_TRUE(orionListed);
}

TEST_F(SkyCommandProgram, BadArgumentsExitTwoWithTheReasonThenTheUsage)
{
    const ProgramRun process = run({QStringLiteral("--sky"), QStringLiteral("2026-12-16 21:00"),
                                    QStringLiteral("--place"), QStringLiteral("north")});
    EXPECT_EQ(process.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(process.exitCode, 2);
    EXPECT_TRUE(process.out.isEmpty());
    const QStringList lines = QString::fromUtf8(process.err).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("lumivexmenu: --place の「north」")))
        << process.err.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("使い方:"));
    EXPECT_TRUE(process.err.contains("--sky \"YYYY-MM-DD HH:MM\""));
}

// Hostile arguments are echoed cleaned and cut: nothing reaches the terminal
// that could move the cursor, retitle the window, ring the bell or reverse text.
struct HostileCase {
    const char* name;
    QStringList arguments;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the parameter through WithParamInterface because SkyCommandProgram already derives from
// ::testing::Test; TestWithParam would add a second copy of that base.
class HostileSkyArguments : public SkyCommandProgram, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSkyArguments, EchoedWithoutControlsAndCapped)
{
    const ProgramRun process = run(GetParam().arguments);
    EXPECT_EQ(process.exitCode, 2);
    const QString first = QString::fromUtf8(process.err).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("lumivexmenu: "))) << process.err.toStdString();
    EXPECT_TRUE(lumivex::testing::isConsoleSafe(first));
    // The reason and a recognisable head of the value, never the whole flood.
    EXPECT_LT(first.size(), 400) << first.toStdString();
}

// The cases put control characters into a zone, a place, a date and an option name in turn. In a
// new one, a \x escape takes in every hex digit that follows, so the next character must not be
// one unless the literal is split. HugePlace stays below the 128 KiB that Linux allows for one
// argument, so the process can start.
INSTANTIATE_TEST_SUITE_P(
    Arguments, HostileSkyArguments,
    ::testing::Values(HostileCase{"EscapeInZone", {"--sky", "now", "--timezone", "Asia/Tokyo\x1b[31m"}},
                      HostileCase{"TitleSequenceInPlace",
                                  {"--sky", "now", "--place", QStringLiteral("\x1b]0;T\a\u202Eplace")}},
                      HostileCase{"EscapeInDate", {"--sky", "2026-12-16\x1b[2J 21:00"}},
                      HostileCase{"EscapeAsOption", {"--sky", "now", "--\x1b[31mred", "x"}},
                      HostileCase{"HugePlace",
                                  {"--sky", "now", "--place", QString(100'000, QLatin1Char('x'))}}),
    lumivex::testing::CaseName{});

// Every date the command accepts prints every cell, at both ends of the
// ephemerides' years and across the date line.
class SkyTableAtTheEndsOfTheYearRange : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SkyTableAtTheEndsOfTheYearRange, FullCells)
{
    const std::optional<SkyCommandRequest> request = parseSkyCommand(GetParam().arguments, kNow).request;
    ASSERT_TRUE(request.has_value());
    const std::vector<QStringList> rows = tableRows(skyTable(*request, {}));
    ASSERT_EQ(rows.size(), 10u);
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 9);
        for (const QString& cell : row)
            EXPECT_FALSE(cell.isEmpty()) << row.join(QLatin1Char('|')).toStdString();
    }
    // The Sun rises and sets in Tokyo every day of every year.
    const QStringList& sun = rows[1];
    for (int column = 5; column <= 7; ++column)
        EXPECT_TRUE(QTime::fromString(sun[column], QStringLiteral("HH:mm")).isValid())
            << sun[column].toStdString();
}

// The year limit applies to the date as typed in its zone, so the instants reach past it in UTC.
// Etc/GMT-14 is 14 hours ahead, and its 1000-01-01 00:00 is 0999-12-31 10:00 UTC; Etc/GMT+12 is 12
// hours behind, and its 2999-12-31 23:59 is 3000-01-01 11:59 UTC. The calculation has to cover
// those margins too.
INSTANTIATE_TEST_SUITE_P(
    Years, SkyTableAtTheEndsOfTheYearRange,
    ::testing::Values(ParseCase{"FirstDay", {"--sky", "1000-01-01 00:00"}, 0, 0, "", {}},
                      ParseCase{"FirstDayEastOfGreenwich",
                                {"--sky", "1000-01-01 00:00", "--timezone", "Etc/GMT-14"},
                                0,
                                0,
                                "",
                                {}},
                      ParseCase{"LastDay", {"--sky", "2999-12-31 23:59"}, 0, 0, "", {}},
                      ParseCase{"LastDayWestOfGreenwich",
                                {"--sky", "2999-12-31 23:59", "--timezone", "Etc/GMT+12"},
                                0,
                                0,
                                "",
                                {}}),
    lumivex::testing::CaseName{});

}  // namespace
}  // namespace lumivex::sky
