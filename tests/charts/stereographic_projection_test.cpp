// The true-shape chart's projection against numbers checked by hand and
// against Snyder's trigonometric form of the oblique stereographic
// projection, written out here on its own.
#include "charts/stereographic_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "charts/true_shape_window.h"
#include "support/case_name.h"

namespace lumivex::charts {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Positions are a few trigonometric calls; any error is rounding only.
constexpr double kPixelTolerance = 1e-6;
constexpr double kAngleToleranceDeg = 0.5;

// Snyder (1987) eqs. 21-2 .. 21-4, x eastward; the chart turns east to the
// left, so the canvas x is the centre's minus x.
CanvasPoint snyderPoint(double centreRaDeg, double centreDecDeg, double radiusPx, double raDeg, double decDeg)
{
    const double phi1 = centreDecDeg * kDegToRad;
    const double phi = decDeg * kDegToRad;
    const double dLambda = (raDeg - centreRaDeg) * kDegToRad;
    const double k =
        2.0 * radiusPx /
        (1.0 + std::sin(phi1) * std::sin(phi) + std::cos(phi1) * std::cos(phi) * std::cos(dLambda));
    const double x = k * std::cos(phi) * std::sin(dLambda);
    const double y =
        k * (std::cos(phi1) * std::sin(phi) - std::sin(phi1) * std::cos(phi) * std::cos(dLambda));
    return CanvasPoint{450.0 - x, 360.0 - y};
}

StereographicView northUpView(double raDeg, double decDeg, double radiusPx)
{
    return StereographicView{northUpFrame(raDeg, decDeg), radiusPx, 450.0, 360.0};
}

struct CentreCase {
    const char* name;
    double raDeg, decDeg;
};

std::ostream& operator<<(std::ostream& out, const CentreCase& c)
{
    return out << c.name;
}

class StereographicCentreTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(StereographicCentreTest, TheCentreLandsOnTheCanvasCentre)
{
    const CentreCase& c = GetParam();
    const StereographicView view = northUpView(c.raDeg, c.decDeg, kTrueShapeRadiusPxAtNormalScale);
    const std::optional<CanvasPoint> at = stereographicPoint(view, skyVector(c.raDeg, c.decDeg));
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 450.0, kPixelTolerance);
    EXPECT_NEAR(at->y, 360.0, kPixelTolerance);
}

// Ten degrees due north of the centre lies 2R tan(5 deg) straight up,
// also when north of the centre means over the pole.
TEST_P(StereographicCentreTest, TenDegreesNorthIsTwoRTanFiveStraightUp)
{
    const CentreCase& c = GetParam();
    const double radiusPx = kTrueShapeRadiusPxAtNormalScale;
    const StereographicView view = northUpView(c.raDeg, c.decDeg, radiusPx);
    const double northDecDeg = c.decDeg + 10.0;
    // Past the pole the meridian continues on the far side, 180 degrees round.
    const SkyVector north = northDecDeg <= 90.0 ? skyVector(c.raDeg, northDecDeg)
                                                : skyVector(c.raDeg + 180.0, 180.0 - northDecDeg);
    const std::optional<CanvasPoint> at = stereographicPoint(view, north);
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 450.0, kPixelTolerance);
    EXPECT_NEAR(360.0 - at->y, 2.0 * radiusPx * std::tan(5.0 * kDegToRad), kPixelTolerance);
}

// The chart's centres: the equator at 0h, Orion, こぐま座 (past +80 the
// north goes over the pole), the pole itself, a southern chart.
INSTANTIATE_TEST_SUITE_P(
    Centres, StereographicCentreTest,
    ::testing::Values(CentreCase{"EquatorAtZeroHours", 0.0, 0.0}, CentreCase{"Orion", 80.0, 3.0},
                      CentreCase{"UrsaMinor", 250.0, 75.0}, CentreCase{"NearlyThePole", 37.95, 85.0},
                      CentreCase{"Scorpius", 250.0, -30.0}, CentreCase{"Octans", 315.0, -87.0}),
    testing::CaseName());

