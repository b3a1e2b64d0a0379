#include "sky/sky_command.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimeZone>
#include <sstream>

#include "reference_ephemeris.h"

namespace lumivex::sky {
namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());

struct ParseCase {
    const char* name;
    QStringList arguments;
    bool accepted;
    double latitudeDeg;       // when accepted
    double longitudeEastDeg;  // when accepted
    const char* zone;         // when accepted
    QDateTime local;          // when accepted
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

const QTimeZone kTokyo("Asia/Tokyo");

class SkyCommandArguments : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SkyCommandArguments, ParsedOrRefused)
{
    const ParseCase& c = GetParam();
    const std::optional<SkyCommandRequest> request = parseSkyCommand(c.arguments, kNow);
    ASSERT_EQ(request.has_value(), c.accepted);
    if (!request)
        return;
    EXPECT_DOUBLE_EQ(request->place.latitudeDeg, c.latitudeDeg);
    EXPECT_DOUBLE_EQ(request->place.longitudeEastDeg, c.longitudeEastDeg);
    EXPECT_EQ(request->place.timeZoneId, QByteArray(c.zone));
    EXPECT_EQ(request->localDateTime, c.local);
    EXPECT_EQ(request->localDateTime.timeZone().id(), QByteArray(c.zone));
}

const QDateTime kTokyoEvening(QDate(2026, 12, 16), QTime(21, 0), kTokyo);

