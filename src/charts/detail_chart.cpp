#include "charts/detail_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "charts/brightest_per_pixel.h"
#include "charts/conv_ra.h"
#include "charts/detail_star_size.h"
#include "charts/detail_wrap.h"
#include "charts/grid_steps.h"
#include "charts/magnitude_legend.h"
#include "charts/marker_name.h"
#include "charts/star_dot.h"
#include "charts/true_shape_chart.h"
#include "data/size_classes.h"

namespace lumivex::charts {
namespace {

// The dots step by 16 pixels; the text positions follow no fixed step.
constexpr std::array<LegendRow, 11> kLegendRows{{
    {10, 12, "-1等星", 16},
    {26, 10, "0等星", 31},
    {42, 10, "1等星", 47},
    {58, 8, "2等星", 62},
    {74, 6, "3等星", 77},
    {90, 6, "4等星", 93},
    {106, 4, "5等星", 108},
    {122, 4, "6等星", 124},
    {138, 2, "7等星", 139},
    {154, 2, "8等星", 155},
    {170, 0, "9等星", 170},
}};

constexpr int kConstellationLabelPointSize = 9;
constexpr int kGridLabelPointSize = 10;
constexpr int kStarNamePointSize = 8;
constexpr int kDeepSkyLabelPointSize = 10;
constexpr int kDefaultFont = 0;

constexpr double kGridLineWidth = 1.0;
constexpr double kFigureLineWidth = 0.0;
constexpr double kRaLabelYPx = 10.0;
constexpr double kDecLabelXPx = 5.0;
constexpr double kDecLabelRisePx = 5.0;
// Room for an RA label's text right of its line ("23h40m").
constexpr double kGridLabelRoomPx = 50.0;

// Grid lines sit 5, 15 and 25 degrees either side of the label point, in
// this drawing order.
constexpr std::array<double, 6> kGridRaOffsetsDeg{-5, -15, -25, 5, 15, 25};
constexpr std::array<double, 4> kGridDecOffsetsDeg{5, 15, -5, -15};

constexpr double kStarNameDropPx = 11.0;
// Names of stars fainter than this, or not in the catalogue, may be left out
// of a crowded chart.
constexpr double kFaintestKeptStarNameMagnitude = 2.5;
constexpr double kUnknownStarMagnitude = 99.0;
constexpr double kDeepSkyMarkerSizePx = 6.0;
constexpr double kSouthernmostDeepSkyDecDeg = -60.0;

// Label declinations read without a decimal point when whole, as around a
// label point; a moved centre gives tenths of a degree.
std::string plainDegrees(double valueDeg)
{
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), valueDeg, std::chars_format::fixed, 1);
    std::string text(buffer.data(), result.ptr);
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text == "-0" ? "0" : text;
}

void drawConstellationLabels(ChartCanvas& canvas, const DetailWindow& window,
                             std::span<const data::ConstellationRow> constellations, LabelSet* labels)
{
    for (std::size_t row = 1; row < constellations.size(); ++row) {
        const data::ConstellationRow& constellation = constellations[row];
        if (!strictlyInside(window, constellation.labelRaDeg, constellation.labelDecDeg))
            continue;
        const DetailPoint at = detailProjection(window, constellation.labelRaDeg, constellation.labelDecDeg);
        const std::string label =
            std::string(constellation.japaneseName) + "座(" + std::string(constellation.abbreviation) + ")";
        writeOrGather(canvas, labels,
                      ChartLabel{"constellation:" + std::to_string(row), label, Colour::Gray,
                                 kConstellationLabelPointSize, LabelPriority::Constellation, 0.0, false,
                                 Box{at.x, at.y, at.x, at.y}, CanvasPoint{at.x, at.y}, TextAnchor::Center});
    }
}

// The grid's own texts stay where they are; placed labels keep off them.
void addGridText(ChartCanvas& canvas, LabelSet* labels, double x, double y, const std::string& text)
{
    canvas.addText(x, y, text, Colour::Black, kGridLabelPointSize, TextAnchor::West);
    if (labels)
        labels->addObstacle(
            anchoredBox({x, y}, TextAnchor::West, canvas.textSize(text, kGridLabelPointSize)));
}

