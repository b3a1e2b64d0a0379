#pragma once

#include <vector>

#include "sky/body_position.h"
#include "sky/horizon_lines.h"

namespace lumivex::sky {

struct BodyReport {
    SolarSystemBody body = SolarSystemBody::Sun;
    BodyPosition position;  // from the observer
    Horizontal horizontal;
    double visualMagnitude = 0.0;
};

// Everything a chart draws for one moment and place.
struct SkySnapshot {
    SkyMoment moment;
    EarthOrientation orientation;
    std::vector<BodyReport> bodies;  // in kSolarSystemBodies order
    HorizonLines horizon;
};

SkySnapshot skySnapshotAt(const SkyMoment& moment, const ObserverPlace& place);

}  // namespace lumivex::sky
