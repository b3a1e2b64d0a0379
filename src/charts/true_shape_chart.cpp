#include "charts/true_shape_chart.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "charts/brightest_per_pixel.h"
#include "charts/chart_label.h"
#include "charts/conv_ra.h"
#include "charts/detail_chart.h"
#include "charts/detail_navigation.h"
#include "charts/detail_star_size.h"
#include "charts/grid_steps.h"
#include "charts/star_dot.h"
#include "charts/stereographic_projection.h"
#include "charts/true_shape_window.h"
#include "data/size_classes.h"

namespace lumivex::charts {
namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

constexpr int kConstellationLabelPointSize = 9;
constexpr int kGridLabelPointSize = 10;
constexpr int kStarNamePointSize = 8;
constexpr int kDeepSkyLabelPointSize = 10;

constexpr double kGridLineWidth = 1.0;
constexpr double kFigureLineWidth = 0.0;
constexpr double kStarNameDropPx = 11.0;
constexpr double kDeepSkyMarkerSizePx = 6.0;
constexpr double kSouthernmostDeepSkyDecDeg = -60.0;

// Grid labels keep this far inside the edge they name.
constexpr double kEdgeLabelInsetPx = 10.0;
constexpr double kDecLabelXPx = 5.0;
constexpr double kDecLabelRisePx = 5.0;
// Room for a label's text to the right of its anchor ("23h40m", "-35゜").
constexpr double kGridLabelWidthPx = 50.0;
// Grid curves are drawn as chords this many degrees long at the normal scale.
constexpr double kGridChordDegAtNormalScale = 2.0;
// A line is not drawn from a position farther than this from the centre:
// it would land thousands of pixels off the canvas.
constexpr double kFarthestDrawnCos = -0.5;  // 120 degrees

// How far from the centre the canvas reaches on the sky: its corners are
// its farthest points; a hair more keeps rounding from losing a star there.
double fieldReachDeg(const DetailWindow& window)
{
    const double cornerPx = std::hypot(window.seizaW / 2.0, window.seizaH / 2.0);
    return 2.0 * std::atan(cornerPx / (2.0 * stereographicViewOf(window).radiusPx)) * kDegPerRad + 0.01;
}

struct CanvasEdges {
    double width = 0.0;
    double height = 0.0;
    bool strictlyInside(CanvasPoint at) const
    {
        return at.x > 0.0 && at.x < width && at.y > 0.0 && at.y < height;
    }
    // Whether a chord's box meets the canvas; the rest need not be drawn.
    bool meets(CanvasPoint a, CanvasPoint b) const
    {
        return std::max(a.x, b.x) >= 0.0 && std::min(a.x, b.x) <= width && std::max(a.y, b.y) >= 0.0 &&
               std::min(a.y, b.y) <= height;
    }
};

// Names of stars fainter than this, or not in the catalogue, may be left out
// of a crowded chart.
constexpr double kFaintestKeptStarNameMagnitude = 2.5;
constexpr double kUnknownStarMagnitude = 99.0;

// One function per kind of label, so that where each goes is decided in one
// place. With a label set each waits at the same point to be placed.
void drawConstellationLabel(ChartCanvas& canvas, LabelSet* labels, CanvasPoint at, std::size_t row,
                            const data::ConstellationRow& constellation)
{
    const std::string label =
        std::string(constellation.japaneseName) + "座(" + std::string(constellation.abbreviation) + ")";
    writeOrGather(canvas, labels,
                  ChartLabel{"constellation:" + std::to_string(row), label, Colour::Gray,
                             kConstellationLabelPointSize, LabelPriority::Constellation, 0.0, false,
                             Box{at.x, at.y, at.x, at.y}, at, TextAnchor::Center});
}

// The grid's own texts stay where they are; placed labels keep off them.
void drawGridLabel(ChartCanvas& canvas, LabelSet* labels, CanvasPoint at, const std::string& text)
{
    canvas.addText(at.x, at.y, text, Colour::Black, kGridLabelPointSize, TextAnchor::West);
    if (labels)
        labels->addObstacle(anchoredBox(at, TextAnchor::West, canvas.textSize(text, kGridLabelPointSize)));
}

void drawStarName(ChartCanvas& canvas, LabelSet* labels, CanvasPoint star, std::string_view name,
                  std::size_t row, std::optional<double> magnitude)
{
    // The name's point is the star's dot, or a small one when the catalogue
    // does not have the star.
    constexpr double kUnknownDotPx = 2.0;
    const std::optional<int> diameterPx =
        magnitude ? data::dotDiameterPx(data::mag093Table(), *magnitude) : std::nullopt;
    const double dotPx = diameterPx ? *diameterPx : kUnknownDotPx;
    writeOrGather(
        canvas, labels,
        ChartLabel{
            "star:" + std::to_string(row), std::string(name), Colour::Black, kStarNamePointSize,
            LabelPriority::NamedStar, magnitude.value_or(kUnknownStarMagnitude),
            !(magnitude && *magnitude <= kFaintestKeptStarNameMagnitude),
            Box{star.x - dotPx / 2.0, star.y - dotPx / 2.0, star.x + dotPx / 2.0, star.y + dotPx / 2.0},
            CanvasPoint{star.x, star.y + kStarNameDropPx}, TextAnchor::Center});
}

void drawDeepSkyLabel(ChartCanvas& canvas, LabelSet* labels, CanvasPoint at, const Box& markerBox,
                      std::string_view designation)
{
    const std::string text(designation);
    const LabelPriority priority = deepSkyLabelPriority(text);
    writeOrGather(canvas, labels,
                  ChartLabel{text, text, Colour::Blue, kDeepSkyLabelPointSize, priority, 0.0,
                             priority == LabelPriority::Ngc, markerBox, at, TextAnchor::Center});
}

std::optional<CanvasPoint> placed(const StereographicView& view, double raDeg, double decDeg)
{
    return stereographicPoint(view, skyVector(raDeg, decDeg));
}

void drawConstellationLabels(ChartCanvas& canvas, const StereographicView& view, CanvasEdges edges,
                             std::span<const data::ConstellationRow> constellations, LabelSet* labels)
{
    for (std::size_t row = 1; row < constellations.size(); ++row) {
        const data::ConstellationRow& constellation = constellations[row];
        const std::optional<CanvasPoint> at =
            placed(view, constellation.labelRaDeg, constellation.labelDecDeg);
        if (at && edges.strictlyInside(*at))
            drawConstellationLabel(canvas, labels, *at, row, constellation);
    }
}

std::string decLabel(double decDeg)
{
    const long rounded = std::lround(decDeg);
    return std::to_string(rounded) + "゜";
}

std::string raLabel(double raDeg)
{
    return conv_ra(std::fmod(raDeg + 360.0, 360.0));
}

// Where a chord crosses an edge of the canvas, and which edge.
enum class Edge { Top, Bottom, Left, Right };
struct EdgeCrossing {
    Edge edge = Edge::Top;
    CanvasPoint at;
};

std::optional<EdgeCrossing> crossing(CanvasPoint a, CanvasPoint b, CanvasEdges edges, Edge edge)
{
    const bool vertical = edge == Edge::Left || edge == Edge::Right;
    const double bound = edge == Edge::Top || edge == Edge::Left ? 0.0
                         : vertical                              ? edges.width
                                                                 : edges.height;
    const double ua = vertical ? a.x : a.y;
    const double ub = vertical ? b.x : b.y;
    if ((ua - bound) * (ub - bound) > 0.0 || ua == ub)
        return std::nullopt;
    const double t = (bound - ua) / (ub - ua);
    const CanvasPoint at{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    const double along = vertical ? at.y : at.x;
    if (along <= 0.0 || along >= (vertical ? edges.height : edges.width))
        return std::nullopt;
    return EdgeCrossing{edge, at};
}

// A grid curve sampled along its length: chords drawn, edge crossings kept
// for the label.
struct GridCurve {
    std::vector<EdgeCrossing> crossings;
    // For a curve wholly on the canvas (a parallel round the pole).
    std::optional<CanvasPoint> leftmost;
    std::optional<CanvasPoint> topmost;
};

GridCurve drawGridCurve(ChartCanvas& canvas, const StereographicView& view, CanvasEdges edges,
                        const std::vector<SkyVector>& samples)
{
    GridCurve curve;
    std::optional<CanvasPoint> last;
    for (const SkyVector& sample : samples) {
        std::optional<CanvasPoint> at;
        if (dot(sample, view.frame.centre) > kFarthestDrawnCos)
            at = stereographicPoint(view, sample);
        if (at && edges.strictlyInside(*at)) {
            if (!curve.leftmost || at->x < curve.leftmost->x)
                curve.leftmost = at;
            if (!curve.topmost || at->y < curve.topmost->y)
                curve.topmost = at;
        }
        if (at && last && edges.meets(*last, *at)) {
            canvas.addLine(last->x, last->y, at->x, at->y, Colour::Gray, kGridLineWidth);
            for (Edge edge : {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right}) {
                if (const std::optional<EdgeCrossing> met = crossing(*last, *at, edges, edge))
                    curve.crossings.push_back(*met);
            }
        }
        last = at;
    }
    return curve;
}

// The label goes where the curve meets the preferred edges first, inside it.
std::optional<CanvasPoint> labelPoint(const GridCurve& curve, std::initializer_list<Edge> preferred,
                                      CanvasEdges edges)
{
    for (Edge edge : preferred) {
        for (const EdgeCrossing& met : curve.crossings) {
            if (met.edge != edge)
                continue;
            const double x = std::clamp(met.at.x, kDecLabelXPx, edges.width - kGridLabelWidthPx);
            switch (edge) {
            case Edge::Top: return CanvasPoint{x, kEdgeLabelInsetPx};
            case Edge::Bottom: return CanvasPoint{x, edges.height - kEdgeLabelInsetPx};
            case Edge::Left:
            case Edge::Right: {
                const double y = std::clamp(met.at.y - kDecLabelRisePx, 2.0 * kEdgeLabelInsetPx,
                                            edges.height - kEdgeLabelInsetPx);
                return CanvasPoint{edge == Edge::Left ? kDecLabelXPx : edges.width - kGridLabelWidthPx, y};
            }
            }
        }
    }
    // No edge met: beside the curve's leftmost point for a parallel, below
    // its topmost for a meridian.
    const bool parallel = *preferred.begin() == Edge::Left;
    const std::optional<CanvasPoint> inside = parallel ? curve.leftmost : curve.topmost;
    if (!inside)
        return std::nullopt;
    return CanvasPoint{std::clamp(inside->x + (parallel ? kDecLabelXPx : 0.0), kDecLabelXPx,
                                  edges.width - kGridLabelWidthPx),
                       std::clamp(inside->y + (parallel ? -kDecLabelRisePx : kEdgeLabelInsetPx),
                                  2.0 * kEdgeLabelInsetPx, edges.height - kEdgeLabelInsetPx)};
}

void drawGrid(ChartCanvas& canvas, const DetailWindow& window, const StereographicView& view,
              CanvasEdges edges, LabelSet* labels)
{
    const double pxPerDeg = view.radiusPx / kDegPerRad;
    const double chordDeg = kGridChordDegAtNormalScale / window.scale;
    const DecBand band = trueShapeDecBand(window);
    const double decStepDeg = decGridStepDeg(pxPerDeg);
    // RA lines close up towards the pole: spaced for the parallel through the
    // centre, but not below an eighth of the equator's spacing.
    const double raStepDeg = raGridStepDeg(pxPerDeg * std::max(std::cos(window.decPos / kDegPerRad), 0.125));

    const int decChords = static_cast<int>(std::ceil(360.0 / chordDeg));
    for (double decDeg :
         multiplesBetween(std::max(band.lowDeg, -90.0), std::min(band.highDeg, 90.0), decStepDeg)) {
        if (std::abs(decDeg) >= 90.0)
            continue;
        std::vector<SkyVector> samples;
        for (int i = 0; i <= decChords; ++i)
            samples.push_back(skyVector(360.0 * i / decChords, decDeg));
        const GridCurve curve = drawGridCurve(canvas, view, edges, samples);
        if (const std::optional<CanvasPoint> at =
                labelPoint(curve, {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom}, edges))
            drawGridLabel(canvas, labels, *at, decLabel(decDeg));
    }

    const double lowDeg = std::max(band.lowDeg, -90.0);
    const double highDeg = std::min(band.highDeg, 90.0);
    const int raChords = std::max(1, static_cast<int>(std::ceil((highDeg - lowDeg) / chordDeg)));
    for (double raDeg : multiplesBetween(-raStepDeg / 2.0, 360.0 - raStepDeg / 2.0, raStepDeg)) {
        std::vector<SkyVector> samples;
        for (int i = 0; i <= raChords; ++i)
            samples.push_back(skyVector(raDeg, lowDeg + (highDeg - lowDeg) * i / raChords));
        const GridCurve curve = drawGridCurve(canvas, view, edges, samples);
        if (const std::optional<CanvasPoint> at =
                labelPoint(curve, {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right}, edges))
            drawGridLabel(canvas, labels, *at, raLabel(raDeg));
    }
}

// Away from the poles the canvas spans a limited range of RA: a star
// farther in RA from the centre than this cannot land on it, and needs no
// trigonometry. Absent when the field holds a pole.
std::optional<double> raReachDeg(const DetailWindow& window)
{
    const double reachDeg = fieldReachDeg(window);
    if (std::abs(window.decPos) + reachDeg >= 90.0)
        return std::nullopt;
    return std::asin(std::sin(reachDeg / kDegPerRad) / std::cos(window.decPos / kDegPerRad)) * kDegPerRad +
           0.01;
}

// How far apart two right ascensions are, either way round: std::remainder
// would do, at several times the cost for each of a crowded chart's stars.
double raDistanceDeg(double raDeg, double otherRaDeg)
{
    const double apartDeg = raDeg - otherRaDeg;
    return std::abs(apartDeg - 360.0 * std::round(apartDeg / 360.0));
}

void placeStar(BrightestPerPixel& dots, const StereographicView& view, CanvasEdges edges,
               const data::CatalogueStar& star, double faintestMagnitude)
{
    // The magnitude test is the cheaper one and leaves out most stars.
    const std::optional<int> diameterPx = detailDotDiameterPx(star.magnitude, faintestMagnitude);
    if (!diameterPx)
        return;
    const std::optional<CanvasPoint> at = placed(view, star.raDeg, star.decDeg);
    if (!at || !edges.strictlyInside(*at))
        return;
    dots.add(PlacedDot{at->x, at->y, star.magnitude, *diameterPx});
}

// Only the stars of the declination band the canvas can show are read;
// the index holds the stars the size classes draw, so a limit grown past
// them (a zoomed-in chart) reads every star.
void drawStars(ChartCanvas& canvas, const DetailWindow& window, const StereographicView& view,
               CanvasEdges edges, std::span<const data::CatalogueStar> stars,
               const data::StarDeclinationIndex* index, double faintestMagnitude, LabelSet* labels)
{
    BrightestPerPixel dots(window.seizaW, window.seizaH);
    if (index && index->covers(stars) && faintestMagnitude <= kDetailFaintestMagnitudeAtNormalScale) {
        const DecBand band = trueShapeDecBand(window);
        const std::optional<double> raReach = raReachDeg(window);
        for (const data::StarDeclinationIndex::StarNumber number :
             index->starsBetween(band.lowDeg, band.highDeg)) {
            const data::CatalogueStar& star = stars[number];
            if (raReach && raDistanceDeg(star.raDeg, window.raPos) > *raReach)
                continue;
            placeStar(dots, view, edges, star, faintestMagnitude);
        }
    } else {
        for (const data::CatalogueStar& star : stars)
            placeStar(dots, view, edges, star, faintestMagnitude);
    }
    for (const PlacedDot& dot : dots.kept()) {
        const double radiusPx = dot.diameterPx / 2.0;
        const Box box{dot.x - radiusPx, dot.y - radiusPx, dot.x + radiusPx, dot.y + radiusPx};
        canvas.addOval(box, OvalStyle{Colour::Black, Colour::None, 0.0});
        if (labels && dot.magnitude < kLabelsAvoidStarsBrighterThan)
            labels->addObstacle(box);
    }
}

void drawConstellationLines(ChartCanvas& canvas, const StereographicView& view,
                            std::span<const data::ConstellationLine> lines)
{
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const data::ConstellationLine& line = lines[row];
        const SkyVector from = skyVector(line.ra1Deg, line.dec1Deg);
        const SkyVector to = skyVector(line.ra2Deg, line.dec2Deg);
        if (dot(from, view.frame.centre) <= kFarthestDrawnCos ||
            dot(to, view.frame.centre) <= kFarthestDrawnCos)
            continue;
        const std::optional<CanvasPoint> a = stereographicPoint(view, from);
        const std::optional<CanvasPoint> b = stereographicPoint(view, to);
        if (a && b)
            canvas.addLine(a->x, a->y, b->x, b->y, Colour::Gray, kFigureLineWidth);
    }
}

void drawStarNames(ChartCanvas& canvas, const StereographicView& view, CanvasEdges edges,
                   const ChartInputs& inputs, LabelSet* labels)
{
    const std::span<const data::StarNameRow> starNames = inputs.starNameTbl;
    for (std::size_t row = 1; row < starNames.size(); ++row) {
        const data::StarNameRow& star = starNames[row];
        const std::optional<CanvasPoint> at = placed(view, star.raDeg, star.decDeg);
        if (!at || !edges.strictlyInside(*at))
            continue;
        // Only a placer orders names by brightness.
        const std::optional<double> magnitude =
            labels ? catalogueMagnitudeAt(inputs, star.raDeg, star.decDeg) : std::nullopt;
        drawStarName(canvas, labels, *at, star.name, row, magnitude);
    }
}

void drawDeepSkyObjects(ChartCanvas& canvas, const StereographicView& view, CanvasEdges edges,
                        std::span<const data::DeepSkyRecord> objects, HitBoxTable& ngcNo,
                        const PressHandler& onPress, LabelSet* labels)
{
    growToFit(ngcNo, objects.size());
    for (std::size_t row = 1; row < objects.size(); ++row) {
        const data::DeepSkyRecord& object = objects[row];
        const std::optional<data::PlotPosition> position = data::plotPosition(object);
        if (!position)
            throw std::invalid_argument("位置の数値（度）がありません: " +
                                        std::string(object[data::DeepSkyRecord::Designation]));
        // A box left from an earlier chart must not answer a press here.
        ngcNo[row].reset();
        if (position->decDeg < kSouthernmostDeepSkyDecDeg)
            continue;
        const std::optional<CanvasPoint> at = placed(view, position->raDeg, position->decDeg);
        if (!at || !edges.strictlyInside(*at))
            continue;
        const Box markerBox{at->x, at->y, at->x + kDeepSkyMarkerSizePx, at->y + kDeepSkyMarkerSizePx};
        drawDeepSkyLabel(canvas, labels, *at, markerBox, object[data::DeepSkyRecord::Designation]);
        const ItemId marker = canvas.addMarker(markerBox, Colour::Green, onPress);
        ngcNo[row] = canvas.boundingBox(marker);
    }
}

}  // namespace

