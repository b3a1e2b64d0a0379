#include "charts/detail_navigation.h"

#include <gtest/gtest.h>

#include <ostream>

#include "charts/detail_wrap.h"
#include "support/case_name.h"

namespace lumivex::charts {
namespace {

// Positions are sums of quarter degrees times whole scales; any error is rounding only.
constexpr double kPixelTolerance = 1e-9;

// Where a chart draws a sky position: beside the window when it lies across 0h.
DetailPoint drawnAt(const DetailWindow& window, double raDeg, double decDeg)
{
    return detailProjection(window, wrappedRaDeg(window, raDeg).value_or(raDeg), decDeg);
}

TEST(DetailSkyPoint, CanvasCornersAreTheWindowBounds)
{
    const DetailWindow orion = detailWindowAround(80.0, 3.0);
    const SkyPoint topLeft = detailSkyPoint(orion, 0.0, 0.0);
    const SkyPoint bottomRight = detailSkyPoint(orion, 900.0, 720.0);
    EXPECT_NEAR(topLeft.raDeg, 110.0, kPixelTolerance);
    EXPECT_NEAR(topLeft.decDeg, 23.0, kPixelTolerance);
    EXPECT_NEAR(bottomRight.raDeg, 50.0, kPixelTolerance);
    EXPECT_NEAR(bottomRight.decDeg, -17.0, kPixelTolerance);
}

struct DragCase {
    const char* name;
    double centreRaDeg, centreDecDeg, scale;
    double dxPx, dyPx;
    double starRaDeg, starDecDeg;  // a position seen before and after the drag
    double newCentreRaDeg, newCentreDecDeg;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c)
{
    return out << c.name;
}

class DetailDragTest : public ::testing::TestWithParam<DragCase> {};

// A drag carries every position with the pointer: the star moves by the drag.
TEST_P(DetailDragTest, MovesEveryPositionByTheDrag)
{
    const DragCase& c = GetParam();
    const DetailWindow before = detailWindowAt(c.centreRaDeg, c.centreDecDeg, c.scale);
    const DetailWindow after = detailWindowDragged(before, c.dxPx, c.dyPx);
    EXPECT_NEAR(after.raPos, c.newCentreRaDeg, kPixelTolerance);
    EXPECT_NEAR(after.decPos, c.newCentreDecDeg, kPixelTolerance);
    EXPECT_EQ(after.scale, c.scale);
    const DetailPoint was = drawnAt(before, c.starRaDeg, c.starDecDeg);
    const DetailPoint is = drawnAt(after, c.starRaDeg, c.starDecDeg);
    EXPECT_NEAR(is.x - was.x, c.dxPx, 1e-6);
    EXPECT_NEAR(is.y - was.y, c.dyPx, 1e-6);
}

// Orion at 15 and 18 pixels per degree: 90 pixels right is 6 degrees of RA
// more, 36 pixels down 2 degrees of Dec more.
INSTANTIATE_TEST_SUITE_P(
    Drags, DetailDragTest,
    ::testing::Values(DragCase{"RightShowsHigherRa", 80, 3, 1, 90, 0, 88.79, 7.41, 86, 3},
                      DragCase{"DownShowsHigherDec", 80, 3, 1, 0, 36, 78.63, -8.2, 80, 5},
                      DragCase{"DiagonalAtScaleTwo", 80, 3, 2, -60, 72, 83.8, -5.9, 78, 5},
                      // Andromeda's centre moves below 0h and comes back as 358.
                      DragCase{"LeftAcrossZeroHours", 4, 30, 1, -90, 0, 10.68, 41.27, 358, 30},
                      DragCase{"RightAcrossAFullTurn", 357, 30, 1, 90, 0, 350.0, 35.0, 3, 30}),
    testing::CaseName());

// A plain chart never shows the sky past a pole: its edge stops there, at
// every scale, and the grid moves to round values.
TEST(DetailDrag, TheEdgeStopsAtThePoles)
{
    const DetailWindow ursaMinor = detailWindowAround(250.0, 75.0);
    const DetailWindow up = detailWindowDragged(ursaMinor, 0.0, 18.0 * 40);
    EXPECT_EQ(up.decuPos, 90.0);
    EXPECT_EQ(up.decPos, 70.0);
    EXPECT_TRUE(up.gridOnRoundValues);
    const DetailWindow down = detailWindowDragged(detailWindowAround(187.5, -70.0), 0.0, -18.0 * 40);
    EXPECT_EQ(down.decdPos, -90.0);
    // At half scale the window is 80 degrees high: its centre stops at +50.
    const DetailWindow wide = detailWindowZoomed(detailWindowAround(250.0, 75.0), 0.5, 450.0, 360.0);
    EXPECT_EQ(wide.decPos, 50.0);
    EXPECT_EQ(wide.decuPos, 90.0);
}

TEST(DetailPoles, AWindowWithinThePolesIsKept)
{
    const DetailWindow orion = detailWindowAround(80.0, 3.0);
    const DetailWindow kept = detailWindowWithinPoles(orion);
    EXPECT_EQ(kept.decPos, 3.0);
    EXPECT_FALSE(kept.gridOnRoundValues);
    // Polaris's own window would reach 109 degrees.
    const DetailWindow polaris = detailWindowWithinPoles(detailWindowAround(37.95, 89.26));
    EXPECT_EQ(polaris.decuPos, 90.0);
    EXPECT_EQ(polaris.raPos, 37.95);
}

struct ZoomCase {
    const char* name;
    double startScale;
    double factor;
    double xPx, yPx;
    double scale;  // after the zoom
};

std::ostream& operator<<(std::ostream& out, const ZoomCase& c)
{
    return out << c.name;
}

class DetailZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(DetailZoomTest, KeepsTheSkyUnderThePointer)
{
    const ZoomCase& c = GetParam();
    const DetailWindow before = detailWindowAt(80.0, 3.0, c.startScale);
    const SkyPoint held = detailSkyPoint(before, c.xPx, c.yPx);
    const DetailWindow after = detailWindowZoomed(before, c.factor, c.xPx, c.yPx);
    EXPECT_NEAR(after.scale, c.scale, 1e-12);
    EXPECT_NEAR(after.rahiritu, 15.0 * c.scale, 1e-9);
    const DetailPoint is = drawnAt(after, held.raDeg, held.decDeg);
    EXPECT_NEAR(is.x, c.xPx, 1e-6);
    EXPECT_NEAR(is.y, c.yPx, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DetailZoomTest,
                         ::testing::Values(ZoomCase{"InAtTheCentre", 1, 2, 450, 360, 2},
                                           ZoomCase{"InAtACorner", 1, 2, 40, 700, 2},
                                           ZoomCase{"OutAtAnEdge", 1, 0.5, 890, 100, 0.5},
                                           ZoomCase{"HeldAtTheLargestScale", 3, 10, 300, 200, 4},
                                           ZoomCase{"HeldAtTheSmallestScale", 0.75, 0.1, 600, 500, 0.5}),
                         testing::CaseName());

TEST(DetailZoom, ScalesDistancesFromThePointer)
{
    // Betelgeuse and Rigel in Orion's window at 1x: (318.15, 280.62) and (470.55, 561.6).
    const DetailWindow before = detailWindowAround(80.0, 3.0);
    const DetailWindow after = detailWindowZoomed(before, 1.5, 470.55, 561.6);
    const DetailPoint betelgeuse = detailProjection(after, 88.79, 7.41);
    EXPECT_NEAR(betelgeuse.x, 470.55 - 1.5 * 152.4, 1e-6);
    EXPECT_NEAR(betelgeuse.y, 561.6 - 1.5 * 280.98, 1e-6);
}

struct LimitCase {
    const char* name;
    double scale;
    double catalogueFaintest;
    double faintest;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& c)
{
    return out << c.name;
}

class DetailFaintestTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(DetailFaintestTest, GrowsWithTheScale)
{
    const LimitCase& c = GetParam();
    EXPECT_NEAR(detailFaintestMagnitude(c.scale, c.catalogueFaintest), c.faintest, 1e-12);
}

// A 12th-magnitude catalogue: half-way in doublings (2x) is half-way in
// magnitude. Below the normal scale the stars thin out: a quarter of the
// catalogue's stars are brighter than two magnitudes up, and half scale
// shows four times the sky.
INSTANTIATE_TEST_SUITE_P(Limits, DetailFaintestTest,
                         ::testing::Values(LimitCase{"NormalScale", 1, 12, 9.5},
                                           LimitCase{"HalfScale", 0.5, 12, 7.5},
                                           LimitCase{"HalfScaleCatalogueCut", 0.5, 9.49, 7.5},
                                           LimitCase{"ScaleTwo", 2, 12, 10.75},
                                           LimitCase{"LargestScale", 4, 12, 12},
                                           LimitCase{"CatalogueCutAtNinePointFive", 4, 9.49, 9.5}),
                         testing::CaseName());

}  // namespace
}  // namespace lumivex::charts
