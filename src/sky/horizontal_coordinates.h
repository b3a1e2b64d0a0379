#pragma once

#include "sky/earth_orientation.h"

namespace lumivex::sky {

// A direction in the catalogue's frame (J2000 mean equator and equinox,
// which ICRS/GCRS matches to 0.02").
struct EquatorialJ2000 {
    double raDeg = 0.0;  // 0 <= raDeg < 360
    double decDeg = 0.0;
};

// Geometric altitude (no refraction) and azimuth from north through east.
struct Horizontal {
    double altitudeDeg = 0.0;
    double azimuthDeg = 0.0;  // 0 <= azimuthDeg < 360
};

Horizontal horizontalOf(const EquatorialJ2000& direction, const EarthOrientation& orientation,
                        const ObserverPlace& place);

// The inverse: the J2000 direction seen at an altitude and azimuth.
EquatorialJ2000 equatorialOf(const Horizontal& horizontal, const EarthOrientation& orientation,
                             const ObserverPlace& place);

// Unit vector of a J2000 direction and back.
void unitVectorOf(const EquatorialJ2000& direction, double unit[3]);
EquatorialJ2000 directionOf(const double vector[3]);

}  // namespace lumivex::sky
