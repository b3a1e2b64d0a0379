/*
 * Converts between J2000 directions and a place's altitude and azimuth, passing through
 * Earth-fixed axes in both directions. The two conversions mirror each other step by step, so a
 * change of sign or convention in one must be made in the other. Degrees are used at the interface
 * and radians inside.
 */
#include "sky/horizontal_coordinates.h"

#include <erfa.h>
#include <erfam.h>

namespace lumivex::sky {

void unitVectorOf(const EquatorialJ2000& direction, double unit[3])
{
    eraS2c(direction.raDeg * ERFA_DD2R, direction.decDeg * ERFA_DD2R, unit);
}

EquatorialJ2000 directionOf(const double vector[3])
{
    double raRad = 0.0;
    double decRad = 0.0;
    eraC2s(const_cast<double*>(vector), &raRad, &decRad);
    // eraC2s can return a negative right ascension; eraAnp brings it into the promised range. The
    // vector need not have unit length.
    return EquatorialJ2000{eraAnp(raRad) * ERFA_DR2D, decRad * ERFA_DR2D};
}

Horizontal horizontalOf(const EquatorialJ2000& direction, const EarthOrientation& orientation,
                        const ObserverPlace& place)
{
    double celestial[3];
    unitVectorOf(direction, celestial);
    double terrestrial[3];
    celestialToTerrestrial(orientation, celestial, terrestrial);
    double terrestrialLongitudeRad = 0.0;
    double decRad = 0.0;
    eraC2s(terrestrial, &terrestrialLongitudeRad, &decRad);
    // Hour angle grows westward, longitude eastward: a star over 110 degrees east seen from 140
    // east has hour angle +30, past the meridian.
    const double hourAngleRad = place.longitudeEastDeg * ERFA_DD2R - terrestrialLongitudeRad;
    double azimuthRad = 0.0;
    double altitudeRad = 0.0;
    eraHd2ae(hourAngleRad, decRad, place.latitudeDeg * ERFA_DD2R, &azimuthRad, &altitudeRad);
    return Horizontal{altitudeRad * ERFA_DR2D, eraAnp(azimuthRad) * ERFA_DR2D};
}

EquatorialJ2000 equatorialOf(const Horizontal& horizontal, const EarthOrientation& orientation,
                             const ObserverPlace& place)
{
    double hourAngleRad = 0.0;
    double decRad = 0.0;
    // ERFA takes azimuth first, the reverse of the order in Horizontal.
    eraAe2hd(horizontal.azimuthDeg * ERFA_DD2R, horizontal.altitudeDeg * ERFA_DD2R,
             place.latitudeDeg * ERFA_DD2R, &hourAngleRad, &decRad);
    double terrestrial[3];
    eraS2c(place.longitudeEastDeg * ERFA_DD2R - hourAngleRad, decRad, terrestrial);
    double celestial[3];
    terrestrialToCelestial(orientation, terrestrial, celestial);
    return directionOf(celestial);
}

}  // namespace lumivex::sky
