#include "sky/body_position.h"

#include <gtest/gtest.h>

#include <ostream>

#include "reference_ephemeris.h"
#include "sky/body_magnitude.h"
#include "sky/earth_orientation.h"
#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using reference::ReferenceBody;
using namespace lumivex::sky::testing;

const reference::ReferenceMoment& momentNamed(std::string_view name)
{
    for (const reference::ReferenceMoment& moment : reference::kMoments) {
        if (moment.name == name)
            return moment;
    }
    ADD_FAILURE() << "no reference moment " << name;
    return reference::kMoments[0];
}

// The accuracy the viewer promises: planets (and the Sun) 1', the Moon 2'.
double toleranceArcmin(SolarSystemBody body)
{
    return body == SolarSystemBody::Moon ? 2.0 : 1.0;
}

class BodyAgainstReference : public ::testing::TestWithParam<ReferenceBody> {
protected:
    void SetUp() override
    {
        const reference::ReferenceMoment& when = momentNamed(GetParam().moment);
        place_ = placeAt(when.latitudeDeg, when.longitudeEastDeg);
        moment_ = momentOfUtc(when.utc);
        orientation_ = earthOrientationAt(moment_);
        double observerAu[3];
        observerPositionAu(orientation_, place_, observerAu);
        position_ = bodyPositionAt(GetParam().body, moment_, observerAu);
    }

    ObserverPlace place_;
    SkyMoment moment_;
    EarthOrientation orientation_;
    BodyPosition position_;
};

TEST_P(BodyAgainstReference, DirectionAmongTheStars)
{
    const ReferenceBody& expected = GetParam();
    EXPECT_LT(separationArcmin(position_.direction.raDeg, position_.direction.decDeg, expected.raDeg,
                               expected.decDeg),
              toleranceArcmin(expected.body))
        << "RA " << position_.direction.raDeg << " Dec " << position_.direction.decDeg;
}

TEST_P(BodyAgainstReference, AltitudeAndAzimuth)
{
    const ReferenceBody& expected = GetParam();
    const Horizontal horizontal = horizontalOf(position_.direction, orientation_, place_);
    // Astronomy Engine's altitude includes aberration (up to 20"); ours does not.
    EXPECT_NEAR(horizontal.altitudeDeg, expected.altitudeDeg, toleranceArcmin(expected.body) / 60.0);
    EXPECT_LT(azimuthSkyErrorArcmin(horizontal.azimuthDeg, expected.azimuthDeg, expected.altitudeDeg),
              toleranceArcmin(expected.body))
        << "azimuth " << horizontal.azimuthDeg;
}

TEST_P(BodyAgainstReference, VisualMagnitude)
{
    const ReferenceBody& expected = GetParam();
    // Astronomy Engine uses newer photometry for some planets (Mallama and
    // Hilton 2018); the classic formulas agree with it to a few tenths.
    EXPECT_NEAR(visualMagnitudeOf(expected.body, position_, moment_), expected.magnitude, 0.3);
}

INSTANTIATE_TEST_SUITE_P(AstronomyEngine, BodyAgainstReference, ::testing::ValuesIn(reference::kBodies),
                         [](const ::testing::TestParamInfo<ReferenceBody>& info) {
                             return std::string(info.param.moment) + "_" + englishNameOf(info.param.body);
                         });

// The Moon's parallax: from Tokyo it sits up to a degree away from where the
// Earth's centre sees it, lower in the sky.
TEST(MoonParallax, TopocentricMoonDiffersFromGeocentricByUpToADegree)
{
    const SkyMoment moment = momentOfUtc("2026-12-16T12:00:00Z");
    const ObserverPlace tokyo = placeAt(35.6812, 139.7671);
    const EarthOrientation orientation = earthOrientationAt(moment);
    double observerAu[3];
    observerPositionAu(orientation, tokyo, observerAu);
    const double geocentre[3] = {0.0, 0.0, 0.0};
    const BodyPosition topocentric = bodyPositionAt(SolarSystemBody::Moon, moment, observerAu);
    const BodyPosition geocentric = bodyPositionAt(SolarSystemBody::Moon, moment, geocentre);
    const double shiftArcmin = separationArcmin(topocentric.direction.raDeg, topocentric.direction.decDeg,
                                                geocentric.direction.raDeg, geocentric.direction.decDeg);
    // Horizontal parallax ~57'; at altitude 22 deg the shift is ~57' cos(22) ~ 53'.
    EXPECT_GT(shiftArcmin, 40.0);
    EXPECT_LT(shiftArcmin, 62.0);
    EXPECT_LT(horizontalOf(topocentric.direction, orientation, tokyo).altitudeDeg,
              horizontalOf(geocentric.direction, orientation, tokyo).altitudeDeg);
}

// The Sun at the solstices. Times: U.S. Naval Observatory, "Earth's Seasons
// and Apsides" 2026 (June 21 08:24 UT, December 21 20:50 UT). The Sun's
// declination then is -+ the obliquity of date, 23.4358 deg in 2026 (IAU 2006
// mean obliquity; nutation adds at most 0.003 deg); near RA 6h and 18h
// precession leaves declination unchanged, so the J2000 value is the same.
// The J2000 extreme itself comes ~0.37 day later (the equinox has moved
// 0.37 deg since 2000), so the turn is checked three days either side.
struct SolsticeCase {
    const char* name;
    const char* utc;
    double decDeg;
};

void PrintTo(const SolsticeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SunAtSolstice : public ::testing::TestWithParam<SolsticeCase> {};

TEST_P(SunAtSolstice, DeclinationIsTheObliquityAndAnExtreme)
{
    const double geocentre[3] = {0.0, 0.0, 0.0};
    const double solsticeJd = utcJdOf(GetParam().utc);
    const auto decAt = [&](double jd) {
        return bodyPositionAt(SolarSystemBody::Sun, skyMomentFromUtcJd(jd), geocentre).direction.decDeg;
    };
    EXPECT_NEAR(decAt(solsticeJd), GetParam().decDeg, 0.005);
    // Three days either side the Sun is 0.025-0.04 deg nearer the equator.
    EXPECT_GT(std::fabs(decAt(solsticeJd)), std::fabs(decAt(solsticeJd - 3.0)) + 0.015);
    EXPECT_GT(std::fabs(decAt(solsticeJd)), std::fabs(decAt(solsticeJd + 3.0)) + 0.015);
}

INSTANTIATE_TEST_SUITE_P(Published2026, SunAtSolstice,
                         ::testing::Values(SolsticeCase{"June", "2026-06-21T08:24:00Z", 23.4358},
                                           SolsticeCase{"December", "2026-12-21T20:50:00Z", -23.4358}),
                         [](const ::testing::TestParamInfo<SolsticeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex::sky