// After a move or zoom: lines at round values for the scale across the
// whole canvas, each labelled inside it, never past a pole.
void drawRoundGrid(ChartCanvas& canvas, const DetailWindow& window, LabelSet* labels)
{
    const double raStepDeg = raGridStepDeg(window.rahiritu);
    const double decStepDeg = decGridStepDeg(window.dechiritu);
    const std::vector<double> raLines = multiplesBetween(window.radPos, window.rauPos, raStepDeg);
    const std::vector<double> decLines =
        multiplesBetween(std::max(window.decdPos, -90.0), std::min(window.decuPos, 90.0), decStepDeg);
    for (double raDeg : raLines) {
        const double x = detailProjection(window, raDeg, window.decPos).x;
        canvas.addLine(x, 0.0, x, window.seizaH, Colour::Gray, kGridLineWidth);
    }
    for (double raDeg : raLines) {
        const double x = detailProjection(window, raDeg, window.decPos).x;
        if (x <= window.seizaW - kGridLabelRoomPx)
            addGridText(canvas, labels, x, kRaLabelYPx, conv_ra(std::fmod(raDeg + 360.0, 360.0)));
    }
    for (double decDeg : decLines) {
        const double y = detailProjection(window, window.raPos, decDeg).y;
        canvas.addLine(0.0, y, window.seizaW, y, Colour::Gray, kGridLineWidth);
    }
    for (double decDeg : decLines) {
        const double labelY = detailProjection(window, window.raPos, decDeg).y - kDecLabelRisePx;
        if (labelY >= 2.0 * kRaLabelYPx && labelY <= window.seizaH - kRaLabelYPx)
            addGridText(canvas, labels, kDecLabelXPx, labelY, plainDegrees(decDeg) + "゜");
    }
}

void drawGrid(ChartCanvas& canvas, const DetailWindow& window, LabelSet* labels)
{
    if (window.gridOnRoundValues) {
        drawRoundGrid(canvas, window, labels);
        return;
    }
    const auto gridText = [&](double x, double y, const std::string& text) {
        addGridText(canvas, labels, x, y, text);
    };
    const double centreX = window.seizaW / 2.0;
    const double centreY = window.seizaH / 2.0;
    // RA grows to the left, Dec upward.
    auto raLineX = [&](double offsetDeg) { return centreX - offsetDeg * window.rahiritu; };
    auto decLineY = [&](double offsetDeg) { return centreY - offsetDeg * window.dechiritu; };

    for (double offsetDeg : kGridRaOffsetsDeg) {
        const double x = raLineX(offsetDeg);
        canvas.addLine(x, 0.0, x, window.seizaH, Colour::Gray, kGridLineWidth);
    }
    for (double offsetDeg : kGridRaOffsetsDeg)
        gridText(raLineX(offsetDeg), kRaLabelYPx, conv_ra(window.raPos + offsetDeg));

    for (double offsetDeg : kGridDecOffsetsDeg) {
        const double y = decLineY(offsetDeg);
        canvas.addLine(0.0, y, window.seizaW, y, Colour::Gray, kGridLineWidth);
    }
    for (double offsetDeg : kGridDecOffsetsDeg)
        gridText(kDecLabelXPx, decLineY(offsetDeg) - kDecLabelRisePx,
                 plainDegrees(window.decPos + offsetDeg) + "゜");
}

// One star's dot, and its copy across 0h when the window reaches over it.
void placeStar(BrightestPerPixel& dots, const DetailWindow& window, const data::CatalogueStar& star,
               double faintestMagnitude)
{
    // Most of the sky is off the window: the position tests come first.
    const bool inside = strictlyInside(window, star.raDeg, star.decDeg);
    const std::optional<double> wrappedRa = wrappedRaDeg(window, star.raDeg);
    const bool wrappedInside = wrappedRa && decStrictlyInside(window, star.decDeg);
    if (!inside && !wrappedInside)
        return;
    const std::optional<int> diameterPx = detailDotDiameterPx(star.magnitude, faintestMagnitude);
    if (!diameterPx)
        return;
    const auto placeAt = [&](double raDeg) {
        const DetailPoint at = detailProjection(window, raDeg, star.decDeg);
        dots.add(PlacedDot{at.x, at.y, star.magnitude, *diameterPx});
    };
    if (inside)
        placeAt(star.raDeg);
    if (wrappedInside)
        placeAt(*wrappedRa);
}

