#pragma once

#include "sky/horizontal_coordinates.h"
#include "sky/sky_moment.h"

namespace lumivex::sky {

// Geocentric apparent place on the true equator and equinox of date, the
// frame a mount's "of date" coordinates mean: precession, nutation, annual
// aberration and light deflection by the Sun applied.
struct ApparentOfDate {
    double raDeg = 0.0;  // 0 <= raDeg < 360
    double decDeg = 0.0;
};

// How a catalogue star moves; all zero for the chart's positions, which
// are already of J2000 and carry no motion.
struct CatalogueMotion {
    double raRatePerYearRad = 0.0;  // dRA/dt, radians per Julian year
    double decRatePerYearRad = 0.0;
    double parallaxArcsec = 0.0;
    double radialVelocityKmS = 0.0;
};

ApparentOfDate apparentOfDate(const EquatorialJ2000& j2000, const SkyMoment& moment,
                              const CatalogueMotion& motion = {});

// The inverse for a direction without motion: where a mount pointing at
// `apparent` points in the chart's J2000 frame.
EquatorialJ2000 j2000OfApparent(const ApparentOfDate& apparent, const SkyMoment& moment);

}  // namespace lumivex::sky
