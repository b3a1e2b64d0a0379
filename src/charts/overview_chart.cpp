/*
 * Draws the polar overview chart layer by layer, each layer over the ones before it. The grid
 * comes first because its filled discs would cover anything beneath them; stars, names, figures
 * and deep-sky markers follow, placed through projectOverview. Names are either written at once or
 * gathered into the caller's label set, which also collects obstacles from the grid texts and
 * bright stars. Markers are drawn in both cases, and their boxes go into the hit-box tables under
 * the index of their table row.
 */
#include "charts/overview_chart.h"

#include <cmath>
#include <numbers>
#include <string>

#include "charts/overview_projection.h"
#include "charts/star_dot.h"
#include "data/size_classes.h"

namespace lumivex::charts {
namespace {

constexpr double kDiscLeft = overview::canvasHm - overview::radiusPx;
constexpr double kDiscRight = overview::canvasHm + overview::radiusPx;
constexpr double kHourLabelRadiusPx = 350.0;
constexpr int kLabelPointSize = 8;
constexpr double kConstellationMarkerPx = 7.0;
constexpr double kMessierMarkerPx = 4.0;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

void drawOverviewGrid(ChartCanvas& canvas, int dpos, LabelSet* labels)
{
    // The grid's own texts stay where they are; placed labels keep off them.
    const auto gridText = [&](double x, double y, const std::string& text, int pointSize) {
        canvas.addText(x, y, text, Colour::Gray, pointSize, TextAnchor::Center);
        // The box is measured with the same point size and anchor as the text just written, so the
        // obstacle matches what is on the canvas.
        if (labels)
            labels->addObstacle(anchoredBox({x, y}, TextAnchor::Center, canvas.textSize(text, pointSize)));
    };
    canvas.addOval(Box{kDiscLeft, kDiscLeft, kDiscRight, kDiscRight},
                   OvalStyle{Colour::White, Colour::Black, 1.0});

    // Rings go from the outside in because each is filled white: drawn the other way round, a
    // larger ring would cover the smaller ones.
    for (int i = 1; i <= 14; ++i) {
        const double inset = i * overview::idohaba;
        canvas.addOval(Box{kDiscLeft + inset, kDiscLeft + inset, kDiscRight - inset, kDiscRight - inset},
                       OvalStyle{Colour::White, Colour::Gray, 1.0});
        // The outermost ring, i = 1, is Dec -50 and the innermost, i = 14, is Dec 80. That one has
        // radius 340 - 14 * 340 / 15 = 22.7 px, which is where projectOverview puts Dec 80.
        const std::string label = std::to_string(-60 + 10 * i) + "°";
        gridText(350.0, kDiscLeft + inset, label, kLabelPointSize);
        gridText(375.0, kDiscRight - inset, label, kLabelPointSize);
    }

    if (dpos == disp_npole) {
        for (int h = 0; h < 24; ++h) {
            // 15 degrees per hour; the 90 puts 0h straight below the pole, since y grows
            // downwards, and must agree with overview::raSa or the labels would not match the
            // stars.
            const double angle = radians(15.0 * h + 90.0);
            gridText(overview::canvasHm + kHourLabelRadiusPx * std::cos(angle),
                     overview::canvasHm + kHourLabelRadiusPx * std::sin(angle), std::to_string(h) + "h", 0);
        }
    }

    // Two diameters make the cross, one horizontal and one vertical. They come after the rings,
    // whose white fill would hide them.
    for (int i = 0; i < 2; ++i) {
        const double angle = radians(90.0 * i);
        const double dx = overview::radiusPx * std::cos(angle);
        const double dy = overview::radiusPx * std::sin(angle);
        canvas.addLine(overview::canvasHm + dx, overview::canvasHm + dy, overview::canvasHm - dx,
                       overview::canvasHm - dy, Colour::Gray, 1.0);
    }
}

void drawOverviewStars(ChartCanvas& canvas, std::span<const data::CatalogueStar> stars, LabelSet* labels)
{
    const auto sizes = data::magTable();
    for (const data::CatalogueStar& star : stars) {
        // Written as a negated comparison so that a NaN magnitude is skipped too; the declination
        // test below does the same.
        if (!(star.magnitude <= overview::faintestMagnitude))
            continue;
        const std::optional<int> diameter = data::dotDiameterPx(sizes, star.magnitude);
        if (!diameter || !(star.decDeg >= overview::southLimitDeg))
            continue;
        const CanvasPoint p = projectOverview(star.raDeg, star.decDeg);
        drawStarDot(canvas, p.x, p.y, *diameter);
        // Strictly brighter: a star of magnitude 2.5 exactly is drawn but does not become an
        // obstacle.
        if (labels && star.magnitude < kLabelsAvoidStarsBrighterThan)
            labels->addObstacle(starDotBox(p.x, p.y, *diameter));
    }
}

namespace {

void drawConstellationLayer(ChartCanvas& canvas, std::span<const data::ConstellationRow> constellationNameTbl,
                            HitBoxTable& constellationNameNo, const PressHandler& onPress, LabelSet* labels)
{
    // The table must have an entry for each row before the loop writes to it by index.
    growToFit(constellationNameNo, constellationNameTbl.size());
    // Row 0 is never drawn, so table indexes and hit-box indexes both start at 1.
    for (std::size_t i = 1; i < constellationNameTbl.size(); ++i) {
        const data::ConstellationRow& row = constellationNameTbl[i];
        if (row.labelDecDeg < overview::southLimitDeg)
            continue;
        const CanvasPoint p = projectOverview(row.labelRaDeg, row.labelDecDeg);
        // The marker's top-left corner lies on the projected point, while the label is centred on
        // that point.
        const Box markerBox{p.x, p.y, p.x + kConstellationMarkerPx, p.y + kConstellationMarkerPx};
        // The prefix keeps a constellation's id apart from the deep-sky labels, whose id is their
        // bare designation. Without a label set the name is written here, before its marker, so
        // the marker lies on top.
        writeOrGather(canvas, labels,
                      ChartLabel{"constellation:" + std::to_string(i), std::string(row.japaneseName),
                                 Colour::Black, kLabelPointSize, LabelPriority::Constellation, 0.0, false,
                                 markerBox, p, TextAnchor::Center});
        const ItemId marker = canvas.addMarker(markerBox, Colour::Yellow, onPress);
        // The hit box is the one the canvas reports for the item, not markerBox itself.
        constellationNameNo[i] = canvas.boundingBox(marker);
    }
}

void drawConstellationLineLayer(ChartCanvas& canvas,
                                std::span<const data::ConstellationLine> constellationLineTbl)
{
    for (std::size_t i = 1; i < constellationLineTbl.size(); ++i) {
        const data::ConstellationLine& line = constellationLineTbl[i];
        // Only the second endpoint decides; the first may reach past the edge.
        if (line.dec2Deg < overview::southLimitDeg)
            continue;
        // A first endpoint at Dec -70 lands 160 * 34 / 15 = 362.7 px from the pole, outside the
        // 340 px disc, and the line is still drawn in full.
        const CanvasPoint from = projectOverview(line.ra1Deg, line.dec1Deg);
        const CanvasPoint to = projectOverview(line.ra2Deg, line.dec2Deg);
        canvas.addLine(from.x, from.y, to.x, to.y, Colour::Gray, 1.0);
    }
}

void drawFeaturedMessierLayer(ChartCanvas& canvas, std::span<const data::DeepSkyRecord> MessierTbl,
                              HitBoxTable& MessierNo, const PressHandler& onPress, LabelSet* labels)
{
    growToFit(MessierNo, MessierTbl.size());
    for (std::size_t i = 1; i < MessierTbl.size(); ++i) {
        const data::DeepSkyRecord& record = MessierTbl[i];
        const std::optional<data::PlotPosition> position = data::plotPosition(record);
        // A record without a plot position gets neither name nor marker.
        if (!position || position->decDeg < overview::southLimitDeg)
            continue;
        const CanvasPoint p = projectOverview(position->raDeg, position->decDeg);
        const Box markerBox{p.x, p.y, p.x + kMessierMarkerPx, p.y + kMessierMarkerPx};
        const std::string designation(record[data::DeepSkyRecord::Designation]);
        writeOrGather(
            canvas, labels,
            ChartLabel{designation, designation, Colour::Blue, kLabelPointSize,
                       deepSkyLabelPriority(designation), 0.0, false, markerBox, p, TextAnchor::Center});
        const ItemId marker = canvas.addMarker(markerBox, Colour::Green, onPress);
        MessierNo[i] = canvas.boundingBox(marker);
    }
}

}  // namespace

void drawOverviewChart(ChartCanvas& canvas, int dpos, const ChartInputs& inputs, OverviewHitBoxes hitBoxes,
                       const OverviewHandlers& handlers, const TonightOverlay* tonight, LabelSet* labels)
{
    canvas.deleteAll();
    drawOverviewGrid(canvas, dpos, labels);
    // Any other dpos leaves just the disc, rings and cross lines, without hour labels; the hit-box
    // tables are not touched.
    if (dpos != disp_npole)
        return;
    drawOverviewStars(canvas, inputs.stars, labels);
    // The shade goes over the stars but before the names and markers, so it does not cover them.
    if (tonight)
        drawBelowHorizonShade(canvas, *tonight);
    drawConstellationLayer(canvas, inputs.constellationNameTbl, hitBoxes.constellationNameNo,
                           handlers.onConstellationPress, labels);
    drawConstellationLineLayer(canvas, inputs.constellationLineTbl);
    drawFeaturedMessierLayer(canvas, inputs.MessierTbl, hitBoxes.MessierNo, handlers.onMessierPress, labels);
    if (tonight)
        drawTonightOverlay(canvas, *tonight, labels);
}

}  // namespace lumivex::charts