TEST(StereographicPole, EveryMeridianMeetsAtOnePoint)
{
    const StereographicView view = northUpView(250.0, 75.0, kTrueShapeRadiusPxAtNormalScale);
    const std::optional<CanvasPoint> pole = stereographicPoint(view, skyVector(0.0, 90.0));
    ASSERT_TRUE(pole.has_value());
    // 15 degrees north of the centre: 2R tan(7.5 deg) up.
    EXPECT_NEAR(pole->x, 450.0, kPixelTolerance);
    EXPECT_NEAR(360.0 - pole->y, 2.0 * kTrueShapeRadiusPxAtNormalScale * std::tan(7.5 * kDegToRad),
                kPixelTolerance);
    for (double raDeg = 0.0; raDeg < 360.0; raDeg += 15.0) {
        const std::optional<CanvasPoint> at = stereographicPoint(view, skyVector(raDeg, 90.0));
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->x, pole->x, kPixelTolerance) << raDeg;
        EXPECT_NEAR(at->y, pole->y, kPixelTolerance) << raDeg;
    }
}

// Against Snyder's formulas, over a grid of positions around several centres.
TEST(StereographicSnyder, EveryPositionMatchesTheTrigonometricForm)
{
    const CentreCase centres[] = {
        {"Orion", 80.0, 3.0}, {"UrsaMinor", 250.0, 75.0}, {"Crux", 185.0, -60.0}, {"Andromeda", 5.0, 38.0}};
    for (const CentreCase& c : centres) {
        for (double scale : {0.5, 1.0, 4.0}) {
            const double radiusPx = kTrueShapeRadiusPxAtNormalScale * scale;
            const StereographicView view = northUpView(c.raDeg, c.decDeg, radiusPx);
            for (double dRa = -60.0; dRa <= 60.0; dRa += 7.5) {
                for (double dDec = -40.0; dDec <= 40.0; dDec += 5.0) {
                    const double decDeg = c.decDeg + dDec;
                    if (std::abs(decDeg) > 90.0)
                        continue;
                    const double raDeg = c.raDeg + dRa;
                    const std::optional<CanvasPoint> at = stereographicPoint(view, skyVector(raDeg, decDeg));
                    const CanvasPoint exact = snyderPoint(c.raDeg, c.decDeg, radiusPx, raDeg, decDeg);
                    ASSERT_TRUE(at.has_value());
                    EXPECT_NEAR(at->x, exact.x, kPixelTolerance) << c.name << " " << raDeg << " " << decDeg;
                    EXPECT_NEAR(at->y, exact.y, kPixelTolerance) << c.name << " " << raDeg << " " << decDeg;
                    // And back: the position drawn there is the same position.
                    const SkyVector back = stereographicSkyVector(view, at->x, at->y);
                    EXPECT_NEAR(dot(back, skyVector(raDeg, decDeg)), 1.0, 1e-12);
                }
            }
        }
    }
}

// Two stars 0.1 degree apart, c from the centre, are R * 0.1 deg / cos^2(c/2) apart.
TEST(StereographicScale, APairsDistanceFollowsTheScaleLaw)
{
    const double radiusPx = kTrueShapeRadiusPxAtNormalScale;
    const StereographicView view = northUpView(120.0, 40.0, radiusPx);
    const double separationDeg = 0.1;
    for (double offsetDeg : {0.0, 10.0, 20.0, 30.0, 40.0}) {
        // Along the central meridian, southwards, so that c is offsetDeg.
        const std::optional<CanvasPoint> a = stereographicPoint(view, skyVector(120.0, 40.0 - offsetDeg));
        const std::optional<CanvasPoint> b =
            stereographicPoint(view, skyVector(120.0, 40.0 - offsetDeg - separationDeg));
        // Across it, on the great circle through the centre towards the east.
        ASSERT_TRUE(a && b);
        const double c = (offsetDeg + separationDeg / 2.0) * kDegToRad;
        const double expectedPx =
            radiusPx * separationDeg * kDegToRad / (std::cos(c / 2.0) * std::cos(c / 2.0));
        EXPECT_NEAR(std::hypot(b->x - a->x, b->y - a->y), expectedPx, expectedPx * 1e-4) << offsetDeg;
    }
}