// Stars in file order. Every drawn star lies strictly between the window's
// Dec bounds, wrapped across 0h or not, so the index's stars of those bands
// are all that can be drawn; they come in the same order as a full scan. The
// index holds the stars the size classes draw, so a limit grown past them
// (a zoomed-in chart) scans every star.
void drawStars(ChartCanvas& canvas, const DetailWindow& window, std::span<const data::CatalogueStar> stars,
               const data::StarDeclinationIndex* index, double faintestMagnitude, LabelSet* labels)
{
    BrightestPerPixel dots(window.seizaW, window.seizaH);
    if (index && index->covers(stars) && faintestMagnitude <= kDetailFaintestMagnitudeAtNormalScale) {
        for (const data::StarDeclinationIndex::StarNumber number :
             index->starsBetween(window.decdPos, window.decuPos))
            placeStar(dots, window, stars[number], faintestMagnitude);
    } else {
        for (const data::CatalogueStar& star : stars)
            placeStar(dots, window, star, faintestMagnitude);
    }
    for (const PlacedDot& dot : dots.kept()) {
        drawStarDot(canvas, dot.x, dot.y, dot.diameterPx);
        if (labels && dot.magnitude < kLabelsAvoidStarsBrighterThan)
            labels->addObstacle(starDotBox(dot.x, dot.y, dot.diameterPx));
    }
}

void drawConstellationLines(ChartCanvas& canvas, const DetailWindow& window,
                            std::span<const data::ConstellationLine> lines)
{
    for (std::size_t row = 1; row < lines.size(); ++row) {
        for (const data::ConstellationLine& placed : segmentPlacements(window, lines[row])) {
            const DetailPoint from = detailProjection(window, placed.ra1Deg, placed.dec1Deg);
            const DetailPoint to = detailProjection(window, placed.ra2Deg, placed.dec2Deg);
            canvas.addLine(from.x, from.y, to.x, to.y, Colour::Gray, kFigureLineWidth);
        }
    }
}

// The catalogue's brightest star within a few arcminutes of a named star's
// position: the name table holds no magnitudes.
// Kept inline where the names are drawn: g++ 12 otherwise warns, wrongly,
// that the optional it returns may be read uninitialised.
[[gnu::always_inline]] inline std::optional<double> brightestCatalogueMagnitudeAt(const ChartInputs& inputs,
                                                                                  double raDeg, double decDeg)
{
    constexpr double kMatchDeg = 0.1;
    const double raScale = std::cos(decDeg * std::numbers::pi / 180.0);
    std::optional<double> brightest;
    const auto consider = [&](const data::CatalogueStar& star) {
        if (std::abs(star.decDeg - decDeg) < kMatchDeg &&
            std::abs(std::remainder(star.raDeg - raDeg, 360.0)) * raScale < kMatchDeg &&
            (!brightest || star.magnitude < *brightest))
            brightest = star.magnitude;
    };
    if (inputs.detailStarIndex && inputs.detailStarIndex->covers(inputs.stars)) {
        for (const data::StarDeclinationIndex::StarNumber number :
             inputs.detailStarIndex->starsBetween(decDeg - kMatchDeg, decDeg + kMatchDeg))
            consider(inputs.stars[number]);
    } else {
        for (const data::CatalogueStar& star : inputs.stars)
            consider(star);
    }
    return brightest;
}

void drawStarName(ChartCanvas& canvas, DetailPoint star, std::string_view name, LabelSet* labels,
                  std::string id, std::optional<double> magnitude)
{
    // The name's point is the star's dot (drawStarDot's box), or a small one
    // when the catalogue does not have the star.
    constexpr double kDotShiftPx = 3.0;
    constexpr double kUnknownDotPx = 2.0;
    const std::optional<int> diameterPx =
        magnitude ? data::dotDiameterPx(data::mag093Table(), *magnitude) : std::nullopt;
    const double dotPx = diameterPx ? *diameterPx : kUnknownDotPx;
    writeOrGather(canvas, labels,
                  ChartLabel{std::move(id), std::string(name), Colour::Black, kStarNamePointSize,
                             LabelPriority::NamedStar, magnitude.value_or(kUnknownStarMagnitude),
                             !(magnitude && *magnitude <= kFaintestKeptStarNameMagnitude),
                             Box{star.x - kDotShiftPx, star.y - kDotShiftPx, star.x - kDotShiftPx + dotPx,
                                 star.y - kDotShiftPx + dotPx},
                             CanvasPoint{star.x, star.y + kStarNameDropPx}, TextAnchor::Center});
}