INSTANTIATE_TEST_SUITE_P(
    Cases, SkyCommandArguments,
    ::testing::Values(
        ParseCase{"DateOnlyMeansTokyo",
                  {"--sky", "2026-12-16 21:00"},
                  true,
                  35.6812,
                  139.7671,
                  "Asia/Tokyo",
                  kTokyoEvening},
        ParseCase{"PlaceAsCoordinates",
                  {"--sky", "2026-12-16 21:00", "--place", "43.06,141.35"},
                  true,
                  43.06,
                  141.35,
                  "Asia/Tokyo",
                  kTokyoEvening},
        ParseCase{"PlaceAsCapitalName",
                  {"--place", "那覇", "--sky", "2026-12-16 21:00"},
                  true,
                  26.2124,
                  127.6809,
                  "Asia/Tokyo",
                  kTokyoEvening},
        ParseCase{
            "OtherZone",
            {"--sky", "2026-07-01 22:30:15", "--place", "40.71,-74.01", "--timezone", "America/New_York"},
            true,
            40.71,
            -74.01,
            "America/New_York",
            QDateTime(QDate(2026, 7, 1), QTime(22, 30, 15), QTimeZone("America/New_York"))},
        ParseCase{"Now", {"--sky", "now"}, true, 35.6812, 139.7671, "Asia/Tokyo", kTokyoEvening},
        ParseCase{"MissingDate", {"--sky"}, false, 0, 0, "", {}},
        ParseCase{"NoSkyOption", {"--place", "35,139"}, false, 0, 0, "", {}},
        ParseCase{"BadDate", {"--sky", "2026-13-01 21:00"}, false, 0, 0, "", {}},
        ParseCase{"BadTime", {"--sky", "2026-12-16 25:00"}, false, 0, 0, "", {}},
        ParseCase{
            "LatitudeOutOfRange", {"--sky", "2026-12-16 21:00", "--place", "95,139"}, false, 0, 0, "", {}},
        ParseCase{
            "LongitudeOutOfRange", {"--sky", "2026-12-16 21:00", "--place", "35,200"}, false, 0, 0, "", {}},
        ParseCase{"OneCoordinate", {"--sky", "2026-12-16 21:00", "--place", "35.68"}, false, 0, 0, "", {}},
        ParseCase{"UnknownCapital", {"--sky", "2026-12-16 21:00", "--place", "東京都"}, false, 0, 0, "", {}},
        ParseCase{
            "UnknownZone", {"--sky", "2026-12-16 21:00", "--timezone", "Asia/Edo"}, false, 0, 0, "", {}},
        ParseCase{"UnknownOption", {"--sky", "2026-12-16 21:00", "--colour", "red"}, false, 0, 0, "", {}},
        ParseCase{"RepeatedOption", {"--sky", "2026-12-16 21:00", "--sky", "now"}, false, 0, 0, "", {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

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
    EXPECT_TRUE(time.isValid()) << hhmm.toStdString();
    return time.hour() * 60 + time.minute();
}

// 2026-12-16 21:00 in Tokyo; reference values: Astronomy Engine 2.1.19
// (tests/sky/reference_ephemeris.h), converted to local time (UTC+9).
class SkyTableTokyo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<SkyCommandRequest> request =
            parseSkyCommand({QStringLiteral("--sky"), QStringLiteral("2026-12-16 21:00")}, kNow);
        ASSERT_TRUE(request.has_value());
        // Orion's label point (altitude 43.7573 then), and one near the south
        // celestial pole that Tokyo never sees.
        const std::vector<ConstellationLabelPoint> labels{{QStringLiteral("オリオン"), {80.0, 3.0}},
                                                          {QStringLiteral("はちぶんぎ"), {315.0, -85.0}}};
        rows_ = tableRows(skyTable(*request, labels));
    }

    const QStringList* rowNamed(const QString& name) const
    {
        for (const QStringList& row : rows_) {
            if (row.value(0) == name)
                return &row;
        }
        return nullptr;
    }

    std::vector<QStringList> rows_;
};

TEST_F(SkyTableTokyo, HeaderThenNineBodiesThenVisibleConstellations)
{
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
    EXPECT_NEAR(moon->value(1).toDouble(), 345.33174, 2.0 / 60.0);
    EXPECT_NEAR(moon->value(2).toDouble(), -4.31675, 2.0 / 60.0);
    EXPECT_NEAR(moon->value(3).toDouble(), 21.8397, 2.0 / 60.0);
    EXPECT_NEAR(moon->value(4).toDouble(), 247.4027, 2.0 / 60.0);
    // Rise 02:06:44, transit 07:58:54, set 13:59:29 UTC.
    EXPECT_NEAR(minutesOf(moon->value(5)), 11 * 60 + 7, 2);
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
    EXPECT_NEAR(minutesOf(sun->value(5)), 6 * 60 + 44, 2);
    EXPECT_NEAR(minutesOf(sun->value(7)), 16 * 60 + 29, 2);
}

TEST_F(SkyTableTokyo, ConstellationRowGivesLabelAltitude)
{
    const QStringList* orion = rowNamed(QStringLiteral("オリオン"));
    ASSERT_NE(orion, nullptr);
    EXPECT_EQ(orion->value(1), QStringLiteral("80.0000"));
    EXPECT_NEAR(orion->value(3).toDouble(), 43.7573, 1.0 / 60.0);
    // Rise 08:10:54 UTC is 17:11 local.
    EXPECT_NEAR(minutesOf(orion->value(5)), 17 * 60 + 11, 2);
}

TEST(SkyCommand, BadArgumentsPrintOneUsageLineAndExitTwo)
{
    char program[] = "lumivexmenu";
    char sky[] = "--sky";
    char date[] = "tomorrow";
    char* argv[] = {program, sky, date};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runSkyCommand(3, argv, {}, out, err), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(err.str(), skyCommandUsage().toStdString() + "\n");
    EXPECT_TRUE(skyCommandUsage().startsWith(QStringLiteral("使い方")));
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
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder_.path());
        process.start(QStringLiteral(LUMIVEX_VIEWER_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return ProgramRun{process.exitStatus(), process.exitCode(), process.readAllStandardOutput(),
                          process.readAllStandardError()};
    }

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
    for (const QStringList& row : rows)
        orionListed = orionListed || row.value(0) == QStringLiteral("オリオン");
    EXPECT_TRUE(orionListed);
}

TEST_F(SkyCommandProgram, BadArgumentsExitTwo)
{
    const ProgramRun process = run({QStringLiteral("--sky"), QStringLiteral("2026-12-16 21:00"),
                                    QStringLiteral("--place"), QStringLiteral("north")});
    EXPECT_EQ(process.exitCode, 2);
    EXPECT_TRUE(process.out.isEmpty());
    const QString err = QString::fromUtf8(process.err);
    EXPECT_EQ(err.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("使い方")));
}

}  // namespace
}  // namespace lumivex::sky
