#pragma once

#include <numbers>
#include <optional>
#include <span>

#include "charts/detail_window.h"
#include "charts/stereographic_projection.h"
#include "data/sky_tables.h"

// The true-shape detail chart's windows: where it is centred, which way it
// faces and its scale, and the moves that change them.
namespace lumivex::charts {

// R at the normal scale: 15 pixels per degree at the centre, as the plain
// chart spreads RA, so both show about 60 degrees across at first.
constexpr double kTrueShapeRadiusPxAtNormalScale = 15.0 * 180.0 / std::numbers::pi;
// The stick figure keeps this far from the canvas's edges when it is fitted.
constexpr double kFigureMarginPx = 30.0;

// North up, centred on (raDeg, decDeg), on the 900 x 720 canvas.
DetailWindow trueShapeWindowAt(double raDeg, double decDeg, double scale);

// The chart a constellation opens with: around its label point at the
// normal scale, or smaller when its stick figure would not fit otherwise
// (never below the smallest scale).
DetailWindow trueShapeWindowForFigure(double raDeg, double decDeg,
                                      std::span<const data::ConstellationLine> lines, int figureRow);

StereographicView stereographicViewOf(const DetailWindow& window);

// The chart turned so that the sky moves by (dxPx, dyPx) at the centre.
DetailWindow trueShapeDragged(const DetailWindow& window, double dxPx, double dyPx);

// The scale times factor, held between the smallest and largest, with the
// sky at (xPx, yPx) kept there.
DetailWindow trueShapeZoomed(const DetailWindow& window, double factor, double xPx, double yPx);

// Where any detail chart draws a sky position: the plain chart as it always
// has (brought across 0h when its window reaches over it), the true-shape
// chart by its projection. None where the true-shape chart cannot place it.
std::optional<DetailPoint> detailChartPoint(const DetailWindow& window, double raDeg, double decDeg);

// The same window in the other projection, about the same centre and scale.
DetailWindow withProjection(const DetailWindow& window, DetailProjection projection);

}  // namespace lumivex::charts
