#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "charts/chart_sky_point.h"
#include "charts/true_shape_window.h"

namespace lumivex::charts {
namespace {

constexpr double kToleranceDeg = 1e-9;

// The overview: the pole at (360, 360), Dec 0 at 340 x 0.6 = 204 px from it,
// 0h straight below the pole and RA growing clockwise on the screen.
TEST(OverviewSkyPoint, UndoesThePolarChartByHand)
{
    struct Case {
        const char* name;
        double xPx, yPx, raDeg, decDeg;
    };
    const Case cases[] = {
        {"0h on the equator", 360.0, 564.0, 0.0, 0.0},
        {"6h on the equator", 156.0, 360.0, 90.0, 0.0},
        {"18h at +45", 462.0, 360.0, 270.0, 45.0},
        {"12h at -60, the drawn edge", 360.0, 20.0, 180.0, -60.0},
    };
    for (const Case& c : cases) {
        const std::optional<SkyPoint> at = overviewSkyPoint(c.xPx, c.yPx);
        ASSERT_TRUE(at.has_value()) << c.name;
        EXPECT_NEAR(at->raDeg, c.raDeg, kToleranceDeg) << c.name;
        EXPECT_NEAR(at->decDeg, c.decDeg, kToleranceDeg) << c.name;
    }
    const std::optional<SkyPoint> pole = overviewSkyPoint(360.0, 360.0);
    ASSERT_TRUE(pole.has_value());
    EXPECT_NEAR(pole->decDeg, 90.0, kToleranceDeg);
    EXPECT_FALSE(overviewSkyPoint(360.0, 360.0 + 341.0).has_value()) << "south of -60";
}

TEST(DetailChartSkyPoint, UndoesEitherProjection)
{
    // Plain at the normal scale: 900 px for 60 degrees of RA, growing to the
    // left, and 720 px for 40 degrees of Dec.
    const DetailWindow plain = detailWindowAt(2.0, 30.0, 1.0);
    const SkyPoint left = detailChartSkyPoint(plain, 450.0 + 45.0, 360.0 - 36.0);
    EXPECT_NEAR(left.raDeg, 359.0, kToleranceDeg) << "brought into 0..360 across 0h";
    EXPECT_NEAR(left.decDeg, 32.0, kToleranceDeg);

    // True shape: 10 degrees due north of the centre lies 2R tan(5 deg) straight up.
    const DetailWindow trueShape = trueShapeWindowAt(100.0, 40.0, 1.0);
    const double radiusPx = 15.0 * 180.0 / std::numbers::pi;
    const SkyPoint north = detailChartSkyPoint(
        trueShape, 450.0, 360.0 - 2.0 * radiusPx * std::tan(5.0 * std::numbers::pi / 180.0));
    EXPECT_NEAR(north.raDeg, 100.0, 1e-7);
    EXPECT_NEAR(north.decDeg, 50.0, 1e-7);
}

}  // namespace
}  // namespace lumivex::charts
