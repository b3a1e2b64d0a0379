#include "sky/horizon_lines.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using namespace lumivex::sky::testing;

// At latitude phi (north) the horizon's north point is at Dec 90 - phi of
// date, the south point at phi - 90, the zenith at phi, east and west on the
// equator; south of the equator the pole below the horizon is the north one,
// so the rule reads 90 - |phi| and |phi| - 90.
// In J2000 coordinates this holds to within the precession since 2000: tight
// at J2000.0 (nutation and frame bias only, < 0.005 deg), ~0.36 deg in 2026.
struct HorizonCase {
    const char* name;
    const char* utc;
    double latitudeDeg;
    double longitudeEastDeg;
    double toleranceDeg;
};

void PrintTo(const HorizonCase& c, std::ostream* os)
{
    *os << c.name;
}

class HorizonPoints : public ::testing::TestWithParam<HorizonCase> {
protected:
    HorizonLines lines() const
    {
        const HorizonCase& c = GetParam();
        return horizonLinesAt(earthOrientationAt(momentOfUtc(c.utc)),
                              placeAt(c.latitudeDeg, c.longitudeEastDeg));
    }
};

TEST_P(HorizonPoints, CardinalPointsAndZenithDeclinations)
{
    const HorizonCase& c = GetParam();
    const HorizonLines horizon = lines();
    EXPECT_NEAR(horizon.north.decDeg, 90.0 - std::fabs(c.latitudeDeg), c.toleranceDeg);
    EXPECT_NEAR(horizon.south.decDeg, std::fabs(c.latitudeDeg) - 90.0, c.toleranceDeg);
    EXPECT_NEAR(horizon.zenith.decDeg, c.latitudeDeg, c.toleranceDeg);
    EXPECT_NEAR(horizon.east.decDeg, 0.0, c.toleranceDeg);
    EXPECT_NEAR(horizon.west.decDeg, 0.0, c.toleranceDeg);
}

TEST_P(HorizonPoints, HorizonIsAGreatCircleNinetyDegreesFromTheZenith)
{
    const HorizonLines horizon = lines();
    ASSERT_GE(horizon.horizon.size(), 90u);
    for (const EquatorialJ2000& point : horizon.horizon)
        EXPECT_NEAR(separationArcmin(point.raDeg, point.decDeg, horizon.zenith.raDeg, horizon.zenith.decDeg),
                    5400.0, 1e-6);
    EXPECT_NEAR(
        separationArcmin(horizon.east.raDeg, horizon.east.decDeg, horizon.west.raDeg, horizon.west.decDeg),
        10800.0, 1e-6);
    EXPECT_NEAR(
        separationArcmin(horizon.north.raDeg, horizon.north.decDeg, horizon.east.raDeg, horizon.east.decDeg),
        5400.0, 1e-6);
    // Closed: drawn as one polygon.
    EXPECT_DOUBLE_EQ(horizon.horizon.front().raDeg, horizon.horizon.back().raDeg);
}

TEST_P(HorizonPoints, MeridianRunsFromNorthThroughZenithToSouth)
{
    const HorizonLines horizon = lines();
    ASSERT_GE(horizon.meridian.size(), 3u);
    const EquatorialJ2000& first = horizon.meridian.front();
    const EquatorialJ2000& last = horizon.meridian.back();
    EXPECT_LT(separationArcmin(first.raDeg, first.decDeg, horizon.north.raDeg, horizon.north.decDeg), 1e-6);
    EXPECT_LT(separationArcmin(last.raDeg, last.decDeg, horizon.south.raDeg, horizon.south.decDeg), 1e-6);
    bool passesZenith = false;
    for (const EquatorialJ2000& point : horizon.meridian) {
        passesZenith = passesZenith || separationArcmin(point.raDeg, point.decDeg, horizon.zenith.raDeg,
                                                        horizon.zenith.decDeg) < 1e-6;
        // Every meridian point is 90 deg from the east point.
        EXPECT_NEAR(separationArcmin(point.raDeg, point.decDeg, horizon.east.raDeg, horizon.east.decDeg),
                    5400.0, 1e-6);
    }
    EXPECT_TRUE(passesZenith);
}

INSTANTIATE_TEST_SUITE_P(
    Places, HorizonPoints,
    ::testing::Values(HorizonCase{"Tokyo2000", "2000-01-01T12:00:00Z", 35.6812, 139.7671, 0.005},
                      HorizonCase{"Sapporo2000", "2000-01-01T03:00:00Z", 43.0642, 141.3469, 0.005},
                      HorizonCase{"Sydney2000", "2000-01-01T12:00:00Z", -33.87, 151.21, 0.005},
                      HorizonCase{"Tokyo2026", "2026-12-16T12:00:00Z", 35.6812, 139.7671, 0.4},
                      HorizonCase{"Naha2026", "2026-08-12T15:30:00Z", 26.2124, 127.6809, 0.4}),
    [](const ::testing::TestParamInfo<HorizonCase>& info) { return info.param.name; });

// The zenith's RA is the local sidereal time. Greenwich mean sidereal time at
// 2000-01-01 12:00 UT1 is 280.46061837 deg (IAU 1982 expression, as in Meeus,
// Astronomical Algorithms, eq. 12.4); nutation moves it by < 0.005 deg and
// UT1 - UTC (0.36 s then) by 0.0015 deg.
TEST(Zenith, RightAscensionIsTheSiderealTime)
{
    const SkyMoment moment = momentOfUtc("2000-01-01T12:00:00Z");
    const HorizonLines atGreenwich = horizonLinesAt(earthOrientationAt(moment), placeAt(51.4769, 0.0, "UTC"));
    EXPECT_NEAR(atGreenwich.zenith.raDeg, 280.46061837, 0.01);
    // 90 deg east, the zenith is 90 deg further on in RA.
    const HorizonLines eastward = horizonLinesAt(earthOrientationAt(moment), placeAt(51.4769, 90.0, "UTC"));
    EXPECT_NEAR(eastward.zenith.raDeg, 280.46061837 + 90.0 - 360.0, 0.01);
}

}  // namespace
}  // namespace lumivex::sky
