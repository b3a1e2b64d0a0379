// The true-shape detail chart on the bundled tables and catalogue, against
// positions worked out here from Snyder's formulas, and the laws it keeps.
#include "charts/true_shape_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "charts/brightest_per_pixel.h"
#include "charts/detail_chart.h"
#include "charts/detail_navigation.h"
#include "charts/true_shape_window.h"
#include "data/size_classes.h"
#include "support/bundled_chart_model.h"
#include "support/recording_canvas.h"

namespace lumivex::charts {
namespace {

using testing::RecordingCanvas;
using Item = RecordingCanvas::Item;
using Kind = RecordingCanvas::Kind;

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Every star within half a pixel of its exact place.
constexpr double kDrawingTolerancePx = 0.5;
constexpr int kGridLabelPointSize = 10;

// Snyder (1987) eqs. 21-2 .. 21-4 for a north-up chart, east to the left.
CanvasPoint snyderPoint(const DetailWindow& window, double raDeg, double decDeg)
{
    const double radiusPx = kTrueShapeRadiusPxAtNormalScale * window.scale;
    const double phi1 = window.decPos * kDegToRad;
    const double phi = decDeg * kDegToRad;
    const double dLambda = (raDeg - window.raPos) * kDegToRad;
    const double k =
        2.0 * radiusPx /
        (1.0 + std::sin(phi1) * std::sin(phi) + std::cos(phi1) * std::cos(phi) * std::cos(dLambda));
    return CanvasPoint{window.seizaW / 2.0 - k * std::cos(phi) * std::sin(dLambda),
                       window.seizaH / 2.0 - k * (std::cos(phi1) * std::sin(phi) -
                                                  std::sin(phi1) * std::cos(phi) * std::cos(dLambda))};
}

const data::ConstellationRow& constellationNamed(std::string_view latinName, int* rowOut = nullptr)
{
    const auto table = testing::bundledChartModel().inputs().constellationNameTbl;
    for (std::size_t row = 1; row < table.size(); ++row) {
        if (table[row].latinName == latinName) {
            if (rowOut)
                *rowOut = static_cast<int>(row);
            return table[row];
        }
    }
    throw std::invalid_argument("no constellation");
}

DetailWindow homeOf(std::string_view latinName)
{
    int row = 0;
    const data::ConstellationRow& label = constellationNamed(latinName, &row);
    return trueShapeWindowForFigure(label.labelRaDeg, label.labelDecDeg,
                                    testing::bundledChartModel().inputs().constellationLineTbl, row);
}

RecordingCanvas drawn(const DetailWindow& window, HitBoxTable* boxes = nullptr)
{
    RecordingCanvas canvas;
    HitBoxTable own;
    drawDetailChart(canvas, window, testing::bundledChartModel().inputs(), boxes ? *boxes : own, {},
                    detailFaintestMagnitude(window.scale, testing::bundledChartModel().faintestMagnitude()));
    return canvas;
}

bool strictlyOnCanvas(const DetailWindow& window, CanvasPoint at)
{
    return at.x > 0.0 && at.x < window.seizaW && at.y > 0.0 && at.y < window.seizaH;
}

// The charts nearest the pole, one on the equator and one in the south.
const char* const kCharts[] = {"Ursa Minor",     "Cepheus", "Cassiopeia", "Draco",
                               "Camelopardalis", "Orion",   "Scorpius",   "Ursa Major"};

// Exactly the catalogue's stars that land strictly inside the canvas, with
// a dot by the size classes, each centred within half a pixel of its place.
TEST(TrueShapeStars, ExactlyTheStarsLandingInsideAreDrawnWhereTheyLand)
{
    for (const char* chart : kCharts) {
        const DetailWindow window = homeOf(chart);
        std::vector<CanvasPoint> expected;
        for (const data::CatalogueStar& star : testing::bundledChartModel().inputs().stars) {
            if (!data::dotDiameterPx(data::mag093Table(), star.magnitude))
                continue;
            // Zoomed out, two magnitudes brighter per halving of the scale.
            if (window.scale < kNormalDetailScale && star.magnitude > 9.5 + 2.0 * std::log2(window.scale))
                continue;
            const CanvasPoint at = snyderPoint(window, star.raDeg, star.decDeg);
            if (strictlyOnCanvas(window, at))
                expected.push_back(at);
        }
        const RecordingCanvas canvas = drawn(window);
        const std::vector<const Item*> dots = canvas.itemsOfKind(Kind::Oval);
        ASSERT_EQ(dots.size(), expected.size()) << chart;
        ASSERT_GT(dots.size(), 100u) << chart;
        // Both in file order.
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const double x = (dots[i]->box.x1 + dots[i]->box.x2) / 2.0;
            const double y = (dots[i]->box.y1 + dots[i]->box.y2) / 2.0;
            ASSERT_NEAR(x, expected[i].x, kDrawingTolerancePx) << chart << " star " << i;
            ASSERT_NEAR(y, expected[i].y, kDrawingTolerancePx) << chart << " star " << i;
        }
    }
}

// Labels kept off what Orion's chart draws from these inputs.
std::size_t orionObstacles(const ChartInputs& inputs)
{
    RecordingCanvas canvas;
    HitBoxTable boxes;
    LabelSet labels;
    drawDetailChart(canvas, homeOf("Orion"), inputs, boxes, {}, kDetailFaintestMagnitudeAtNormalScale,
                    &labels);
    return labels.obstacles().size();
}

// A catalogue stacking stars in one place: the chart draws, and keeps
// labels off, a few dots per pixel they cover, the brightest there among
// them, however many stars there are.
TEST(TrueShapeStars, StarsStackedOnFewPixelsDrawAFewDotsPerPixel)
{
    constexpr int kSide = 400;  // 160,000 stars
    constexpr double kSpreadDeg = 0.2;
    ChartInputs inputs = testing::bundledChartModel().inputs();
    inputs.stars = {};
    inputs.detailStarIndex = nullptr;
    const std::size_t obstaclesWithoutStars = orionObstacles(inputs);
    std::vector<data::CatalogueStar> stars;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            stars.push_back({2.0, 84.0 + kSpreadDeg * i / kSide, 2.0 + kSpreadDeg * j / kSide});
    stars[kSide * kSide / 2].magnitude = -1.0;
    inputs.stars = stars;
    const DetailWindow window = homeOf("Orion");
    RecordingCanvas canvas;
    HitBoxTable boxes;
    LabelSet labels;
    drawDetailChart(canvas, window, inputs, boxes, {}, kDetailFaintestMagnitudeAtNormalScale, &labels);

    const std::vector<const Item*> dots = canvas.itemsOfKind(Kind::Oval);
    const double pxPerDeg = stereographicViewOf(window).radiusPx * kDegToRad;
    const double pixelsAcross = std::ceil(kSpreadDeg * pxPerDeg) + 2.0;
    EXPECT_GE(dots.size(), 4u);
    EXPECT_LE(static_cast<double>(dots.size()),
              pixelsAcross * pixelsAcross * static_cast<double>(BrightestPerPixel::kDotsPerPixel));
    EXPECT_EQ(labels.obstacles().size(), obstaclesWithoutStars + dots.size());
    EXPECT_EQ(std::ranges::count_if(dots, [](const Item* dot) { return dot->box.x2 - dot->box.x1 == 12.0; }),
              1);
}

TEST(TrueShapeStars, PolarisIsOnUrsaMinorsOwnChart)
{
    const RecordingCanvas trueShape = drawn(homeOf("Ursa Minor"));
    const Item* polaris = trueShape.findText("ポラリス");
    ASSERT_NE(polaris, nullptr);
    EXPECT_GT(polaris->box.y1, 0.0);
    EXPECT_LT(polaris->box.y1, 720.0);
    // The plain chart spreads RA evenly: Polaris is 148 degrees of RA away.
    const data::ConstellationRow& label = constellationNamed("Ursa Minor");
    RecordingCanvas plain;
    HitBoxTable boxes;
    drawDetailChart(plain, detailWindowAround(label.labelRaDeg, label.labelDecDeg),
                    testing::bundledChartModel().inputs(), boxes, {});
    EXPECT_EQ(plain.findText("ポラリス"), nullptr);
}

// Every constellation's chart holds its whole stick figure, made smaller
// where it must be, unless the smallest scale is reached.
TEST(TrueShapeWindow, EveryStickFigureFitsItsChart)
{
    const ChartInputs& inputs = testing::bundledChartModel().inputs();
    for (std::size_t row = 1; row < inputs.constellationNameTbl.size(); ++row) {
        const data::ConstellationRow& label = inputs.constellationNameTbl[row];
        const DetailWindow window = trueShapeWindowForFigure(
            label.labelRaDeg, label.labelDecDeg, inputs.constellationLineTbl, static_cast<int>(row));
        EXPECT_LE(window.scale, kNormalDetailScale);
        if (window.scale == kSmallestDetailScale)
            continue;
        for (const data::ConstellationLine& line : inputs.constellationLineTbl) {
            if (line.figure != static_cast<int>(row))
                continue;
            EXPECT_TRUE(strictlyOnCanvas(window, snyderPoint(window, line.ra1Deg, line.dec1Deg)))
                << label.latinName << " " << line.ra1Deg << " " << line.dec1Deg;
            EXPECT_TRUE(strictlyOnCanvas(window, snyderPoint(window, line.ra2Deg, line.dec2Deg)))
                << label.latinName << " " << line.ra2Deg << " " << line.dec2Deg;
        }
    }
}

// Alkaid, the end of the Big Dipper's handle, fell off the plain chart.
TEST(TrueShapeWindow, UrsaMajorShowsAlkaid)
{
    const DetailWindow window = homeOf("Ursa Major");
    EXPECT_LT(window.scale, kNormalDetailScale);
    EXPECT_TRUE(strictlyOnCanvas(window, snyderPoint(window, 206.89, 49.31)));
}

std::vector<const Item*> gridLabels(const RecordingCanvas& canvas)
{
    std::vector<const Item*> labels;
    for (const Item* text : canvas.itemsOfKind(Kind::Text))
        if (text->colour == Colour::Black && text->pointSize == kGridLabelPointSize)
            labels.push_back(text);
    return labels;
}

// Labels sit inside the canvas, and no declination past a pole is named.
TEST(TrueShapeGrid, LabelsAreInsideAndWithinThePoles)
{
    std::vector<DetailWindow> windows;
    for (const char* chart : kCharts)
        windows.push_back(homeOf(chart));
    windows.push_back(trueShapeWindowAt(0.0, 90.0, 0.5));
    windows.push_back(trueShapeDragged(homeOf("Ursa Minor"), 0.0, 400.0));
    for (const DetailWindow& window : windows) {
        const RecordingCanvas canvas = drawn(window);  // the labels point into it
        const std::vector<const Item*> labels = gridLabels(canvas);
        int decLabels = 0;
        int raLabels = 0;
        for (const Item* label : labels) {
            EXPECT_TRUE(strictlyOnCanvas(window, CanvasPoint{label->box.x1, label->box.y1})) << label->text;
            if (label->text.find("゜") != std::string::npos) {
                ++decLabels;
                EXPECT_LE(std::abs(std::stod(label->text)), 90.0) << label->text;
            } else {
                ++raLabels;
                EXPECT_NE(label->text.find('h'), std::string::npos) << label->text;
            }
        }
        EXPECT_GE(decLabels, 2) << window.raPos << " " << window.decPos;
        EXPECT_GE(raLabels, 2) << window.raPos << " " << window.decPos;
    }
}

// Markers only where they land on the canvas; boxes left from another
// chart no longer answer.
TEST(TrueShapeDeepSky, MarkersAreWhereTheyLandAndNoStaleBoxRemains)
{
    const ChartInputs& inputs = testing::bundledChartModel().inputs();
    const DetailWindow window = homeOf("Orion");
    HitBoxTable boxes(inputs.NGCTbl.size(), PixelBox{0, 0, 900, 720});
    const RecordingCanvas canvas = drawn(window, &boxes);
    int markers = 0;
    for (std::size_t row = 1; row < inputs.NGCTbl.size(); ++row) {
        const double raDeg = std::stod(std::string(inputs.NGCTbl[row][data::DeepSkyRecord::PlotRa]));
        const double decDeg = std::stod(std::string(inputs.NGCTbl[row][data::DeepSkyRecord::PlotDec]));
        const CanvasPoint at = snyderPoint(window, raDeg, decDeg);
        if (decDeg >= -60.0 && strictlyOnCanvas(window, at)) {
            ++markers;
            ASSERT_TRUE(boxes[row].has_value());
            EXPECT_NEAR(boxes[row]->x1, at.x, 1.0);
            EXPECT_NEAR(boxes[row]->y1, at.y, 1.0);
        } else {
            EXPECT_FALSE(boxes[row].has_value()) << row;
        }
    }
    EXPECT_EQ(static_cast<int>(canvas.itemsOfKind(Kind::Marker).size()), markers);
    EXPECT_GT(markers, 0);
}

// The chart reads only the stars of its declination band; past a pole the
// band reaches it and takes every RA.
TEST(TrueShapeStars, TheBandHoldsTheWholeCanvas)
{
    for (const char* chart : kCharts) {
        const DetailWindow window = homeOf(chart);
        const DecBand band = trueShapeDecBand(window);
        const StereographicView view = stereographicViewOf(window);
        for (double x = 0.0; x <= 900.0; x += 30.0) {
            for (double y : {0.0, 360.0, 720.0}) {
                const double decDeg = decDegOf(stereographicSkyVector(view, x, y));
                EXPECT_GT(decDeg, band.lowDeg) << chart;
                EXPECT_LT(decDeg, band.highDeg) << chart;
            }
        }
        EXPECT_LT(band.highDeg - band.lowDeg, 181.0) << chart;
    }
}

}  // namespace
}  // namespace lumivex::charts