double angleAtDeg(CanvasPoint vertex, CanvasPoint p, CanvasPoint q)
{
    const double a = std::atan2(p.y - vertex.y, p.x - vertex.x);
    const double b = std::atan2(q.y - vertex.y, q.x - vertex.x);
    return std::abs(std::remainder(a - b, 2.0 * std::numbers::pi)) / kDegToRad;
}

double skyAngleAtDeg(SkyVector vertex, SkyVector p, SkyVector q)
{
    // The angle between the great circles vertex-p and vertex-q.
    auto tangent = [&](SkyVector to) {
        const double along = dot(to, vertex);
        return SkyVector{to.x - along * vertex.x, to.y - along * vertex.y, to.z - along * vertex.z};
    };
    const SkyVector tp = tangent(p);
    const SkyVector tq = tangent(q);
    return std::acos(dot(tp, tq) / std::sqrt(dot(tp, tp) * dot(tq, tq))) / kDegToRad;
}

// Dubhe, Merak and Phecda around the Big Dipper's bowl: the chart's angles
// are the sky's, on a chart centred on the bowl and on one far from it.
TEST(StereographicAngles, ThreeStarsFormTheSameAnglesAsOnTheSky)
{
    const SkyVector dubhe = skyVector(165.93, 61.75);
    const SkyVector merak = skyVector(165.46, 56.38);
    const SkyVector phecda = skyVector(178.46, 53.69);
    for (const CentreCase& c : {CentreCase{"Bowl", 170.0, 57.0}, CentreCase{"UrsaMajor", 175.0, 58.0}}) {
        const StereographicView view = northUpView(c.raDeg, c.decDeg, kTrueShapeRadiusPxAtNormalScale);
        const CanvasPoint d = *stereographicPoint(view, dubhe);
        const CanvasPoint m = *stereographicPoint(view, merak);
        const CanvasPoint p = *stereographicPoint(view, phecda);
        EXPECT_NEAR(angleAtDeg(m, d, p), skyAngleAtDeg(merak, dubhe, phecda), kAngleToleranceDeg) << c.name;
        EXPECT_NEAR(angleAtDeg(d, m, p), skyAngleAtDeg(dubhe, merak, phecda), kAngleToleranceDeg) << c.name;
        EXPECT_NEAR(angleAtDeg(p, d, m), skyAngleAtDeg(phecda, dubhe, merak), kAngleToleranceDeg) << c.name;
    }
}

TEST(StereographicOpposite, ThePointOppositeTheCentreIsNotPlaced)
{
    const StereographicView view = northUpView(80.0, 3.0, kTrueShapeRadiusPxAtNormalScale);
    EXPECT_FALSE(stereographicPoint(view, skyVector(260.0, -3.0)).has_value());
    EXPECT_TRUE(stereographicPoint(view, skyVector(250.0, -3.0)).has_value());
}

// A turned frame: after a drag over the pole the chart still keeps angles and
// the scale law, since the frame stays orthonormal.
TEST(StereographicFrame, ATurnedFrameStaysOrthonormal)
{
    SkyFrame frame = northUpFrame(250.0, 75.0);
    for (int step = 0; step < 2000; ++step)
        frame = frameTurned(frame, skyVector(250.0 + step, 80.0), skyVector(250.0 + step, 80.1));
    EXPECT_NEAR(dot(frame.centre, frame.centre), 1.0, 1e-12);
    EXPECT_NEAR(dot(frame.up, frame.up), 1.0, 1e-12);
    EXPECT_NEAR(dot(frame.right, frame.right), 1.0, 1e-12);
    EXPECT_NEAR(dot(frame.up, frame.centre), 0.0, 1e-12);
    EXPECT_NEAR(dot(frame.right, frame.centre), 0.0, 1e-12);
    EXPECT_NEAR(dot(frame.right, frame.up), 0.0, 1e-12);
}

}  // namespace
}  // namespace lumivex::charts
