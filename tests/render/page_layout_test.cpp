/*
 * Checks the A4 landscape page size and the frame that layOutChartPage divides it into. Each
 * layout case sends one pair of chart and legend sizes through the same geometric rules, so
 * another chart needs just another line in the table. Lengths are page pixels, 96 to the inch.
 */
#include <gtest/gtest.h>

#include "render/page_layout.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

TEST(PageSize, A4LandscapeInPagePixels)
{
    // ISO 216: A4 is 297 mm x 210 mm; at 96 px to the inch (25.4 mm),
    // 297 / 25.4 * 96 = 1122.52 and 210 / 25.4 * 96 = 793.70.
    const QSizeF page = a4LandscapePagePx();
    EXPECT_NEAR(page.width(), 1122.52, 0.01);
    EXPECT_NEAR(page.height(), 793.70, 0.01);
}

struct LayoutCase {
    const char* name;
    QSizeF chartPx;
    QSizeF legendPx;
};

class ChartPageLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChartPageLayouts, KeepTheChartWholeInsideTheMarginsClearOfEverythingElse)
{
    const LayoutCase& c = GetParam();
    const QSizeF page = a4LandscapePagePx();
    const ChartPageFrame frame = layOutChartPage(page, c.chartPx, c.legendPx);
    // A margin of 12 mm is 45.35 px, which leaves about 1031.8 by 703.0 px inside.
    const double margin = 12.0 / 25.4 * 96.0;
    const QRectF inside(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);

    // The area is grown by a billionth of a pixel, since a part lying exactly on the margin may be
    // rounded to just outside it.
    for (const QRectF& part : {frame.titlePx, frame.chartPx, frame.legendPx, frame.footerPx})
        EXPECT_TRUE(inside.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(part));
    EXPECT_FALSE(frame.chartPx.intersects(frame.titlePx));
    EXPECT_FALSE(frame.chartPx.intersects(frame.legendPx));
    EXPECT_FALSE(frame.chartPx.intersects(frame.footerPx));
    EXPECT_FALSE(frame.legendPx.intersects(frame.footerPx));
    // Scaled, not stretched, and filling the space one way or the other.
    EXPECT_NEAR(frame.chartPx.width() / frame.chartPx.height(), c.chartPx.width() / c.chartPx.height(), 1e-9);
    // Together with the ratio above, this fixes the height too.
    EXPECT_NEAR(frame.chartPx.width(), c.chartPx.width() * frame.chartScale, 1e-9);
    // The charts are 720 px high and the space inside the margins about 703, so some shrinking is
    // unavoidable; 0.8 still asks for more than 576 px.
    EXPECT_GT(frame.chartScale, 0.8);
    EXPECT_LE(frame.legendPx.width(), c.legendPx.width() + 1e-9);
    EXPECT_LT(frame.titlePx.bottom(), frame.chartPx.top());
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartPageLayouts,
                         ::testing::Values(LayoutCase{"Overview", QSizeF(730, 720), QSizeF(170, 130)},
                                           LayoutCase{"Detail", QSizeF(900, 720), QSizeF(170, 180)}),
                         lumivex::testing::CaseName{});

}  // namespace
}  // namespace lumivex::render
