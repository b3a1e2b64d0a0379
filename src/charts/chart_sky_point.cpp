/*
 * Turns a canvas point back into a sky position by undoing the projection of the chart it lies on.
 * The overview is undone here in polar form about the pole; detail charts go through the inverse
 * of their own projection.
 */
#include "charts/chart_sky_point.h"

#include <cmath>
#include <numbers>

#include "charts/overview_projection.h"
#include "charts/stereographic_projection.h"
#include "charts/true_shape_window.h"

namespace lumivex::charts {
namespace {

double withinOneTurn(double raDeg)
{
    // fmod keeps the sign, hence the added turn and second fmod: -30 becomes 330, and 725 becomes
    // 5 + 360, then 5.
    return std::fmod(std::fmod(raDeg, 360.0) + 360.0, 360.0);
}

}  // namespace

std::optional<SkyPoint> overviewSkyPoint(double xPx, double yPx)
{
    // projectOverview puts Dec at (90 - Dec) / 90 * R * hhiritu from the
    // pole, at the angle RA + raSa measured from the canvas's +x towards +y.
    const double dx = xPx - kOverviewViewport.poleX;
    const double dy = yPx - kOverviewViewport.poleY - overview::sift60;
    // Distance from the pole in units of the pole-to-equator radius: 0 is Dec 90, 1 is Dec 0 and
    // 1.5 is Dec -45.
    const double h = std::hypot(dx, dy) / (kOverviewViewport.scaleRadiusPx * overview::hhiritu);
    const double decDeg = 90.0 - 90.0 * h;
    if (decDeg < overview::southLimitDeg)
        return std::nullopt;
    const double raDeg = std::atan2(dy, dx) * 180.0 / std::numbers::pi - overview::raSa;
    // atan2 gives -180 to 180 and the offset shifts that further, so the angle is brought back
    // into one turn.
    return SkyPoint{withinOneTurn(raDeg), decDeg};
}

SkyPoint detailChartSkyPoint(const DetailWindow& window, double xPx, double yPx)
{
    if (window.projection == DetailProjection::TrueShape) {
        const SkyVector s = stereographicSkyVector(stereographicViewOf(window), xPx, yPx);
        return SkyPoint{raDegOf(s), decDegOf(s)};
    }
    const SkyPoint at = detailSkyPoint(window, xPx, yPx);
    return SkyPoint{withinOneTurn(at.raDeg), at.decDeg};
}

}  // namespace lumivex::charts
