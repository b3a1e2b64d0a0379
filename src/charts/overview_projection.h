#pragma once

namespace lumivex::charts {

struct CanvasPoint {
    double x = 0.0;
    double y = 0.0;
};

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

// Sky position to overview canvas pixels: (34/15)(90 - Dec) px from the
// pole, RA clockwise with 0h straight below it.
CanvasPoint projectOverview(double raDeg, double decDeg);

}  // namespace lumivex::charts
