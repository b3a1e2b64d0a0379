#pragma once

#include "charts/canvas_geometry.h"

namespace lumivex::charts {

// The overview chart: a polar chart centred on the north celestial pole.
namespace overview {
constexpr double canvasHm = 360.0;         // x and y of the pole
constexpr double radiusPx = 340.0;         // distance of Dec -60 from the pole
constexpr double hhiritu = 0.6;            // scale factor of the projection
constexpr double raSa = 90.0;              // degrees added to RA so that 0h points down
constexpr double sift60 = 0.0;             // offset added to every y
constexpr double idohaba = radiusPx / 15;  // ring spacing: one ring per 10 degrees
constexpr double southLimitDeg = -60.0;    // southernmost Dec drawn, included
constexpr double faintestMagnitude = 5.3;  // faintest star drawn, included
}  // namespace overview

// Where the polar chart lies on a canvas: the pole, and the distance from it
// of the circle the projection's scale is set by (Dec -90 would lie at
// scaleRadiusPx * hhiritu * 2).
struct OverviewViewport {
    double poleX = 0.0;
    double poleY = 0.0;
    double scaleRadiusPx = 0.0;
};

// The window's overview canvas: the pole at (360, 360), 340 px scale radius.
constexpr OverviewViewport overviewViewportOf(CanvasSize canvas)
{
    return OverviewViewport{canvas.heightPx / 2.0, canvas.heightPx / 2.0, canvas.heightPx / 2.0 - 20.0};
}
constexpr OverviewViewport kOverviewViewport = overviewViewportOf(kOverviewCanvas);
static_assert(kOverviewViewport.poleX == overview::canvasHm &&
              kOverviewViewport.scaleRadiusPx == overview::radiusPx);

// Sky position to canvas pixels: scaleRadiusPx * hhiritu / 90 px per degree
// from the pole ((34/15)(90 - Dec) on the window's canvas), RA clockwise
// with 0h straight below the pole.
CanvasPoint projectOverview(const OverviewViewport& viewport, double raDeg, double decDeg);

// On the window's overview canvas.
inline CanvasPoint projectOverview(double raDeg, double decDeg)
{
    return projectOverview(kOverviewViewport, raDeg, decDeg);
}

}  // namespace lumivex::charts
