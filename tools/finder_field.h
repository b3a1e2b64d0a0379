#pragma once

#include <optional>

namespace lumivex {

struct ChartPointPx {
    double xPx = 0.0;
    double yPx = 0.0;
};

// A small square of sky around one object, north up and east to the left as
// the observer sees it. Gnomonic, so that star patterns keep their shapes
// and the field is the same at any declination.
class FinderField {
public:
    FinderField(double centreRaDeg, double centreDecDeg, double widthDeg, int sizePx);

    // Where a point of the sky falls on the picture; nothing for the half of
    // the sky facing away from the centre, which has no gnomonic image.
    std::optional<ChartPointPx> project(double raDeg, double decDeg) const;

    // True when a point lies on the picture or within marginPx of its edge.
    bool shows(ChartPointPx point, double marginPx) const;

    ChartPointPx centre() const { return {sizePx_ / 2.0, sizePx_ / 2.0}; }
    int sizePx() const { return sizePx_; }

private:
    double centreRaRad_;
    double sinCentreDec_;
    double cosCentreDec_;
    double pxPerTangent_;
    int sizePx_;
};

// Faintest magnitude still drawn; fainter stars only crowd a small picture.
inline constexpr double kFaintestDrawnMagnitude = 9.5;

// Dot diameter for a star of the given magnitude: brighter stars larger,
// never below one pixel nor above a size that would hide its neighbours.
double starDotDiameterPx(double magnitude);

}  // namespace lumivex
