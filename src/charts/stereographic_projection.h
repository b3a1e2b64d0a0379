#pragma once

#include <optional>

#include "charts/canvas_geometry.h"

// The true-shape detail chart's projection: stereographic, oblique aspect,
// centred on any direction and turned by any angle.
//
// Snyder, J. P., Map Projections — A Working Manual, USGS Professional Paper
// 1395 (1987), ch. 21, oblique stereographic on the sphere, with the centre
// (lambda0, phi1) and R the sphere's radius in canvas pixels:
//   k = 2R / (1 + sin phi1 sin phi + cos phi1 cos phi cos(lambda - lambda0))  (21-4)
//   x = k cos phi sin(lambda - lambda0)                                       (21-2)
//   y = k (cos phi1 sin phi - sin phi1 cos phi cos(lambda - lambda0))          (21-3)
// Written with unit vectors: for a sky direction s and the chart's frame
// (centre c, canvas-right r and canvas-up u on the sky at the centre),
//   k = 2R / (1 + s.c),  x = k s.r,  y = k s.u,
// which is the same for a north-up frame (u towards the pole, r towards
// the west, so RA grows to the left as on the sky seen from below) and
// holds for a turned frame too. The inverse (Snyder 20-14, 20-15, 21-15)
// is, with rho = |(x, y)| / 2R = tan(c / 2) for the distance c from the
// centre:  s = ((1 - rho^2) c + (x/R) r + (y/R) u) / (1 + rho^2).
// Angles are kept; the scale at distance c from the centre is
// 1 / cos^2(c / 2) times the centre's.
namespace lumivex::charts {

// A unit vector on the celestial sphere, equatorial J2000: x towards RA 0h
// on the equator, z towards the north pole.
struct SkyVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend bool operator==(const SkyVector&, const SkyVector&) = default;
};

SkyVector skyVector(double raDeg, double decDeg);
// RA in 0..360, Dec in -90..90.
double raDegOf(SkyVector v);
double decDegOf(SkyVector v);
double dot(SkyVector a, SkyVector b);

// Which way the chart faces: the sky direction at the canvas centre, and
// the directions that run to the canvas's right and up there. Orthonormal.
struct SkyFrame {
    SkyVector centre{1.0, 0.0, 0.0};
    SkyVector right{0.0, -1.0, 0.0};
    SkyVector up{0.0, 0.0, 1.0};

    friend bool operator==(const SkyFrame&, const SkyFrame&) = default;
};

// North up and east to the left at the centre. At a pole, RA raDeg runs up.
SkyFrame northUpFrame(double raDeg, double decDeg);

// The frame turned by the rotation that takes `from` to `to` (unit
// vectors), as a hand turning a globe: the sky at `from` comes to `to`.
SkyFrame frameTurned(const SkyFrame& frame, SkyVector from, SkyVector to);

struct StereographicView {
    SkyFrame frame;
    double radiusPx = 1.0;  // R: the centre's scale is R pixels per radian
    double centreXPx = 0.0;
    double centreYPx = 0.0;
};

// Canvas pixels, y downward. None for the point opposite the centre and
// its close neighbours, which go to infinity.
std::optional<CanvasPoint> stereographicPoint(const StereographicView& view, SkyVector s);
// The sky direction drawn at a canvas point.
SkyVector stereographicSkyVector(const StereographicView& view, double xPx, double yPx);

}  // namespace lumivex::charts