DecBand trueShapeDecBand(const DetailWindow& window)
{
    const double reachDeg = fieldReachDeg(window);
    DecBand band{window.decPos - reachDeg, window.decPos + reachDeg};
    if (band.highDeg >= 90.0)
        band.highDeg = 90.0 + 1.0;
    if (band.lowDeg <= -90.0)
        band.lowDeg = -90.0 - 1.0;
    return band;
}

void drawTrueShapeChart(ChartCanvas& canvas, const DetailWindow& window, const ChartInputs& inputs,
                        HitBoxTable& ngcNo, const PressHandler& onDeepSkyPress, double faintestMagnitude,
                        LabelSet* labels)
{
    const StereographicView view = stereographicViewOf(window);
    const CanvasEdges edges{static_cast<double>(window.seizaW), static_cast<double>(window.seizaH)};
    drawConstellationLabels(canvas, view, edges, inputs.constellationNameTbl, labels);
    drawGrid(canvas, window, view, edges, labels);
    drawStars(canvas, window, view, edges, inputs.stars, inputs.detailStarIndex, faintestMagnitude, labels);
    drawConstellationLines(canvas, view, inputs.constellationLineTbl);
    drawStarNames(canvas, view, edges, inputs, labels);
    drawDeepSkyObjects(canvas, view, edges, inputs.NGCTbl, ngcNo, onDeepSkyPress, labels);
}

}  // namespace lumivex::charts
