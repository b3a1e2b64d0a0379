/*
 * Checks the conversion between calendar time and Julian dates in both directions. skyMomentAt
 * turns a QDateTime into a moment holding UTC, UT1 and TT, each split into two doubles, and the
 * tests read it back either as a sum or as a difference between scales; utcDateTimeOfJd covers the
 * way back. Two tables drive the parameterised suites, one for leap seconds and one for dates
 * around year 1.
 */
#include "sky/sky_moment.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QTimeZone>

namespace lumivex::sky {
namespace {

// 2026-12-16 21:00 in Tokyo (UTC+9, no daylight saving) is 12:00 UTC, Julian
// date 2461391.0 (2451545.0 at 2000-01-01 12:00 plus 9846 days).
TEST(SkyMoment, LocalTimeInTokyoBecomesUtcJulianDate)
{
    const std::optional<SkyMoment> moment =
        skyMomentAt(QDateTime(QDate(2026, 12, 16), QTime(21, 0), QTimeZone("Asia/Tokyo")));
    ASSERT_TRUE(moment.has_value());
    EXPECT_NEAR(utcJd(*moment), 2461391.0, 1e-9);
    // UT1 is expected to equal UTC here: 1e-9 day is about 86 microseconds, which leaves no room
    // for a larger UT1 - UTC correction.
    EXPECT_NEAR(moment->ut1Jd1 + moment->ut1Jd2, 2461391.0, 1e-9);
}

// TT - UTC = (TAI - UTC) + 32.184 s. TAI - UTC: 32 s from 1999 to 2005,
// 37 s since 2017-01-01 (IERS Bulletin C).
struct TimeScaleCase {
    const char* name;
    QDateTime utc;
    double ttMinusUtcSeconds;
};

void PrintTo(const TimeScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerrestrialTime : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(TerrestrialTime, AddsLeapSecondsAndTheTaiOffset)
{
    const std::optional<SkyMoment> moment = skyMomentAt(GetParam().utc);
    ASSERT_TRUE(moment.has_value());
    // Like parts are subtracted first, because a whole Julian date near 2.46 million resolves only
    // about 40 microseconds in a double, close to the 1e-4 s tolerance.
    const double differenceSeconds =
        ((moment->ttJd1 - moment->utcJd1) + (moment->ttJd2 - moment->utcJd2)) * 86400.0;
    EXPECT_NEAR(differenceSeconds, GetParam().ttMinusUtcSeconds, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    LeapSeconds, TerrestrialTime,
    ::testing::Values(
        TimeScaleCase{"Y2000", QDateTime(QDate(2000, 1, 1), QTime(12, 0), QTimeZone::utc()), 64.184},
        TimeScaleCase{"Y2026", QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc()), 69.184}),
    [](const ::testing::TestParamInfo<TimeScaleCase>& info) { return info.param.name; });

// Across the start of the era: Qt names 1 BC year -1, ERFA year 0. Julian
// dates of the proleptic Gregorian calendar: 0001-01-01 00:00 is 1721425.5,
// and 1 BC (divisible by 400 counted astronomically) has 366 days.
struct EraCase {
    const char* name;
    QDateTime utc;
    double utcJd;
};

void PrintTo(const EraCase& c, std::ostream* os)
{
    *os << c.name;
}

class AcrossTheEra : public ::testing::TestWithParam<EraCase> {};

TEST_P(AcrossTheEra, DateTimeAndJulianDateAgree)
{
    const std::optional<SkyMoment> moment = skyMomentAt(GetParam().utc);
    ASSERT_TRUE(moment.has_value());
    EXPECT_NEAR(utcJd(*moment), GetParam().utcJd, 1e-9);
    EXPECT_EQ(utcDateTimeOfJd(GetParam().utcJd), GetParam().utc);
}

// The noon case is 1721425.5 - 0.5 = 1721425.0, as a Julian day turns over at noon. The last case,
// 1721059.5, fails if 1 BC is taken for a 365-day year.
INSTANTIATE_TEST_SUITE_P(
    Dates, AcrossTheEra,
    ::testing::Values(
        EraCase{"FirstDayOfYearOne", QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc()), 1721425.5},
        EraCase{"LastNoonOfOneBc", QDateTime(QDate(-1, 12, 31), QTime(12, 0), QTimeZone::utc()), 1721425.0},
        EraCase{"FirstDayOfOneBc", QDateTime(QDate(-1, 1, 1), QTime(0, 0), QTimeZone::utc()),
                1721425.5 - 366.0}),
    [](const ::testing::TestParamInfo<EraCase>& info) { return info.param.name; });

TEST(SkyMoment, InvalidDateTimeHasNoMoment)
{
    EXPECT_FALSE(skyMomentAt(QDateTime()).has_value());
}

TEST(SkyMoment, JulianDateBackToUtcDateTime)
{
    EXPECT_EQ(utcDateTimeOfJd(2461391.0), QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc()));
    // 2451544.5 is the midnight that starts 2000-01-01, so adding 0.75 day gives 18:00.
    EXPECT_EQ(utcDateTimeOfJd(2451544.5 + 0.75),
              QDateTime(QDate(2000, 1, 1), QTime(18, 0), QTimeZone::utc()));
}

}  // namespace
}  // namespace lumivex::sky
