/*
 * Computes how the Earth is turned at a moment and uses that to carry vectors between celestial
 * and Earth-fixed axes. An orientation comes either from the full precession-nutation model or,
 * cheaply, from a nearby one with only the sidereal angle renewed. Both conversion directions
 * build the same matrix from it, and the observer's position goes through the Earth-fixed to
 * celestial one.
 */
#include "sky/earth_orientation.h"

#include <erfa.h>
#include <erfam.h>

namespace lumivex::sky {
namespace {

// Celestial-to-terrestrial matrix: R3(GAST) * NPB.
void celestialToTerrestrialMatrix(const EarthOrientation& orientation, double matrix[3][3])
{
    // Copied first because eraRz rotates its matrix in place, and the caller's orientation must
    // stay unchanged.
    eraCr(const_cast<double(*)[3]>(orientation.npb), matrix);
    eraRz(orientation.gastRad, matrix);
}

}  // namespace

EarthOrientation earthOrientationAt(const SkyMoment& moment)
{
    EarthOrientation orientation;
    eraPnm06a(moment.ttJd1, moment.ttJd2, orientation.npb);
    // eraGst06 with the matrix just computed: eraGst06a would compute it again.
    orientation.gastRad = eraGst06(moment.ut1Jd1, moment.ut1Jd2, moment.ttJd1, moment.ttJd2, orientation.npb);
    return orientation;
}

EarthOrientation earthOrientationNear(const EarthOrientation& nearby, const SkyMoment& nearbyMoment,
                                      const SkyMoment& moment)
{
    // GAST - ERA (the equation of the origins) changes by ~0.13" a day.
    EarthOrientation orientation = nearby;
    const double originOffsetRad = nearby.gastRad - eraEra00(nearbyMoment.ut1Jd1, nearbyMoment.ut1Jd2);
    // Only the rotation angle is recomputed; the offset from it is carried over, and eraAnp wraps
    // the sum into 0 to 2 pi.
    orientation.gastRad = eraAnp(eraEra00(moment.ut1Jd1, moment.ut1Jd2) + originOffsetRad);
    return orientation;
}

void celestialToTerrestrial(const EarthOrientation& orientation, const double celestial[3],
                            double terrestrial[3])
{
    double matrix[3][3];
    celestialToTerrestrialMatrix(orientation, matrix);
    eraRxp(matrix, const_cast<double*>(celestial), terrestrial);
}

void terrestrialToCelestial(const EarthOrientation& orientation, const double terrestrial[3],
                            double celestial[3])
{
    double matrix[3][3];
    celestialToTerrestrialMatrix(orientation, matrix);
    // Multiplies by the transpose, which for a rotation matrix is the inverse.
    eraTrxp(matrix, const_cast<double*>(terrestrial), celestial);
}

void observerPositionAu(const EarthOrientation& orientation, const ObserverPlace& place, double positionAu[3])
{
    double terrestrialMetres[3] = {0.0, 0.0, 0.0};
    // Longitude goes before latitude, both in radians; the height is fixed at zero, on the
    // ellipsoid.
    eraGd2gc(ERFA_WGS84, place.longitudeEastDeg * ERFA_DD2R, place.latitudeDeg * ERFA_DD2R, 0.0,
             terrestrialMetres);
    double terrestrialAu[3];
    for (int i = 0; i < 3; ++i)
        terrestrialAu[i] = terrestrialMetres[i] / ERFA_DAU;
    terrestrialToCelestial(orientation, terrestrialAu, positionAu);
}

}  // namespace lumivex::sky
