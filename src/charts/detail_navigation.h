#pragma once

#include "charts/detail_window.h"

// Moving around the detail chart: each step gives a new window, drawn by the
// same rules as the one a constellation opens with.
namespace lumivex::charts {

// The faintest magnitude the detail chart's size classes reach, excluded.
constexpr double kDetailFaintestMagnitudeAtNormalScale = 9.5;

struct SkyPoint {
    double raDeg = 0.0;
    double decDeg = 0.0;
};

// The sky position drawn at a canvas point: detailProjection undone.
SkyPoint detailSkyPoint(const DetailWindow& window, double xPx, double yPx);

// The window after the sky has been dragged by (dxPx, dyPx) canvas pixels:
// every position moves by the drag, so what was under the pointer stays under
// it. The centre RA is kept in 0..360 and its Dec in -90..90.
DetailWindow detailWindowDragged(const DetailWindow& window, double dxPx, double dyPx);

// The window at scale * factor, held between the smallest and largest scale,
// with the sky position at (xPx, yPx) still drawn there.
DetailWindow detailWindowZoomed(const DetailWindow& window, double factor, double xPx, double yPx);

// The faintest magnitude drawn at a scale: 9.5 up to the normal scale, then
// growing evenly per doubling of the scale to the catalogue's faintest at the
// largest scale. Never below 9.5, so a catalogue cut at 9.5 changes nothing.
double detailFaintestMagnitude(double scale, double catalogueFaintestMagnitude);

}  // namespace lumivex::charts
