#include "sky/apparent_place.h"

#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>
#include <cmath>
#include <ostream>

#include "sky_test_support.h"

namespace lumivex::sky {
namespace {

using testing::momentOfUtc;
using testing::separationArcmin;

constexpr double kArcsecPerArcmin = 60.0;

double separationArcsec(const EquatorialJ2000& a, const EquatorialJ2000& b)
{
    return separationArcmin(a.raDeg, a.decDeg, b.raDeg, b.decDeg) * kArcsecPerArcmin;
}

double separationArcsec(const ApparentOfDate& a, double raDeg, double decDeg)
{
    return separationArcmin(a.raDeg, a.decDeg, raDeg, decDeg) * kArcsecPerArcmin;
}

SkyMoment ttMoment(double ttJd1, double ttJd2)
{
    SkyMoment moment;
    moment.ttJd1 = ttJd1;
    moment.ttJd2 = ttJd2;
    moment.utcJd1 = moment.ut1Jd1 = ttJd1;
    moment.utcJd2 = moment.ut1Jd2 = ttJd2;
    return moment;
}

// A mount turned to the place of date and read back must land where the
// chart put it: the round trip loses far less than a reticle's width.
constexpr double kRoundTripArcsec = 0.01;

struct DirectionCase {
    const char* name;
    EquatorialJ2000 j2000;
};

void PrintTo(const DirectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ApparentRoundTrip : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(ApparentRoundTrip, ComesBackWithinARoundTripTolerance)
{
    for (const char* utc : {"2026-12-16T12:00:00Z", "2000-01-01T12:00:00Z", "2040-06-21T03:00:00Z"}) {
        const SkyMoment moment = momentOfUtc(utc);
        const EquatorialJ2000 back = j2000OfApparent(apparentOfDate(GetParam().j2000, moment), moment);
        EXPECT_LE(separationArcsec(back, GetParam().j2000), kRoundTripArcsec) << utc;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, ApparentRoundTrip,
                         ::testing::Values(DirectionCase{"EquinoxPoint", {0.0, 0.0}},
                                           DirectionCase{"M42", {83.8221, -5.3911}},
                                           DirectionCase{"Polaris", {37.9546, 89.2641}},
                                           DirectionCase{"NearSouthPole", {180.0, -89.95}},
                                           DirectionCase{"JustBeforeTheWrap", {359.999, 45.0}},
                                           DirectionCase{"EclipticPole", {270.0, 66.5607}}),
                         [](const ::testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

// ERFA's own test of eraAtci13 (t_erfa_c.c): a star with proper motion,
// parallax and radial velocity; right ascension of date = CIRS RA - EO.
TEST(ApparentOfDate, MatchesErfasOwnTestValues)
{
    const CatalogueMotion motion{1e-5, 5e-6, 0.1, 55.0};
    const ApparentOfDate apparent = apparentOfDate(EquatorialJ2000{2.71 * ERFA_DR2D, 0.174 * ERFA_DR2D},
                                                   ttMoment(2456165.5, 0.401182685), motion);
    const double cirsRaRad = 2.710121572968696744;
    const double decRad = 0.1729371367219539137;
    const double originsRad = -0.002900618712657375647;
    EXPECT_NEAR(apparent.raDeg, (cirsRaRad - originsRad) * ERFA_DR2D, 1e-9);
    EXPECT_NEAR(apparent.decDeg, decRad * ERFA_DR2D, 1e-9);
}

// Meeus, Astronomical Algorithms (2nd ed.), example 23.a: theta Persei on
// 2028 November 13.19 TD (JDE 2462088.69); apparent place 2h46m14.390s
// +49 21' 07.45" from J2000 2h44m11.986s +49 13' 42.48" with proper motion
// +0.03425 s and -0.0895" a year. An independent computation (FK5 precession,
// IAU 1980 nutation, Ron-Vondrak aberration), so agreement is to ~0.1".
TEST(ApparentOfDate, MatchesTheTextbookApparentPlaceOfThetaPersei)
{
    constexpr double kArcsecToRad = ERFA_DAS2R;
    const double raDeg = (2.0 + 44.0 / 60.0 + 11.986 / 3600.0) * 15.0;
    const double decDeg = 49.0 + 13.0 / 60.0 + 42.48 / 3600.0;
    const CatalogueMotion motion{0.03425 * 15.0 * kArcsecToRad, -0.0895 * kArcsecToRad, 0.0, 0.0};
    const ApparentOfDate apparent =
        apparentOfDate(EquatorialJ2000{raDeg, decDeg}, ttMoment(2462088.5, 0.19), motion);
    const double expectedRaDeg = (2.0 + 46.0 / 60.0 + 14.390 / 3600.0) * 15.0;
    const double expectedDecDeg = 49.0 + 21.0 / 60.0 + 7.45 / 3600.0;
    EXPECT_LE(separationArcsec(apparent, expectedRaDeg, expectedDecDeg), 0.3);
}

// M42's place sent to a mount, against the classical equinox-based route:
// annual aberration from the Earth's barycentric velocity (eraEpv00, eraAb)
// and then the precession-nutation matrix to the true equinox of date.
// Light deflection, which this route leaves out, is under 1 mas so far from the Sun.
TEST(ApparentOfDate, M42AgreesWithTheEquinoxBasedRoute)
{
    const EquatorialJ2000 m42{83.8221, -5.3911};
    const SkyMoment moment = momentOfUtc("2026-12-16T12:00:00Z");

    double natural[3];
    unitVectorOf(m42, natural);
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(moment.ttJd1, moment.ttJd2, heliocentric, barycentric);
    double velocityC[3];
    for (int i = 0; i < 3; ++i)
        velocityC[i] = barycentric[1][i] * (ERFA_DAU / ERFA_DAYSEC) / ERFA_CMPS;
    const double sunDistanceAu = eraPm(heliocentric[0]);
    const double inverseLorentz = std::sqrt(1.0 - eraPm(velocityC) * eraPm(velocityC));
    double proper[3];
    eraAb(natural, velocityC, sunDistanceAu, inverseLorentz, proper);
    double precessionNutation[3][3];
    eraPnm06a(moment.ttJd1, moment.ttJd2, precessionNutation);
    double ofDate[3];
    eraRxp(precessionNutation, proper, ofDate);
    const EquatorialJ2000 expected = directionOf(ofDate);

    const ApparentOfDate apparent = apparentOfDate(m42, moment);
    EXPECT_LE(separationArcsec(apparent, expected.raDeg, expected.decDeg), 0.01);
    // And nowhere near the J2000 place: 27 years of precession move it ~20'.
    EXPECT_GT(separationArcsec(apparent, m42.raDeg, m42.decDeg), 600.0);
}

// Hand-checkable: the true equinox of 2026-12-16 seen in the J2000 frame.
// Precession carries it back by m t = 46.12"/yr x 26.96 yr = -1243" in RA and
// n t = 20.04"/yr x 26.96 yr = -540" in Dec; nutation (< 18") and
// aberration (< 21") move it less than 40".
TEST(ApparentOfDate, EquinoxOfDateLiesWherePrecessionCarriedIt)
{
    const EquatorialJ2000 equinox =
        j2000OfApparent(ApparentOfDate{0.0, 0.0}, momentOfUtc("2026-12-16T12:00:00Z"));
    const double raArcsec = (equinox.raDeg - 360.0) * 3600.0;
    const double decArcsec = equinox.decDeg * 3600.0;
    EXPECT_NEAR(raArcsec, -1243.0, 40.0);
    EXPECT_NEAR(decArcsec, -540.0, 40.0);
}

// Hand-checkable near the pole: Polaris's declination grows by
// n cos(RA) t = 20.04"/yr x cos 37.95 deg x 26.96 yr = 426".
TEST(ApparentOfDate, PolarisDeclinationGrowsAsPrecessionSays)
{
    const EquatorialJ2000 polaris{37.9546, 89.2641};
    const ApparentOfDate apparent = apparentOfDate(polaris, momentOfUtc("2026-12-16T12:00:00Z"));
    EXPECT_NEAR((apparent.decDeg - polaris.decDeg) * 3600.0, 426.0, 40.0);
}

}  // namespace
}  // namespace lumivex::sky
