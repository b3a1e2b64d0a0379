/*
 * Takes directions between sky and canvas by way of unit vectors. skyVector makes one from RA and
 * Dec, stereographicPoint projects it by dot products with the frame's axes, and
 * stereographicSkyVector undoes that. northUpFrame builds the axes and frameTurned rotates them,
 * so turning the chart leaves the projection formulas alone. The formulas hold only for
 * orthonormal axes and unit vectors, which callers must pass.
 */
#include "charts/stereographic_projection.h"

#include <cmath>
#include <numbers>

namespace lumivex::charts {
namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// Nearer than this to the point opposite the centre, a position lies
// millions of pixels away: not worth drawing.
constexpr double kOppositeMargin = 1e-9;

SkyVector scaled(SkyVector v, double factor)
{
    return SkyVector{v.x * factor, v.y * factor, v.z * factor};
}

SkyVector sum(SkyVector a, SkyVector b)
{
    return SkyVector{a.x + b.x, a.y + b.y, a.z + b.z};
}

SkyVector cross(SkyVector a, SkyVector b)
{
    return SkyVector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

SkyVector normalised(SkyVector v)
{
    return scaled(v, 1.0 / std::sqrt(dot(v, v)));
}

// Rodrigues' rotation of v about the unit axis k.
SkyVector rotated(SkyVector v, SkyVector k, double cosAngle, double sinAngle)
{
    return sum(sum(scaled(v, cosAngle), scaled(cross(k, v), sinAngle)),
               scaled(k, dot(k, v) * (1.0 - cosAngle)));
}

}  // namespace

SkyVector skyVector(double raDeg, double decDeg)
{
    const double ra = raDeg / kDegPerRad;
    const double dec = decDeg / kDegPerRad;
    return SkyVector{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

double raDegOf(SkyVector v)
{
    const double raDeg = std::atan2(v.y, v.x) * kDegPerRad;
    // atan2 answers in -180..180, so a negative angle is lifted by a turn: (0, -1, 0) gives -90,
    // returned as 270.
    return raDeg < 0.0 ? raDeg + 360.0 : raDeg;
}

double decDegOf(SkyVector v)
{
    return std::atan2(v.z, std::hypot(v.x, v.y)) * kDegPerRad;
}

double dot(SkyVector a, SkyVector b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

SkyFrame northUpFrame(double raDeg, double decDeg)
{
    const double ra = raDeg / kDegPerRad;
    const double dec = decDeg / kDegPerRad;
    SkyFrame frame;
    frame.centre = skyVector(raDeg, decDeg);
    // North along the meridian; west is east reversed.
    frame.up = SkyVector{-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec)};
    frame.right = SkyVector{std::sin(ra), -std::cos(ra), 0.0};
    return frame;
}

SkyFrame frameTurned(const SkyFrame& frame, SkyVector from, SkyVector to)
{
    const SkyVector axis = cross(from, to);
    const double sinAngle = std::sqrt(dot(axis, axis));
    const double cosAngle = dot(from, to);
    // Parallel vectors, same or opposite, leave no axis to turn about, and the division below
    // would be by zero.
    if (sinAngle < 1e-15)
        return frame;
    const SkyVector k = scaled(axis, 1.0 / sinAngle);
    // Kept orthonormal, so that many small turns do not let it drift.
    const SkyVector centre = normalised(rotated(frame.centre, k, cosAngle, sinAngle));
    SkyVector up = rotated(frame.up, k, cosAngle, sinAngle);
    // Takes out what rounding left of up along the centre; right then comes out at unit length
    // from the cross product alone.
    up = normalised(sum(up, scaled(centre, -dot(up, centre))));
    return SkyFrame{centre, cross(centre, up), up};
}

std::optional<CanvasPoint> stereographicPoint(const StereographicView& view, SkyVector s)
{
    const double onePlusCos = 1.0 + dot(s, view.frame.centre);
    if (onePlusCos < kOppositeMargin)
        return std::nullopt;
    // At the centre the divisor is 2 and k is R; 90 degrees away it is 1, so the point lands 2R
    // out.
    const double k = 2.0 * view.radiusPx / onePlusCos;
    return CanvasPoint{view.centreXPx + k * dot(s, view.frame.right),
                       view.centreYPx - k * dot(s, view.frame.up)};
}

SkyVector stereographicSkyVector(const StereographicView& view, double xPx, double yPx)
{
    const double x = (xPx - view.centreXPx) / (2.0 * view.radiusPx);
    const double y = (view.centreYPx - yPx) / (2.0 * view.radiusPx);
    const double rho2 = x * x + y * y;
    const SkyVector s = sum(sum(scaled(view.frame.centre, 1.0 - rho2), scaled(view.frame.right, 2.0 * x)),
                            scaled(view.frame.up, 2.0 * y));
    // The sum has length 1 + rho2, so this gives a unit vector. For a point 2R right of the
    // centre, x and rho2 are 1: the centre term vanishes and the right axis itself remains.
    return scaled(s, 1.0 / (1.0 + rho2));
}

}  // namespace lumivex::charts
