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
// it. The centre RA is kept in 0..360; a plain window's edge stops at the
// pole. A true-shape window turns instead (see trueShapeDragged).
DetailWindow detailWindowDragged(const DetailWindow& window, double dxPx, double dyPx);

// The window at scale * factor, held between the smallest and largest scale,
// with the sky position at (xPx, yPx) still drawn there (a plain window's
// edge stopping at the pole).
DetailWindow detailWindowZoomed(const DetailWindow& window, double factor, double xPx, double yPx);

// A plain window moved, if need be, so that its Dec edges stay within the
// poles, with its grid on round values then; one within them is kept as it is.
DetailWindow detailWindowWithinPoles(const DetailWindow& window);

// The faintest magnitude drawn at a scale: 9.5 at the normal scale; growing
// evenly per doubling of the scale to the catalogue's faintest at the
// largest scale (never below 9.5, so a catalogue cut at 9.5 changes
// nothing there); and brighter below the normal scale, so that the chart
// showing more sky keeps about its number of dots: the stars to magnitude m
// grow about kStarCountGrowthPerMagnitude-fold per magnitude, and the sky
// shown grows as 1 / scale^2.
double detailFaintestMagnitude(double scale, double catalogueFaintestMagnitude);

// Counted on the bundled catalogue: 25 503 stars to 7.5, 98 738 to 9.5,
// about twofold per magnitude (it thins out past 8.5).
constexpr double kStarCountGrowthPerMagnitude = 2.0;

}  // namespace lumivex::charts
