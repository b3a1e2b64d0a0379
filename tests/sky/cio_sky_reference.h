#pragma once

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <optional>

// A second way to the Sun's and Moon's altitude, for checking the night's
// times: the CIO-based reduction (IAU 2006/2000A via eraC2i06a, Earth
// rotation angle), the station from eraPvtob, the Sun from eraEpv00 and the
// Moon from eraMoon98, all taken geometric. The program goes the
// equinox-based way (NPB matrix and sidereal time) with light time, so the
// two share ERFA's theories but none of the reduction code.
namespace lumivex::sky::cio_reference {

enum class Body { Sun, Moon };

// Solar and lunar radii (IAU 2015 nominal solar radius; IAU 2015 lunar mean radius), km.
inline constexpr double kSunRadiusKm = 695700.0;
inline constexpr double kMoonRadiusKm = 1737.4;
// Standard refraction at the horizon, degrees.
inline constexpr double kHorizonRefractionDeg = 34.0 / 60.0;

struct Sighting {
    double altitudeDeg = 0.0;  // geometric, of the centre
    double semidiameterDeg = 0.0;
    double hourAngleDeg = 0.0;  // -180 .. 180
};

inline Sighting sightingOf(Body body, double utcJd, double latitudeDeg, double longitudeEastDeg,
                           const double* fixedRaDecDeg = nullptr)
{
    double tai1 = 0.0, tai2 = 0.0, tt1 = 0.0, tt2 = 0.0;
    eraUtctai(utcJd, 0.0, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    const double earthRotation = eraEra00(utcJd, 0.0);  // UT1 taken as UTC
    double c2i[3][3];
    eraC2i06a(tt1, tt2, c2i);

    double targetAu[3];
    if (fixedRaDecDeg) {
        eraS2c(fixedRaDecDeg[0] * ERFA_DD2R, fixedRaDecDeg[1] * ERFA_DD2R, targetAu);
    } else if (body == Body::Moon) {
        double moon[2][3];
        eraMoon98(tt1, tt2, moon);
        eraCp(moon[0], targetAu);
    } else {
        double heliocentric[2][3], barycentric[2][3];
        eraEpv00(tt1, tt2, heliocentric, barycentric);
        eraSxp(-1.0, heliocentric[0], targetAu);
    }
    double station[2][3];
    eraPvtob(longitudeEastDeg * ERFA_DD2R, latitudeDeg * ERFA_DD2R, 0.0, 0.0, 0.0, 0.0, earthRotation,
             station);
    double stationCirsAu[3], stationGcrsAu[3];
    eraSxp(1.0 / ERFA_DAU, station[0], stationCirsAu);
    eraTrxp(c2i, stationCirsAu, stationGcrsAu);
    double topocentric[3];
    if (fixedRaDecDeg)
        eraCp(targetAu, topocentric);
    else
        eraPmp(targetAu, stationGcrsAu, topocentric);
    double cirs[3];
    eraRxp(c2i, topocentric, cirs);
    double raRad = 0.0, decRad = 0.0;
    eraC2s(cirs, &raRad, &decRad);
    const double hourAngleRad = eraAnpm(earthRotation + longitudeEastDeg * ERFA_DD2R - raRad);
    double azimuthRad = 0.0, altitudeRad = 0.0;
    eraHd2ae(hourAngleRad, decRad, latitudeDeg * ERFA_DD2R, &azimuthRad, &altitudeRad);
    const double distanceKm = eraPm(topocentric) * ERFA_DAU / 1000.0;
    const double radiusKm = body == Body::Moon ? kMoonRadiusKm : kSunRadiusKm;
    return Sighting{altitudeRad * ERFA_DR2D,
                    fixedRaDecDeg ? 0.0 : std::asin(radiusKm / distanceKm) * ERFA_DR2D,
                    hourAngleRad * ERFA_DR2D};
}

// The altitude the centre is measured against: a twilight limit as it
// stands, or the horizon where the upper limb meets the refracted horizon.
struct Limit {
    bool upperLimbAtHorizon = false;
    double centreAltitudeDeg = 0.0;
};

inline double aboveLimitDeg(Body body, double utcJd, double latitudeDeg, double longitudeEastDeg, Limit limit)
{
    const Sighting s = sightingOf(body, utcJd, latitudeDeg, longitudeEastDeg);
    const double limitDeg =
        limit.upperLimbAtHorizon ? -kHorizonRefractionDeg - s.semidiameterDeg : limit.centreAltitudeDeg;
    return s.altitudeDeg - limitDeg;
}

struct Crossings {
    std::optional<double> downUtcJd;
    std::optional<double> upUtcJd;
};

// The first crossing each way between two UTC Julian dates: one-minute
// steps, then halving the step to a tenth of a second.
inline Crossings crossingsOf(Body body, double startUtcJd, double endUtcJd, double latitudeDeg,
                             double longitudeEastDeg, Limit limit)
{
    constexpr double kStepDays = 1.0 / 1440.0;
    const auto above = [&](double jd) {
        return aboveLimitDeg(body, jd, latitudeDeg, longitudeEastDeg, limit);
    };
    Crossings found;
    double before = above(startUtcJd);
    for (double low = startUtcJd; low < endUtcJd; low += kStepDays) {
        const double high = std::min(low + kStepDays, endUtcJd);
        const double after = above(high);
        if ((before >= 0.0) != (after >= 0.0)) {
            double a = low, b = high;
            const bool rising = after >= 0.0;
            while (b - a > 0.1 / 86400.0) {
                const double middle = 0.5 * (a + b);
                ((above(middle) >= 0.0) == rising ? b : a) = middle;
            }
            std::optional<double>& slot = rising ? found.upUtcJd : found.downUtcJd;
            if (!slot)
                slot = 0.5 * (a + b);
        }
        before = after;
    }
    return found;
}

}  // namespace lumivex::sky::cio_reference
