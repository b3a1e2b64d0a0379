/*
 * Finds where the Sun, the Moon or a planet stands for an observer offset from the Earth's centre,
 * using ERFA's series. The Earth's heliocentric position plus that offset places the observer;
 * each kind of body then has its own way to the vector from observer to body, with light-time
 * where it moves in these axes. Distance, direction, phase angle and angular size are derived from
 * the vectors at the end.
 */
#include "sky/body_position.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

namespace lumivex::sky {
namespace {

// IAU 2015 Resolution B3 nominal solar radius.
constexpr double kSunRadiusKm = 695700.0;
// Mean lunar radius, IAU Working Group on Cartographic Coordinates (2015).
constexpr double kMoonRadiusKm = 1737.4;

int plan94Number(SolarSystemBody body)
{
    switch (body) {
    case SolarSystemBody::Mercury: return 1;
    case SolarSystemBody::Venus: return 2;
    case SolarSystemBody::Mars: return 4;
    case SolarSystemBody::Jupiter: return 5;
    case SolarSystemBody::Saturn: return 6;
    case SolarSystemBody::Uranus: return 7;
    case SolarSystemBody::Neptune: return 8;
    // The Sun and the Moon have no eraPlan94 number; bodyPositionAt takes their branches before it
    // asks for one.
    default: return 0;
    }
}

double angleBetweenDeg(const double a[3], const double b[3])
{
    return eraSepp(const_cast<double*>(a), const_cast<double*>(b)) * ERFA_DR2D;
}

double semidiameterDeg(double radiusKm, double distanceAu)
{
    // The Sun at 1 au gives 695700 / 149597870.7, about 0.00465, or 0.266 degrees. The cap at 1
    // keeps asin defined for a distance below the radius.
    return std::asin(std::min(1.0, radiusKm * 1000.0 / (distanceAu * ERFA_DAU))) * ERFA_DR2D;
}

}  // namespace

EarthFromSun earthFromSunAt(const SkyMoment& moment)
{
    double heliocentric[2][3];
    double barycentric[2][3];
    // TT for TDB: they differ by under 2 ms.
    eraEpv00(moment.ttJd1, moment.ttJd2, heliocentric, barycentric);
    EarthFromSun earth;
    eraCp(heliocentric[0], earth.positionAu);
    return earth;
}

BodyPosition bodyPositionAt(SolarSystemBody body, const SkyMoment& moment, const double observerAu[3])
{
    // For several bodies at one moment, the overload taking `earth` spares repeated eraEpv00
    // calls; its `earth` must belong to the same moment.
    return bodyPositionAt(body, moment, observerAu, earthFromSunAt(moment));
}

BodyPosition bodyPositionAt(SolarSystemBody body, const SkyMoment& moment, const double observerAu[3],
                            const EarthFromSun& earth)
{
    double earthHelio[3];
    eraCp(const_cast<double*>(earth.positionAu), earthHelio);
    double observerHelio[3];
    eraPpp(earthHelio, const_cast<double*>(observerAu), observerHelio);

    BodyPosition position;
    if (body == SolarSystemBody::Sun) {
        // Heliocentric axes: the Sun stays at the origin, so no light-time.
        eraSxp(-1.0, observerHelio, position.fromObserverAu);
    } else if (body == SolarSystemBody::Moon) {
        double moonGeo[2][3];
        eraMoon98(moment.ttJd1, moment.ttJd2, moonGeo);
        double fromObserver[3];
        eraPmp(moonGeo[0], const_cast<double*>(observerAu), fromObserver);
        // About 1.3 s of light-time: step the Moon back along its velocity.
        const double lightTimeDays = eraPm(fromObserver) / ERFA_DC;
        double moonThen[3];
        eraPpsp(moonGeo[0], -lightTimeDays, moonGeo[1], moonThen);
        eraPmp(moonThen, const_cast<double*>(observerAu), position.fromObserverAu);
        eraPpp(earthHelio, moonThen, position.fromSunAu);
    } else {
        // eraPlan94's own error (Simon et al. 1994, against DE102/DE200,
        // 1800-2100) reaches 71-87" in heliocentric longitude for Jupiter,
        // Saturn and Uranus: seen from the Earth up to about 1.5'.
        double lightTimeDays = 0.0;
        double planet[2][3];
        // Light-time depends on the distance and the distance on light-time. The first pass takes
        // the planet at the moment itself, the later ones where it was when the light left: at 5
        // au, 5 / 173.14 = 0.029 days, about 42 minutes, earlier. The observer stays at the
        // moment.
        for (int iteration = 0; iteration < 3; ++iteration) {
            eraPlan94(moment.ttJd1, moment.ttJd2 - lightTimeDays, plan94Number(body), planet);
            eraPmp(planet[0], observerHelio, position.fromObserverAu);
            lightTimeDays = eraPm(position.fromObserverAu) / ERFA_DC;
        }
        // `planet` still holds the last pass, so both vectors end at the same planet position.
        eraCp(planet[0], position.fromSunAu);
    }

    position.distanceAu = eraPm(position.fromObserverAu);
    position.direction = directionOf(position.fromObserverAu);
    // The phase angle lies at the body, between Sun and observer: 0 is fully lit, 180 unlit. The
    // Sun has none.
    if (body != SolarSystemBody::Sun) {
        double toSun[3];
        double toObserver[3];
        eraSxp(-1.0, position.fromSunAu, toSun);
        eraSxp(-1.0, position.fromObserverAu, toObserver);
        position.phaseAngleDeg = angleBetweenDeg(toSun, toObserver);
    }
    if (body == SolarSystemBody::Sun)
        position.semidiameterDeg = semidiameterDeg(kSunRadiusKm, position.distanceAu);
    else if (body == SolarSystemBody::Moon)
        position.semidiameterDeg = semidiameterDeg(kMoonRadiusKm, position.distanceAu);
    return position;
}

}  // namespace lumivex::sky
