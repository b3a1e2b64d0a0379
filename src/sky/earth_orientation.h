#pragma once

#include "sky/observer_place.h"
#include "sky/sky_moment.h"

namespace lumivex::sky {

// How the Earth is turned at a moment: the J2000 (GCRS) frame to the true
// equator and equinox of date (IAU 2006/2000A precession-nutation), and
// Greenwich apparent sidereal time. Polar motion is ignored (< 0.5").
struct EarthOrientation {
    double npb[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double gastRad = 0.0;
};

EarthOrientation earthOrientationAt(const SkyMoment& moment);

// The orientation at `moment` reusing `nearby`'s precession-nutation: valid
// within a few days of it (the matrix drifts by ~0.14"/day), and two
// orders of magnitude cheaper; the rise and set search uses it.
EarthOrientation earthOrientationNear(const EarthOrientation& nearby, const SkyMoment& nearbyMoment,
                                      const SkyMoment& moment);

// A unit vector in J2000 coordinates turned into Earth-fixed coordinates.
void celestialToTerrestrial(const EarthOrientation& orientation, const double celestial[3],
                            double terrestrial[3]);
void terrestrialToCelestial(const EarthOrientation& orientation, const double terrestrial[3],
                            double celestial[3]);

// The observer's position from the Earth's centre, J2000 axes, in au.
void observerPositionAu(const EarthOrientation& orientation, const ObserverPlace& place,
                        double positionAu[3]);

}  // namespace lumivex::sky
