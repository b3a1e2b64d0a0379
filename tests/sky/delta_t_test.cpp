#include "sky/delta_t.h"

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <QTimeZone>

#include "sky/body_position.h"
#include "sky/sky_moment.h"

namespace lumivex::sky {
namespace {

// ΔT at the start of a year, from the table of historical values in Espenak
// and Meeus, "Five Millennium Canon of Solar Eclipses" (NASA TP-2006-214141),
// Table 1-1, with its standard error; 2020 from the IERS (Bulletin A,
// UT1 - UTC = -0.18 s: ΔT = 69.184 + 0.18 = 69.36 s).
struct DeltaTCase {
    const char* name;
    int year;
    double deltaTSeconds;
    double toleranceSeconds;
};

void PrintTo(const DeltaTCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeltaTOfTheMoment : public ::testing::TestWithParam<DeltaTCase> {};

TEST_P(DeltaTOfTheMoment, MatchesThePublishedValue)
{
    const DeltaTCase& c = GetParam();
    const std::optional<SkyMoment> moment =
        skyMomentAt(QDateTime(QDate(c.year, 1, 1), QTime(0, 0), QTimeZone::utc()));
    ASSERT_TRUE(moment.has_value());
    EXPECT_NEAR(deltaTSeconds(*moment), c.deltaTSeconds, c.toleranceSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    PublishedTable, DeltaTOfTheMoment,
    ::testing::Values(DeltaTCase{"Y1000", 1000, 1570.0, 10.0}, DeltaTCase{"Y1500", 1500, 200.0, 10.0},
                      DeltaTCase{"Y1600", 1600, 120.0, 2.0}, DeltaTCase{"Y1800", 1800, 14.0, 1.0},
                      DeltaTCase{"Y1900", 1900, -2.7, 0.5}, DeltaTCase{"Y1950", 1950, 29.1, 0.5},
                      // From 1960 the leap-second table gives TT - UTC; UT1 is
                      // taken as UTC, within 0.9 s.
                      DeltaTCase{"Y1990", 1990, 56.9, 1.0}, DeltaTCase{"Y2000", 2000, 63.8, 1.0},
                      DeltaTCase{"Y2020", 2020, 69.36, 1.0}),
    [](const ::testing::TestParamInfo<DeltaTCase>& info) { return info.param.name; });

// Past the leap-second table ΔT keeps growing as the model says, instead of
// staying at the table's last 69.2 s.
TEST(DeltaT, FutureFollowsTheModel)
{
    const std::optional<SkyMoment> moment =
        skyMomentAt(QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc()));
    ASSERT_TRUE(moment.has_value());
    // Espenak-Meeus for 2050-2150 at 2100.04: -20 + 32 (2.8004)^2 - 0.5628 (49.96) = 202.8 s.
    EXPECT_NEAR(deltaTSeconds(*moment), 202.8, 1.0);
}

// Neighbouring pieces of the polynomial join: no jump over 2 s at a seam.
TEST(DeltaT, PiecesJoin)
{
    for (double seam : {500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0,
                        2050.0, 2150.0}) {
        SCOPED_TRACE(seam);
        EXPECT_NEAR(deltaTSecondsOfYear(seam - 1e-6), deltaTSecondsOfYear(seam), 2.0);
    }
}

// The Moon moves its own width in an hour, so ΔT matters most for it: in
// year 1000 the clock is 26 minutes behind TT. Its place at a clock time
// must be where the lunar theory puts it at that time plus the tabled
// 1570 s, not at the clock time itself (14' away).
TEST(DeltaT, MoonInYearOneThousandIsWhereTheTabledDeltaTPutsIt)
{
    const std::optional<SkyMoment> moment =
        skyMomentAt(QDateTime(QDate(1000, 6, 15), QTime(21, 0), QTimeZone::utc()));
    ASSERT_TRUE(moment.has_value());
    const double geocentre[3] = {0.0, 0.0, 0.0};
    const EquatorialJ2000 shown = bodyPositionAt(SolarSystemBody::Moon, *moment, geocentre).direction;

    double moonAtTt[2][3];
    const double clockJd = utcJd(*moment);
    eraMoon98(clockJd, 1570.0 / 86400.0, moonAtTt);
    const EquatorialJ2000 expected = directionOf(moonAtTt[0]);
    const double separationArcmin = eraSeps(shown.raDeg * ERFA_DD2R, shown.decDeg * ERFA_DD2R,
                                            expected.raDeg * ERFA_DD2R, expected.decDeg * ERFA_DD2R) *
                                    ERFA_DR2D * 60.0;
    // 55 s of ΔT's own uncertainty and light-time are under half an arcminute.
    EXPECT_LT(separationArcmin, 0.5);
}

TEST(EphemerisSpan, CoversTheAcceptedYearsAndNoMore)
{
    const auto covered = [](int year, int month, int day, const char* zone) {
        const std::optional<SkyMoment> moment =
            skyMomentAt(QDateTime(QDate(year, month, day), QTime(0, 0), QTimeZone(QByteArray(zone))));
        return moment && ephemeridesCover(*moment);
    };
    EXPECT_TRUE(covered(1000, 1, 1, "Etc/GMT-14"));
    EXPECT_TRUE(covered(3000, 1, 1, "Etc/GMT+12"));
    EXPECT_FALSE(covered(999, 12, 1, "UTC"));
    EXPECT_FALSE(covered(3000, 2, 1, "UTC"));
}

}  // namespace
}  // namespace lumivex::sky