void drawStarNames(ChartCanvas& canvas, const DetailWindow& window, const ChartInputs& inputs,
                   LabelSet* labels)
{
    const std::span<const data::StarNameRow> starNames = inputs.starNameTbl;
    for (std::size_t row = 1; row < starNames.size(); ++row) {
        const data::StarNameRow& star = starNames[row];
        const bool inside = strictlyInside(window, star.raDeg, star.decDeg);
        const std::optional<double> wrappedRa = wrappedRaDeg(window, star.raDeg);
        if (!inside && !wrappedRa)
            continue;
        // Only a placer orders names by brightness.
        const std::optional<double> magnitude =
            labels ? brightestCatalogueMagnitudeAt(inputs, star.raDeg, star.decDeg) : std::nullopt;
        const std::string id = "star:" + std::to_string(row);
        if (inside)
            drawStarName(canvas, detailProjection(window, star.raDeg, star.decDeg), star.name, labels, id,
                         magnitude);
        // Names across 0h are placed without a Dec test; the canvas clips them.
        if (wrappedRa)
            drawStarName(canvas, detailProjection(window, *wrappedRa, star.decDeg), star.name, labels,
                         id + ":0h", magnitude);
    }
}

void drawDeepSkyObjects(ChartCanvas& canvas, const DetailWindow& window,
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
        const auto [raDeg, decDeg] = *position;
        if (decDeg < kSouthernmostDeepSkyDecDeg)
            continue;
        // No window test: an object off the window still gets its marker and
        // hit box, off the canvas. Only the strip across 0h is brought beside it.
        const DetailPoint at = detailProjection(window, wrappedRaDeg(window, raDeg).value_or(raDeg), decDeg);
        const Box markerBox{at.x, at.y, at.x + kDeepSkyMarkerSizePx, at.y + kDeepSkyMarkerSizePx};
        const std::string designation(object[data::DeepSkyRecord::Designation]);
        const LabelPriority priority = deepSkyLabelPriority(designation);
        writeOrGather(canvas, labels,
                      ChartLabel{designation, designation, Colour::Blue, kDeepSkyLabelPointSize, priority,
                                 0.0, priority == LabelPriority::Ngc, markerBox, CanvasPoint{at.x, at.y},
                                 TextAnchor::Center});
        const ItemId marker = canvas.addMarker(markerBox, Colour::Green, onPress);
        canvas.nameMarker(marker, deepSkyMarkerName(object));
        ngcNo[row] = canvas.boundingBox(marker);
    }
}

}  // namespace

std::optional<double> catalogueMagnitudeAt(const ChartInputs& inputs, double raDeg, double decDeg)
{
    return brightestCatalogueMagnitudeAt(inputs, raDeg, decDeg);
}

void drawDetailLegend(ChartCanvas& canvas13mag)
{
    drawMagnitudeLegend(canvas13mag, kLegendRows, LegendOrder::RowByRow);
}

void drawDetailChart(ChartCanvas& canvasSeiza, const DetailWindow& window, const ChartInputs& inputs,
                     HitBoxTable& ngcNo, const PressHandler& onDeepSkyPress, double faintestMagnitude,
                     LabelSet* labels)
{
    if (window.projection == DetailProjection::TrueShape) {
        drawTrueShapeChart(canvasSeiza, window, inputs, ngcNo, onDeepSkyPress, faintestMagnitude, labels);
        return;
    }
    drawConstellationLabels(canvasSeiza, window, inputs.constellationNameTbl, labels);
    drawGrid(canvasSeiza, window, labels);
    drawStars(canvasSeiza, window, inputs.stars, inputs.detailStarIndex, faintestMagnitude, labels);
    drawConstellationLines(canvasSeiza, window, inputs.constellationLineTbl);
    drawStarNames(canvasSeiza, window, inputs, labels);
    drawDeepSkyObjects(canvasSeiza, window, inputs.NGCTbl, ngcNo, onDeepSkyPress, labels);
}

}  // namespace lumivex::charts
