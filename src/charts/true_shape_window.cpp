/*
 * Makes the windows of the true-shape chart and turns drags and zooms into new ones, leaving the
 * window passed in untouched. The projection reads a window's frame, while raPos and decPos repeat
 * the same centre in degrees, so withFrame rewrites them together. stereographicViewOf derives the
 * view afresh from a window, and fitting, dragging, zooming and placing points all use it, so they
 * agree on centre and radius.
 */
#include "charts/true_shape_window.h"

#include <algorithm>
#include <cmath>

#include "charts/detail_wrap.h"

namespace lumivex::charts {

DetailWindow trueShapeWindowAt(double raDeg, double decDeg, double scale)
{
    DetailWindow window = detailWindowAt(raDeg, decDeg, scale);
    window.projection = DetailProjection::TrueShape;
    window.frame = northUpFrame(raDeg, decDeg);
    return window;
}

DetailWindow trueShapeWindowForFigure(double raDeg, double decDeg,
                                      std::span<const data::ConstellationLine> lines, int figureRow)
{
    const DetailWindow normal = trueShapeWindowAt(raDeg, decDeg, kNormalDetailScale);
    const StereographicView view = stereographicViewOf(normal);
    const double roomX = normal.seizaW / 2.0 - kFigureMarginPx;
    const double roomY = normal.seizaH / 2.0 - kFigureMarginPx;
    // Both ends of each line of the figure are measured at the normal scale, and the smallest
    // scale asked for wins; a figure without lines leaves it normal.
    double scale = kNormalDetailScale;
    // The projection grows linearly with R: a point too far out at the normal
    // scale fits at the scale that brings it back to the margin.
    const auto fit = [&](double lineRaDeg, double lineDecDeg) {
        const std::optional<CanvasPoint> at = stereographicPoint(view, skyVector(lineRaDeg, lineDecDeg));
        if (!at)
            return;
        const double outX = std::abs(at->x - view.centreXPx);
        const double outY = std::abs(at->y - view.centreYPx);
        // On a canvas 900 wide roomX is 450 - 30 = 420, so an end 840 px out asks for half the
        // normal scale.
        if (outX > roomX)
            scale = std::min(scale, kNormalDetailScale * roomX / outX);
        if (outY > roomY)
            scale = std::min(scale, kNormalDetailScale * roomY / outY);
    };
    for (const data::ConstellationLine& line : lines) {
        if (line.figure != figureRow)
            continue;
        fit(line.ra1Deg, line.dec1Deg);
        fit(line.ra2Deg, line.dec2Deg);
    }
    if (scale >= kNormalDetailScale)
        return normal;
    // The floor wins over the fit, so a very wide figure may still pass the margin.
    return trueShapeWindowAt(raDeg, decDeg, std::max(scale, kSmallestDetailScale));
}

StereographicView stereographicViewOf(const DetailWindow& window)
{
    return StereographicView{window.frame, kTrueShapeRadiusPxAtNormalScale * window.scale,
                             window.seizaW / 2.0, window.seizaH / 2.0};
}

namespace {

DetailWindow withFrame(const DetailWindow& window, const SkyFrame& frame)
{
    DetailWindow turned = window;
    turned.frame = frame;
    turned.raPos = raDegOf(frame.centre);
    turned.decPos = decDegOf(frame.centre);
    return turned;
}

}  // namespace

DetailWindow trueShapeDragged(const DetailWindow& window, double dxPx, double dyPx)
{
    const StereographicView view = stereographicViewOf(window);
    // The sky at the centre moves to centre + (dx, dy): the frame turns as
    // the direction drawn there turns to the centre.
    const SkyVector from = stereographicSkyVector(view, view.centreXPx + dxPx, view.centreYPx + dyPx);
    return withFrame(window, frameTurned(window.frame, from, window.frame.centre));
}

DetailWindow trueShapeZoomed(const DetailWindow& window, double factor, double xPx, double yPx)
{
    const double scale = std::clamp(window.scale * factor, kSmallestDetailScale, kLargestDetailScale);
    const SkyVector held = stereographicSkyVector(stereographicViewOf(window), xPx, yPx);
    DetailWindow rescaled = window;
    rescaled.scale = scale;
    // At the new scale the unturned frame puts other sky under the pointer; turning that direction
    // onto held brings the old sky back, so held has to be read at the old scale. When the clamp
    // leaves the scale unchanged, both directions agree and the chart stays put.
    const SkyVector underPointer = stereographicSkyVector(stereographicViewOf(rescaled), xPx, yPx);
    return withFrame(rescaled, frameTurned(rescaled.frame, underPointer, held));
}

std::optional<DetailPoint> detailChartPoint(const DetailWindow& window, double raDeg, double decDeg)
{
    // The plain chart uses the RA as given when wrapping yields none.
    if (window.projection == DetailProjection::Plain)
        return detailProjection(window, wrappedRaDeg(window, raDeg).value_or(raDeg), decDeg);
    const std::optional<CanvasPoint> at =
        stereographicPoint(stereographicViewOf(window), skyVector(raDeg, decDeg));
    if (!at)
        return std::nullopt;
    return DetailPoint{at->x, at->y};
}

DetailWindow withProjection(const DetailWindow& window, DetailProjection projection)
{
    // Returned as it is, so a frame turned by dragging survives; switching to true shape starts
    // north up again.
    if (projection == window.projection)
        return window;
    if (projection == DetailProjection::TrueShape)
        return trueShapeWindowAt(window.raPos, window.decPos, window.scale);
    DetailWindow plain = detailWindowAt(window.raPos, std::clamp(window.decPos, -90.0, 90.0), window.scale);
    plain.gridOnRoundValues = true;
    return plain;
}

}  // namespace lumivex::charts
