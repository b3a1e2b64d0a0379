#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

#include "charts/chart_choice.h"
#include "charts/true_shape_window.h"
#include "render/chart_page.h"
#include "render/render_fixtures.h"
#include "support/recording_canvas.h"

namespace lumivex::render {
namespace {

using testing::bundledChartInputs;

// Hipparcos J2000 positions, degrees.
constexpr double kBetelgeuseRaDeg = 88.79294;
constexpr double kBetelgeuseDecDeg = 7.40706;
constexpr double kRigelRaDeg = 78.63447;
constexpr double kRigelDecDeg = -8.20164;
// The plain chart draws a dot a couple of pixels right of and below its
// star, as it always has; the true-shape chart centres it.
constexpr double kDotOffsetPx = 3.0;

// The centre of the largest dot drawn within kDotOffsetPx of a point, if any.
std::optional<charts::CanvasPoint> dotNear(const lumivex::testing::RecordingCanvas& canvas, double xPx,
                                           double yPx)
{
    std::optional<charts::CanvasPoint> found;
    double largest = 0.0;
    for (const auto& item : canvas.items()) {
        if (item.kind != lumivex::testing::RecordingCanvas::Kind::Oval)
            continue;
        const double cx = (item.box.x1 + item.box.x2) / 2.0;
        const double cy = (item.box.y1 + item.box.y2) / 2.0;
        const double size = item.box.x2 - item.box.x1;
        if (std::abs(cx - xPx) <= kDotOffsetPx && std::abs(cy - yPx) <= kDotOffsetPx && size > largest) {
            largest = size;
            found = charts::CanvasPoint{cx, cy};
        }
    }
    return found;
}

int orionRow()
{
    const auto& table = bundledChartInputs().constellationNameTbl;
    for (std::size_t row = 1; row < table.size(); ++row)
        if (table[row].latinName == std::string_view("Orion"))
            return static_cast<int>(row);
    return 0;
}

charts::ChartChoice orionAs(const charts::DetailWindow& shown)
{
    return charts::ChartChoice{orionRow(), shown.projection, shown};
}

TEST(ShownWindowOnPaper, AMovedAndZoomedPlainChartIsDrawnAsShown)
{
    // Centred on Betelgeuse at 1.2x: 900 px for 50 degrees of RA, growing to
    // the left (18 px a degree), and 720 px for 33.3 degrees of Dec (21.6 px).
    const charts::DetailWindow shown = charts::detailWindowAt(kBetelgeuseRaDeg, kBetelgeuseDecDeg, 1.2);
    lumivex::testing::RecordingCanvas paper;
    drawChartOn(paper, orionAs(shown), bundledChartInputs());
    const std::optional<charts::CanvasPoint> betelgeuse = dotNear(paper, 450.0, 360.0);
    const std::optional<charts::CanvasPoint> rigel =
        dotNear(paper, 450.0 + (kBetelgeuseRaDeg - kRigelRaDeg) * 18.0,
                360.0 + (kBetelgeuseDecDeg - kRigelDecDeg) * 21.6);
    ASSERT_TRUE(betelgeuse && rigel);
    EXPECT_NEAR(rigel->x - betelgeuse->x, (kBetelgeuseRaDeg - kRigelRaDeg) * 18.0, 1.0);
    EXPECT_NEAR(rigel->y - betelgeuse->y, (kBetelgeuseDecDeg - kRigelDecDeg) * 21.6, 1.0);

    // Without the shown window the paper has Orion's own chart, around its label point.
    lumivex::testing::RecordingCanvas opened;
    drawChartOn(opened, charts::ChartChoice{orionRow()}, bundledChartInputs());
    EXPECT_FALSE(dotNear(opened, 450.0, 360.0).has_value());
}

TEST(ShownWindowOnPaper, ATurnedTrueShapeChartIsDrawnAsShown)
{
    const charts::DetailWindow shown = charts::trueShapeWindowAt(kRigelRaDeg, kRigelDecDeg, 2.0);
    lumivex::testing::RecordingCanvas paper;
    drawChartOn(paper, orionAs(shown), bundledChartInputs());
    const std::optional<charts::CanvasPoint> rigel = dotNear(paper, 450.0, 360.0);
    ASSERT_TRUE(rigel.has_value());
    EXPECT_NEAR(rigel->x, 450.0, 0.5);
    EXPECT_NEAR(rigel->y, 360.0, 0.5);
}

}  // namespace
}  // namespace lumivex::render
