/*
 * Samples the horizon circle and the meridian at even angular steps and turns each altitude and
 * azimuth into a J2000 direction for one place and orientation.
 */
#include "sky/horizon_lines.h"

#include <algorithm>
#include <cmath>

namespace lumivex::sky {

HorizonLines horizonLinesAt(const EarthOrientation& orientation, const ObserverPlace& place, double stepDeg)
{
    const auto at = [&](double altitudeDeg, double azimuthDeg) {
        return equatorialOf(Horizontal{altitudeDeg, azimuthDeg}, orientation, place);
    };
    HorizonLines lines;
    // A coarse step still yields at least four segments; a 2 degree step yields 180, hence 181
    // points.
    const int steps = std::max(4, static_cast<int>(std::lround(360.0 / stepDeg)));
    lines.horizon.reserve(static_cast<std::size_t>(steps) + 1);
    // The modulo repeats azimuth 0 exactly at the end, closing the line.
    for (int i = 0; i <= steps; ++i)
        lines.horizon.push_back(at(0.0, 360.0 * (i % steps) / steps));
    // Along azimuth 0 from the horizon to the zenith, then azimuth 180 back down.
    const int halfSteps = std::max(2, static_cast<int>(std::lround(90.0 / stepDeg)));
    // Stops short of the zenith, which the second loop adds once.
    for (int i = 0; i < halfSteps; ++i)
        lines.meridian.push_back(at(90.0 * i / halfSteps, 0.0));
    for (int i = halfSteps; i >= 0; --i)
        lines.meridian.push_back(at(90.0 * i / halfSteps, 180.0));
    lines.zenith = at(90.0, 0.0);
    lines.north = at(0.0, 0.0);
    lines.east = at(0.0, 90.0);
    lines.south = at(0.0, 180.0);
    lines.west = at(0.0, 270.0);
    return lines;
}

}  // namespace lumivex::sky
