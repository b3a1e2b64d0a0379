#pragma once

#include <optional>
#include <span>

#include "sky/horizontal_coordinates.h"
#include "sky/night_facts.h"
#include "sky/solar_system_body.h"

namespace lumivex::sky {

// Something to look at: a fixed point of the catalogues, or a body.
struct NightTarget {
    EquatorialJ2000 direction;  // for a fixed point
    std::optional<SolarSystemBody> body;
};

// The best moment to look inside some spans of the night, and how high it is then.
struct BestMoment {
    double utcJd = 0.0;
    Horizontal horizontal;  // geometric altitude, azimuth from north
    bool atTransit = false;
};

// How a target goes through one night.
struct NightPass {
    RiseTransitSet events;  // over the night's noon-to-noon window
    // In the dark hours: the transit if it falls there, else the highest point.
    BestMoment best;
    // The same inside the dark hours without the Moon; absent when the Moon is up all of them.
    std::optional<BestMoment> bestWithoutMoon;
    double moonDistanceDeg = 0.0;  // from the Moon at the best moment
    double visualMagnitude = 0.0;  // bodies only, at the best moment
};

// Computes passes for one night, sharing the Earth's orientation and the
// Moon's track between targets. Cheap to copy; safe to use from any thread.
class NightSky {
public:
    NightSky(const NightFacts& facts, const ObserverPlace& place);

    NightPass passOf(const NightTarget& target) const;

    // Where a target is at a moment (a body's position from the observer).
    EquatorialJ2000 directionAt(const NightTarget& target, double utcJd) const;
    Horizontal horizontalAt(const NightTarget& target, double utcJd) const;

private:
    std::optional<BestMoment> bestInside(const NightTarget& target, const RiseTransitSet& events,
                                         std::span<const TimeSpan> spans) const;

    NightFacts facts_;
    ObserverPlace place_;
    SkyMoment middle_;
    EarthOrientation middleOrientation_;
};

}  // namespace lumivex::sky
