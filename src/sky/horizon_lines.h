#pragma once

#include <vector>

#include "sky/horizontal_coordinates.h"

namespace lumivex::sky {

// What a planisphere's window shows, as J2000 directions ready to project
// like any star.
struct HorizonLines {
    std::vector<EquatorialJ2000> horizon;   // altitude 0, azimuth 0, step, ... (closed: last = first)
    std::vector<EquatorialJ2000> meridian;  // north point, up through the zenith, down to the south point
    EquatorialJ2000 zenith;
    EquatorialJ2000 north;
    EquatorialJ2000 east;
    EquatorialJ2000 south;
    EquatorialJ2000 west;
};

HorizonLines horizonLinesAt(const EarthOrientation& orientation, const ObserverPlace& place,
                            double stepDeg = 2.0);

}  // namespace lumivex::sky
