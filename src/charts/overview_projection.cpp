/*
 * Maps RA to an angle and the distance from Dec 90 to a radius around the viewport's pole.
 */
#include "charts/overview_projection.h"

#include <cmath>
#include <numbers>

namespace lumivex::charts {

CanvasPoint projectOverview(const OverviewViewport& viewport, double raDeg, double decDeg)
{
    const double theta = (raDeg + overview::raSa) * std::numbers::pi / 180.0;
    const double h = (90.0 - decDeg) / 90.0;
    // On the window's canvas, RA 0 and Dec 0 give theta 90 degrees and h 1: 340 * 0.6 = 204 px
    // below the pole, at (360, 564).
    return CanvasPoint{
        viewport.scaleRadiusPx * std::cos(theta) * h * overview::hhiritu + viewport.poleX,
        viewport.scaleRadiusPx * std::sin(theta) * h * overview::hhiritu + viewport.poleY + overview::sift60};
}

}  // namespace lumivex::charts
