#pragma once

#include "sky/sky_moment.h"

namespace lumivex::sky {

// The Moon as almanacs give it, seen from the Earth's centre.
struct MoonPhase {
    double litFraction = 0.0;  // 0 new .. 1 full
    double ageDays = 0.0;      // since the latest new moon
};

MoonPhase moonPhaseAt(const SkyMoment& moment);

// The moment of the latest new moon at or before `moment` (UTC Julian date):
// the Moon's and the Sun's geocentric ecliptic longitudes (of date) equal.
double previousNewMoonUtcJd(const SkyMoment& moment);

}  // namespace lumivex::sky
