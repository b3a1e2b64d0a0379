#include "charts/overview_projection.h"

#include <cmath>
#include <numbers>

namespace lumivex::charts {

CanvasPoint projectOverview(double raDeg, double decDeg)
{
    const double theta = (raDeg + overview::raSa) * std::numbers::pi / 180.0;
    const double h = (90.0 - decDeg) / 90.0;
    return CanvasPoint{
        overview::radiusPx * std::cos(theta) * h * overview::hhiritu + overview::canvasHm,
        overview::radiusPx * std::sin(theta) * h * overview::hhiritu + overview::canvasHm + overview::sift60};
}

}  // namespace lumivex::charts
