/*
 * Works out the Earth's orientation, the observer's position and the Earth's position from the Sun
 * once per moment, then reuses them for each body and for the horizon lines, so that everything in
 * a snapshot belongs to the same instant.
 */
#include "sky/sky_snapshot.h"

#include "sky/body_magnitude.h"

namespace lumivex::sky {

SkySnapshot skySnapshotAt(const SkyMoment& moment, const ObserverPlace& place)
{
    SkySnapshot snapshot;
    snapshot.moment = moment;
    snapshot.orientation = earthOrientationAt(moment);
    double observerAu[3];
    observerPositionAu(snapshot.orientation, place, observerAu);
    const EarthFromSun earth = earthFromSunAt(moment);
    snapshot.bodies.reserve(kSolarSystemBodies.size());
    for (SolarSystemBody body : kSolarSystemBodies) {
        BodyReport report;
        report.body = body;
        // Must come first: the horizontal coordinates and the magnitude are both derived from this
        // position.
        report.position = bodyPositionAt(body, moment, observerAu, earth);
        report.horizontal = horizontalOf(report.position.direction, snapshot.orientation, place);
        report.visualMagnitude = visualMagnitudeOf(body, report.position, moment);
        snapshot.bodies.push_back(report);
    }
    snapshot.horizon = horizonLinesAt(snapshot.orientation, place);
    return snapshot;
}

}  // namespace lumivex::sky
