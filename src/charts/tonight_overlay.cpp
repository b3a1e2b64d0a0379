/*
 * Draws the horizon, meridian, zenith and bodies of a ready-made TonightOverlay. On the overview,
 * drawBelowHorizonShade lays the shade and drawTonightOverlay the lines, letters and bodies, both
 * through the fixed kOverviewViewport. On a detail chart, drawTonightBodiesInDetail draws the
 * bodies alone, placed by the window's projection. These routes meet in drawOverlayBody, which
 * takes a canvas point and a canvas direction to the Sun and so needs no projection itself. With a
 * LabelSet, body names are gathered for later placing, while the compass letters, zenith mark and
 * press markers become obstacles to them.
 */
#include "charts/tonight_overlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "charts/detail_wrap.h"
#include "charts/true_shape_window.h"

namespace lumivex::charts {
namespace {

constexpr int kRimPoints = 180;
constexpr double kHorizonWidthPx = 2.0;
constexpr double kMeridianWidthPx = 1.0;
constexpr int kCompassPointSize = 12;
constexpr int kBodyLabelPointSize = 9;
constexpr double kZenithArmPx = 5.0;
constexpr double kSunRadiusPx = 6.0;
constexpr double kMoonRadiusPx = 6.0;
constexpr double kPlanetRadiusPx = 3.5;
constexpr int kMoonOutlineSteps = 24;

CanvasPoint project(const OverviewViewport& viewport, const SkyDirection& direction)
{
    return projectOverview(viewport, direction.raDeg, direction.decDeg);
}

Box boxAround(CanvasPoint centre, double radiusPx)
{
    return Box{centre.x - radiusPx, centre.y - radiusPx, centre.x + radiusPx, centre.y + radiusPx};
}

// Joins neighbouring points and does not close the line, so a closed curve such as the horizon
// must repeat its first point. Fewer than two points draw nothing.
void drawPolyline(ChartCanvas& canvas, const std::vector<SkyDirection>& directions, Colour colour,
                  double widthPx)
{
    for (std::size_t i = 1; i < directions.size(); ++i) {
        const CanvasPoint from = project(kOverviewViewport, directions[i - 1]);
        const CanvasPoint to = project(kOverviewViewport, directions[i]);
        canvas.addLine(from.x, from.y, to.x, to.y, colour, widthPx);
    }
}

}  // namespace

std::vector<CanvasPoint> belowHorizonRings(const OverviewViewport& viewport, const TonightOverlay& overlay)
{
    std::vector<CanvasPoint> rings;
    rings.reserve(kRimPoints + 1 + overlay.horizon.size());
    // Both ends are included: 181 points, 2 degrees apart, with RA 360 repeating RA 0 to close the
    // rim. As the horizon is closed too, the edge from rim to horizon and the polygon's closing
    // edge back run over the same line, and under the even-odd rule they cancel instead of cutting
    // a wedge.
    for (int i = 0; i <= kRimPoints; ++i)
        rings.push_back(projectOverview(viewport, 360.0 * i / kRimPoints, overview::southLimitDeg));
    for (const SkyDirection& direction : overlay.horizon)
        rings.push_back(project(viewport, direction));
    return rings;
}

void drawBelowHorizonShade(ChartCanvas& canvas, const TonightOverlay& overlay)
{
    // Fewer than three points enclose no sky; the rim would then be filled without a hole and
    // shade the whole disc.
    if (overlay.horizon.size() < 3)
        return;
    const std::vector<CanvasPoint> rings = belowHorizonRings(kOverviewViewport, overlay);
    canvas.addPolygon(rings, ShadeStyle{Colour::Black, kBelowHorizonShadeAlpha});
}

// Works in axes turned to the Sun: u points along sunward, v across it. The limb is traced from
// one cusp to the other, then the terminator back, so the points form one simple outline whatever
// the phase.
std::vector<CanvasPoint> moonLitOutline(CanvasPoint centre, double radiusPx, double litFraction,
                                        CanvasPoint sunward)
{
    const double length = std::hypot(sunward.x, sunward.y);
    // Only the direction of sunward counts. A zero vector has none, and dividing by its length
    // would fail, so the lit side then faces canvas right.
    const CanvasPoint u =
        length > 0.0 ? CanvasPoint{sunward.x / length, sunward.y / length} : CanvasPoint{1.0, 0.0};
    const CanvasPoint v{-u.y, u.x};
    // The terminator's half-width along the sunward axis: +r when new (the
    // lit part vanishes into the limb), 0 at quarter, -r when full.
    const double terminatorPx = radiusPx * (1.0 - 2.0 * std::clamp(litFraction, 0.0, 1.0));
    std::vector<CanvasPoint> outline;
    outline.reserve(2 * kMoonOutlineSteps + 2);
    // The limb: 25 points from -90 to +90 degrees, 7.5 degrees apart, starting and ending on the
    // cusps.
    for (int i = 0; i <= kMoonOutlineSteps; ++i) {
        const double t = std::numbers::pi * (-0.5 + static_cast<double>(i) / kMoonOutlineSteps);
        const double along = radiusPx * std::cos(t);
        const double across = radiusPx * std::sin(t);
        outline.push_back({centre.x + along * u.x + across * v.x, centre.y + along * u.y + across * v.y});
    }
    // The way back skips both ends, since the cusps are already in the outline; this adds 23
    // points, 48 in all.
    for (int i = 1; i < kMoonOutlineSteps; ++i) {
        const double t = std::numbers::pi * (0.5 - static_cast<double>(i) / kMoonOutlineSteps);
        const double along = terminatorPx * std::cos(t);
        const double across = radiusPx * std::sin(t);
        outline.push_back({centre.x + along * u.x + across * v.x, centre.y + along * u.y + across * v.y});
    }
    return outline;
}

void drawOverlayBody(ChartCanvas& canvas, const OverlayBody& body, CanvasPoint at, CanvasPoint sunward,
                     PressHandler onPress, LabelSet* labels)
{
    double radiusPx = kPlanetRadiusPx;
    // There is no default case: a new BodyKind without one here would get a name and a marker but
    // no symbol. The planet's radius is set beforehand, and the label and marker positions below
    // depend on the final value.
    switch (body.kind) {
    case BodyKind::Sun:
        radiusPx = kSunRadiusPx;
        canvas.addOval(boxAround(at, radiusPx), OvalStyle{Colour::Yellow, Colour::Red, 1.5});
        canvas.addOval(boxAround(at, 1.0), OvalStyle{Colour::Red, Colour::None, 0.0});
        break;
    case BodyKind::Moon:
        radiusPx = kMoonRadiusPx;
        canvas.addOval(boxAround(at, radiusPx), OvalStyle{Colour::Gray, Colour::Black, 1.0});
        // Laid over the grey disc, which stays visible as the dark part; in the other order the
        // disc would hide the lit part.
        canvas.addPolygon(moonLitOutline(at, radiusPx, body.litFraction, sunward),
                          ShadeStyle{Colour::Yellow, 255});
        break;
    case BodyKind::Planet:
        canvas.addOval(boxAround(at, radiusPx), OvalStyle{Colour::Red, Colour::Black, 1.0});
        break;
    }
    // Beside the symbol, like the constellations' markers beside their names.
    const Box markerBox{at.x + radiusPx, at.y + radiusPx, at.x + radiusPx + kBodyMarkerPx,
                        at.y + radiusPx + kBodyMarkerPx};
    writeOrGather(canvas, labels,
                  ChartLabel{body.japaneseName, body.symbol + body.japaneseName, Colour::Red,
                             kBodyLabelPointSize, LabelPriority::Body, 0.0, false, boxAround(at, radiusPx),
                             CanvasPoint{at.x + radiusPx + 3.0, at.y}, TextAnchor::West});
    if (labels)
        labels->addObstacle(markerBox);
    // The handler is handed over here, so onPress must not be used after this line.
    const ItemId marker = canvas.addMarker(markerBox, Colour::Yellow, std::move(onPress));
    canvas.nameMarker(marker, body.japaneseName);
}

void drawTonightOverlay(ChartCanvas& canvas, const TonightOverlay& overlay, LabelSet* labels)
{
    drawPolyline(canvas, overlay.meridian, Colour::Blue, kMeridianWidthPx);
    drawPolyline(canvas, overlay.horizon, Colour::Red, kHorizonWidthPx);

    // The entries hold references into overlay, which outlives this local array.
    const struct {
        const SkyDirection& direction;
        const char* label;
    } compass[] = {{overlay.north, "北"}, {overlay.east, "東"}, {overlay.south, "南"}, {overlay.west, "西"}};
    for (const auto& point : compass) {
        const CanvasPoint p = project(kOverviewViewport, point.direction);
        canvas.addText(p.x, p.y, point.label, Colour::Red, kCompassPointSize, TextAnchor::Center);
        if (labels)
            labels->addObstacle(
                anchoredBox(p, TextAnchor::Center, canvas.textSize(point.label, kCompassPointSize)));
    }

    const CanvasPoint zenith = project(kOverviewViewport, overlay.zenith);
    canvas.addLine(zenith.x - kZenithArmPx, zenith.y, zenith.x + kZenithArmPx, zenith.y, Colour::Blue, 1.0);
    canvas.addLine(zenith.x, zenith.y - kZenithArmPx, zenith.x, zenith.y + kZenithArmPx, Colour::Blue, 1.0);
    const CanvasPoint zenithLabelAt{zenith.x + kZenithArmPx + 2.0, zenith.y};
    canvas.addText(zenithLabelAt.x, zenithLabelAt.y, "天頂", Colour::Blue, kBodyLabelPointSize,
                   TextAnchor::West);
    if (labels) {
        labels->addObstacle(boxAround(zenith, kZenithArmPx));
        labels->addObstacle(
            anchoredBox(zenithLabelAt, TextAnchor::West, canvas.textSize("天頂", kBodyLabelPointSize)));
    }

    // Projected once for the whole loop; each body's sunward direction is the difference between
    // this point and its own.
    const CanvasPoint sun = project(kOverviewViewport, overlay.sun);
    for (std::size_t i = 0; i < overlay.bodies.size(); ++i) {
        const OverlayBody& body = overlay.bodies[i];
        if (body.direction.decDeg < overview::southLimitDeg)
            continue;
        const CanvasPoint at = project(kOverviewViewport, body.direction);
        // The handler is copied into the closure, so a press does not need the overlay to be alive
        // still. The index is the place in overlay.bodies, not a count of bodies drawn, so skipped
        // ones do not shift it. An empty handler is tested for because calling it would throw.
        PressHandler onPress = [handler = overlay.onBodyPress, i](const CanvasPress&) {
            if (handler)
                handler(i);
        };
        drawOverlayBody(canvas, body, at, CanvasPoint{sun.x - at.x, sun.y - at.y}, std::move(onPress),
                        labels);
    }
}

namespace {

// The true-shape chart: a body where the projection puts it, its bright limb
// towards where the projection puts the Sun, a degree along the way there.
void drawTonightBodiesInTrueShape(ChartCanvas& canvas, const DetailWindow& window,
                                  const TonightOverlay& overlay, LabelSet* labels)
{
    const StereographicView view = stereographicViewOf(window);
    const SkyVector sun = skyVector(overlay.sun.raDeg, overlay.sun.decDeg);
    for (std::size_t i = 0; i < overlay.bodies.size(); ++i) {
        const OverlayBody& body = overlay.bodies[i];
        const SkyVector direction = skyVector(body.direction.raDeg, body.direction.decDeg);
        const std::optional<CanvasPoint> at = stereographicPoint(view, direction);
        // Only the symbol's centre is tested, so a symbol may overhang the edge. Written as a
        // negated "inside", the test also drops a NaN position.
        if (!at || !(at->x > 0.0 && at->x < window.seizaW && at->y > 0.0 && at->y < window.seizaH))
            continue;
        constexpr double kTowardsSun = 0.017;  // about a degree, in radians
        // Moves 1.7 % along the straight line to the Sun; with the Sun 90 degrees away that turns
        // the direction by about 0.99 degrees. Projecting the Sun itself could give no point, and
        // would miss the bend of the great circle on the canvas.
        const SkyVector step{direction.x + kTowardsSun * (sun.x - direction.x),
                             direction.y + kTowardsSun * (sun.y - direction.y),
                             direction.z + kTowardsSun * (sun.z - direction.z)};
        // The step lies on a chord inside the sphere, so it is stretched back to the unit length
        // that stereographicPoint needs. So short a step along the chord keeps the length well
        // away from zero.
        const double length = std::sqrt(dot(step, step));
        const std::optional<CanvasPoint> sunward =
            stereographicPoint(view, SkyVector{step.x / length, step.y / length, step.z / length});
        const CanvasPoint towards =
            sunward ? CanvasPoint{sunward->x - at->x, sunward->y - at->y} : CanvasPoint{1.0, 0.0};
        PressHandler onPress = [handler = overlay.onBodyPress, i](const CanvasPress&) {
            if (handler)
                handler(i);
        };
        drawOverlayBody(canvas, body, *at, towards, std::move(onPress), labels);
    }
}

}  // namespace

void drawTonightBodiesInDetail(ChartCanvas& canvas, const DetailWindow& window, const TonightOverlay& overlay,
                               LabelSet* labels)
{
    if (window.projection == DetailProjection::TrueShape) {
        drawTonightBodiesInTrueShape(canvas, window, overlay, labels);
        return;
    }
    for (std::size_t i = 0; i < overlay.bodies.size(); ++i) {
        const OverlayBody& body = overlay.bodies[i];
        if (!decStrictlyInside(window, body.direction.decDeg))
            continue;
        double raDeg = body.direction.raDeg;
        // The RA is tried as given, then in its wrapped form, which must pass the same strict
        // test. What is kept places both the body and the Sun, so the two stay on the same turn.
        if (!raStrictlyInside(window, raDeg)) {
            const std::optional<double> wrapped = wrappedRaDeg(window, raDeg);
            if (!wrapped || !raStrictlyInside(window, *wrapped))
                continue;
            raDeg = *wrapped;
        }
        const DetailPoint at = detailProjection(window, raDeg, body.direction.decDeg);
        // The Sun is placed beside the body, the short way round, so that the
        // Moon's bright limb faces it even when it is a turn away on paper.
        const double sunOffsetDeg = std::remainder(overlay.sun.raDeg - body.direction.raDeg, 360.0);
        const DetailPoint sun = detailProjection(window, raDeg + sunOffsetDeg, overlay.sun.decDeg);
        PressHandler onPress = [handler = overlay.onBodyPress, i](const CanvasPress&) {
            if (handler)
                handler(i);
        };
        drawOverlayBody(canvas, body, CanvasPoint{at.x, at.y}, CanvasPoint{sun.x - at.x, sun.y - at.y},
                        std::move(onPress), labels);
    }
}

}  // namespace lumivex::charts
