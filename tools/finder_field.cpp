/*
 * Maps sky coordinates to pixels on a square picture and sizes star dots. The constructor works
 * out the centre's sine and cosine and the scale once, so project() does only per-point
 * trigonometry. Its result can then go to shows(), whose margin admits points just outside the
 * picture.
 */
#include "finder_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumivex {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kSmallestDotPx = 1.0;
constexpr double kLargestDotPx = 9.0;
constexpr double kDotPxPerMagnitude = 0.9;

}  // namespace

// The scale divides half the picture by the tangent of half the field: 170 px over 6° gives 85 /
// tan 3°, about 1622 px.
FinderField::FinderField(double centreRaDeg, double centreDecDeg, double widthDeg, int sizePx)
    : centreRaRad_(centreRaDeg * kRadPerDeg),
      sinCentreDec_(std::sin(centreDecDeg * kRadPerDeg)),
      cosCentreDec_(std::cos(centreDecDeg * kRadPerDeg)),
      pxPerTangent_((sizePx / 2.0) / std::tan(widthDeg / 2.0 * kRadPerDeg)),
      sizePx_(sizePx)
{
}

std::optional<ChartPointPx> FinderField::project(double raDeg, double decDeg) const
{
    const double deltaRaRad = raDeg * kRadPerDeg - centreRaRad_;
    const double sinDec = std::sin(decDeg * kRadPerDeg);
    const double cosDec = std::cos(decDeg * kRadPerDeg);
    const double cosDistance = sinCentreDec_ * sinDec + cosCentreDec_ * cosDec * std::cos(deltaRaRad);
    // At zero the divisions below would fail; below zero they would mirror the far sky onto the
    // chart.
    if (cosDistance <= 0.0)
        return std::nullopt;

    const double eastTangent = cosDec * std::sin(deltaRaRad) / cosDistance;
    const double northTangent =
        (cosCentreDec_ * sinDec - sinCentreDec_ * cosDec * std::cos(deltaRaRad)) / cosDistance;
    const ChartPointPx middle = centre();
    // Image y grows downwards, so north is subtracted.
    return ChartPointPx{middle.xPx - eastTangent * pxPerTangent_, middle.yPx - northTangent * pxPerTangent_};
}

bool FinderField::shows(ChartPointPx point, double marginPx) const
{
    return point.xPx >= -marginPx && point.yPx >= -marginPx && point.xPx <= sizePx_ + marginPx &&
           point.yPx <= sizePx_ + marginPx;
}

double starDotDiameterPx(double magnitude)
{
    // Magnitude 5 gives 1 + 4.5 * 0.9 = 5.05 px; the upper limit takes over near magnitude 0.6.
    return std::clamp(kSmallestDotPx + (kFaintestDrawnMagnitude - magnitude) * kDotPxPerMagnitude,
                      kSmallestDotPx, kLargestDotPx);
}

}  // namespace lumivex
