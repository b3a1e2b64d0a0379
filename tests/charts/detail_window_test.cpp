/*
 * Checks the arithmetic that ties a sky window to its 900 x 720 canvas: bounds and pixels per
 * degree from a centre and a scale, the projection of RA and Dec to pixels, and the test for lying
 * inside the bounds. Windows come from detailWindowAround or detailWindowAt and then feed
 * detailProjection and the strictlyInside family, so a wrong bound also shows up in the later
 * tests. The parameterised tests take their rows from the instantiation below each of them, and no
 * state is shared between tests.
 */
#include "charts/detail_window.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lumivex::charts {
namespace {

// Coordinates are sums of quarter degrees times whole scales; any error is rounding only.
constexpr double kPixelTolerance = 1e-9;

// The row holds a finished window, not the arguments for one, so both factory functions can feed
// the same test. Rows are filled by position, so a field moved here must move in every row too.
struct WindowCase {
    const char* name;
    DetailWindow window;
    double scale;
    // Lower RA, upper RA, lower Dec, upper Dec. At scale 2 the half spans are 30 / 2 = 15 and 20 /
    // 2 = 10, giving 65..95 and -7..13.
    double radPos, rauPos, decdPos, decuPos;  // bounds, degrees
    double rahiritu, dechiritu;               // pixels per degree
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const WindowCase& c)
{
    return out << c.name;
}

class DetailWindowSpanTest : public ::testing::TestWithParam<WindowCase> {};

// The window is centred on Orion's label point (80, 3) and fills the 900 x 720 canvas.
TEST_P(DetailWindowSpanTest, CentresOnThePointAndFillsTheCanvas)
{
    const WindowCase& c = GetParam();
    // Exact comparison holds because the spans are only halved or doubled, which leaves every
    // expected number exact in binary. A scale such as 3 would need a tolerance.
    EXPECT_EQ(c.window.raPos, 80.0);
    EXPECT_EQ(c.window.decPos, 3.0);
    EXPECT_EQ(c.window.scale, c.scale);
    // The canvas keeps its size at every scale, so pixels per degree must take up the change: 900
    // px over 30 degrees is 30 at scale 2.
    EXPECT_EQ(c.window.seizaW, 900);
    EXPECT_EQ(c.window.seizaH, 720);
    EXPECT_EQ(c.window.radPos, c.radPos);
    EXPECT_EQ(c.window.rauPos, c.rauPos);
    EXPECT_EQ(c.window.decdPos, c.decdPos);
    EXPECT_EQ(c.window.decuPos, c.decuPos);
    EXPECT_EQ(c.window.rahiritu, c.rahiritu);
    EXPECT_EQ(c.window.dechiritu, c.dechiritu);
}

// A larger scale shows less sky, larger: 60 x 40 degrees divided by the scale.
INSTANTIATE_TEST_SUITE_P(Scales, DetailWindowSpanTest,
                         ::testing::Values(WindowCase{"AroundALabelPointIsTheNormalScale",
                                                      detailWindowAround(80, 3), 1, 50, 110, -17, 23, 15, 18},
                                           WindowCase{"ScaleTwoShowsThirtyByTwenty", detailWindowAt(80, 3, 2),
                                                      2, 65, 95, -7, 13, 30, 36},
                                           WindowCase{"ScaleHalfShowsOneHundredTwentyByEighty",
                                                      detailWindowAt(80, 3, 0.5), 0.5, 20, 140, -37, 43, 7.5,
                                                      9}),
                         testing::CaseName());

TEST(DetailWindow, BoundsAreNotReducedIntoOneTurn)
{
    // 4 - 30 stays -26 instead of becoming 334. Reduced, the lower bound would exceed the upper
    // bound of 34, and the strict comparisons could never both hold.
    const DetailWindow andromeda = detailWindowAround(4.0, 30.0);
    EXPECT_EQ(andromeda.radPos, -26.0);
    EXPECT_EQ(andromeda.rauPos, 34.0);

    const DetailWindow pegasus = detailWindowAround(330.5, 17.0);
    EXPECT_EQ(pegasus.radPos, 300.5);
    EXPECT_EQ(pegasus.rauPos, 360.5);
}

struct ProjectionCase {
    const char* name;
    // First the window's centre, then the position to project.
    double raPosDeg, decPosDeg;
    double raDeg, decDeg;
    double x, y;
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const ProjectionCase& c)
{
    return out << c.name;
}

class DetailProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(DetailProjectionTest, MapsSkyToCanvasPixels)
{
    const ProjectionCase& c = GetParam();
    // Pixels are counted from the upper bounds: RA 67.5 in Orion's window gives (110 - 67.5) * 15
    // = 637.5. Nothing is clamped, so RA 200 gives (110 - 200) * 15 = -1350.
    const DetailPoint at = detailProjection(detailWindowAround(c.raPosDeg, c.decPosDeg), c.raDeg, c.decDeg);
    EXPECT_NEAR(at.x, c.x, kPixelTolerance);
    EXPECT_NEAR(at.y, c.y, kPixelTolerance);
}

// Orion's window is RA 50..110, Dec -17..23 at 15 and 18 pixels per degree.
INSTANTIATE_TEST_SUITE_P(
    Points, DetailProjectionTest,
    ::testing::Values(ProjectionCase{"LabelPointAtCentre", 80, 3, 80, 3, 450, 360},
                      ProjectionCase{"UpperBoundsAtTopLeft", 80, 3, 110, 23, 0, 0},
                      ProjectionCase{"LowerBoundsAtBottomRight", 80, 3, 50, -17, 900, 720},
                      ProjectionCase{"RaGrowsToTheLeft", 80, 3, 67.5, 3, 637.5, 360},
                      ProjectionCase{"DecGrowsUpward", 80, 3, 80, 18, 450, 90},
                      ProjectionCase{"OutsideLandsOffCanvas", 80, 3, 200, 50, -1350, -486},
                      ProjectionCase{"NegativeRaInAWindowBelowZeroHours", 4, 30, -13.75, 15.25, 716.25,
                                     625.5},
                      ProjectionCase{"RaPastAFullTurn", 330.5, 17, 360.25, 17, 3.75, 360},
                      // No cos(dec) factor: one degree of RA is 15 pixels near the pole too.
                      ProjectionCase{"SameRaScaleNearThePole", 60, 75, 59, 75, 465, 360}),
    testing::CaseName());

struct InsideCase {
    const char* name;
    double raDeg, decDeg;
    bool inside;
};

// Failures name the case instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const InsideCase& c)
{
    return out << c.name;
}

class StrictlyInsideTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(StrictlyInsideTest, PositionsOnABoundAreOutside)
{
    const DetailWindow orion = detailWindowAround(80.0, 3.0);
    EXPECT_EQ(strictlyInside(orion, GetParam().raDeg, GetParam().decDeg), GetParam().inside);
}

// Each bound case keeps the other coordinate at the centre, so only the bound under test can make
// it fail.
INSTANTIATE_TEST_SUITE_P(
    Orion, StrictlyInsideTest,
    ::testing::Values(InsideCase{"Centre", 80, 3, true}, InsideCase{"JustInsideLowerRa", 50.001, 3, true},
                      InsideCase{"JustInsideUpperDec", 80, 22.999, true},
                      InsideCase{"OnLowerRa", 50, 3, false}, InsideCase{"OnUpperRa", 110, 3, false},
                      InsideCase{"OnLowerDec", 80, -17, false}, InsideCase{"OnUpperDec", 80, 23, false},
                      InsideCase{"InsideRaOutsideDec", 80, 40, false},
                      InsideCase{"InsideDecOutsideRa", 120, 3, false}),
    testing::CaseName());

TEST(StrictlyInside, RaAndDecTestsStandAlone)
{
    // Each function sees one coordinate only, so a position must pass both to be inside; the
    // bounds 110 and -17 are themselves excluded.
    const DetailWindow orion = detailWindowAround(80.0, 3.0);
    EXPECT_TRUE(raStrictlyInside(orion, 60.0));
    EXPECT_FALSE(raStrictlyInside(orion, 110.0));
    EXPECT_TRUE(decStrictlyInside(orion, -16.5));
    EXPECT_FALSE(decStrictlyInside(orion, -17.0));
}

}  // namespace
}  // namespace lumivex::charts
