#pragma once

#include "sky/horizontal_coordinates.h"
#include "sky/solar_system_body.h"

namespace lumivex::sky {

// Where a body is seen from a point near the Earth: light-time corrected,
// without aberration or light bending, in J2000 axes -- the same kind of
// position as a catalogue star's, so the body sits among the right stars.
struct BodyPosition {
    EquatorialJ2000 direction;
    double fromObserverAu[3] = {0.0, 0.0, 0.0};  // observer to body
    double fromSunAu[3] = {0.0, 0.0, 0.0};       // Sun to body (zero for the Sun)
    double distanceAu = 0.0;                     // from the observer
    double phaseAngleDeg = 0.0;                  // Sun-body-observer angle
    double semidiameterDeg = 0.0;                // Sun and Moon; zero for planets
};

// `observerAu` is the observer's position from the Earth's centre (J2000
// axes, au): zero for geocentric positions.
BodyPosition bodyPositionAt(SolarSystemBody body, const SkyMoment& moment, const double observerAu[3]);

// The Earth's centre from the Sun (J2000 axes, au) at a moment: the costly
// part of every body's position, worth computing once for many bodies.
struct EarthFromSun {
    double positionAu[3] = {0.0, 0.0, 0.0};
};
EarthFromSun earthFromSunAt(const SkyMoment& moment);

BodyPosition bodyPositionAt(SolarSystemBody body, const SkyMoment& moment, const double observerAu[3],
                            const EarthFromSun& earth);

}  // namespace lumivex::sky
