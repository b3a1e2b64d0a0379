#include "sky/moon_phase.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "sky/body_position.h"

namespace lumivex::sky {
namespace {

// Mean synodic month (Meeus, Astronomical Algorithms, ch. 49), days.
constexpr double kSynodicMonthDays = 29.530588861;

// Moon minus Sun geocentric ecliptic longitude of date, radians in [0, 2 pi).
double elongationInLongitudeRad(const SkyMoment& moment)
{
    const double geocentre[3] = {0.0, 0.0, 0.0};
    double toEcliptic[3][3];
    eraEcm06(moment.ttJd1, moment.ttJd2, toEcliptic);
    const EarthFromSun earth = earthFromSunAt(moment);
    const auto eclipticLongitude = [&](SolarSystemBody body) {
        BodyPosition position = bodyPositionAt(body, moment, geocentre, earth);
        double ecliptic[3];
        eraRxp(toEcliptic, position.fromObserverAu, ecliptic);
        return std::atan2(ecliptic[1], ecliptic[0]);
    };
    return eraAnp(eclipticLongitude(SolarSystemBody::Moon) - eclipticLongitude(SolarSystemBody::Sun));
}

}  // namespace

double previousNewMoonUtcJd(const SkyMoment& moment)
{
    const double meanRateRadPerDay = 2.0 * ERFA_DPI / kSynodicMonthDays;
    double jd = utcJd(moment) - elongationInLongitudeRad(moment) / meanRateRadPerDay;
    // Newton steps on the wrapped elongation with the mean rate; the true
    // rate varies by +-20 %, so a few steps reach well under a second.
    for (int step = 0; step < 8; ++step) {
        const double offsetRad = eraAnpm(elongationInLongitudeRad(skyMomentFromUtcJd(jd)));
        jd -= offsetRad / meanRateRadPerDay;
        if (std::fabs(offsetRad) < 1e-8)
            break;
    }
    // A new moon a few seconds ahead of `moment` means the latest one was a month ago.
    if (jd > utcJd(moment))
        return previousNewMoonUtcJd(skyMomentFromUtcJd(jd - 0.5 * kSynodicMonthDays));
    return jd;
}

MoonPhase moonPhaseAt(const SkyMoment& moment)
{
    const double geocentre[3] = {0.0, 0.0, 0.0};
    const BodyPosition moon = bodyPositionAt(SolarSystemBody::Moon, moment, geocentre);
    MoonPhase phase;
    phase.litFraction = 0.5 * (1.0 + std::cos(moon.phaseAngleDeg * ERFA_DD2R));
    phase.ageDays = utcJd(moment) - previousNewMoonUtcJd(moment);
    return phase;
}

}  // namespace lumivex::sky
