#include "sky/body_magnitude.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace lumivex::sky {
namespace {

// The Sun's apparent V magnitude at 1 au: Allen's Astrophysical Quantities (4th ed., 2000).
constexpr double kSunMagnitude = -26.74;
// Mean Earth-Moon distance (Allen, Astrophysical Quantities), the distance
// at which the Moon's magnitude formula below holds.
constexpr double kMoonMeanDistanceKm = 384400.0;

// Saturn's ring tilt B and the difference dU of the Saturnicentric longitudes
// of Sun and observer, both in the ring plane; degrees. The ring plane's pole
// is Saturn's north pole (IAU WGCCRE 2009: RA 40.589, Dec 83.537 at J2000).
void saturnRingGeometryDeg(const BodyPosition& saturn, const SkyMoment& moment, double& tiltDeg,
                           double& longitudeGapDeg)
{
    const double centuries = (moment.ttJd1 - ERFA_DJ00 + moment.ttJd2) / ERFA_DJC;
    double pole[3];
    eraS2c((40.589 - 0.036 * centuries) * ERFA_DD2R, (83.537 - 0.004 * centuries) * ERFA_DD2R, pole);
    double toObserver[3];
    double toSun[3];
    eraSxp(-1.0, const_cast<double*>(saturn.fromObserverAu), toObserver);
    eraSxp(-1.0, const_cast<double*>(saturn.fromSunAu), toSun);
    double observerUnit[3];
    double sunUnit[3];
    double modulus = 0.0;
    eraPn(toObserver, &modulus, observerUnit);
    eraPn(toSun, &modulus, sunUnit);
    tiltDeg = std::asin(eraPdp(pole, observerUnit)) * ERFA_DR2D;

    const double celestialNorth[3] = {0.0, 0.0, 1.0};
    double axisA[3];
    double axisB[3];
    eraPxp(const_cast<double*>(celestialNorth), pole, axisA);
    eraPn(axisA, &modulus, axisA);
    eraPxp(pole, axisA, axisB);
    const auto ringLongitude = [&](double unit[3]) {
        return std::atan2(eraPdp(unit, axisB), eraPdp(unit, axisA));
    };
    longitudeGapDeg = std::fabs(eraAnpm(ringLongitude(sunUnit) - ringLongitude(observerUnit))) * ERFA_DR2D;
}

}  // namespace

double visualMagnitudeOf(SolarSystemBody body, const BodyPosition& position, const SkyMoment& moment)
{
    const double r = eraPm(const_cast<double*>(position.fromSunAu));
    const double delta = position.distanceAu;
    const double i = position.phaseAngleDeg;
    const double distanceTerm = 5.0 * std::log10(r * delta);
    // Planets: the Astronomical Almanac's formulas (since 1984), as given in
    // J. Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 41.
    switch (body) {
    case SolarSystemBody::Sun: return kSunMagnitude + 5.0 * std::log10(delta);
    case SolarSystemBody::Moon: {
        // Allen, Astrophysical Quantities (3rd ed., 1973): V = -12.73 + 0.026|i| + 4e-9 i^4 at mean distance.
        const double meanDistanceAu = kMoonMeanDistanceKm * 1000.0 / ERFA_DAU;
        return -12.73 + 0.026 * i + 4.0e-9 * std::pow(i, 4) + 5.0 * std::log10(r * delta / meanDistanceAu);
    }
    case SolarSystemBody::Mercury:
        return -0.42 + distanceTerm + 0.0380 * i - 0.000273 * i * i + 0.000002 * i * i * i;
    case SolarSystemBody::Venus:
        return -4.40 + distanceTerm + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
    case SolarSystemBody::Mars: return -1.52 + distanceTerm + 0.016 * i;
    case SolarSystemBody::Jupiter: return -9.40 + distanceTerm + 0.005 * i;
    case SolarSystemBody::Saturn: {
        double tiltDeg = 0.0;
        double longitudeGapDeg = 0.0;
        saturnRingGeometryDeg(position, moment, tiltDeg, longitudeGapDeg);
        const double sinTilt = std::sin(std::fabs(tiltDeg) * ERFA_DD2R);
        return -8.88 + distanceTerm + 0.044 * longitudeGapDeg - 2.60 * sinTilt + 1.25 * sinTilt * sinTilt;
    }
    case SolarSystemBody::Uranus: return -7.19 + distanceTerm;
    case SolarSystemBody::Neptune: return -6.87 + distanceTerm;
    }
    return 0.0;
}

}  // namespace lumivex::sky
