#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "session/chart_session.h"
#include "support/deep_sky_rows.h"
#include "support/recording_canvas.h"

namespace lumivex::session {
namespace {

using testing::RecordingCanvas;

// Star dots' boxes start 3 pixels up and left of the star.
constexpr double kDotShiftPx = 3.0;

// A session over a catalogue with Betelgeuse and Rigel and two stars too
// faint for the normal scale, showing Orion's detail chart.
class OrionDetail : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath("Hip.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "hip,a,b,c,mag,ra,dec\n"
            "1,,,,0.5,88.79,7.41\n"
            "2,,,,0.2,78.63,-8.20\n"
            "3,,,,10.5,81.0,0.0\n"
            "4,,,,12.0,82.0,-1.0\n");
        file.close();
        ASSERT_TRUE(session.loadCatalogue(QFile::encodeName(file.fileName()).constData()).loaded);
        session.drawDetail(canvas, 80.0, 3.0,
                           [this](const charts::CanvasPress& p) { pressedRow = session.deepSkyObjectAt(p); });
    }

    // The star dots drawn (filled ovals without outline).
    std::vector<charts::Box> dots() const
    {
        std::vector<charts::Box> boxes;
        for (const RecordingCanvas::Item* item : canvas.itemsOfKind(RecordingCanvas::Kind::Oval)) {
            if (item->oval.fill == charts::Colour::Black)
                boxes.push_back(item->box);
        }
        return boxes;
    }

    // Whether a star's dot is drawn with the star at (x, y).
    bool starDrawnAt(double x, double y) const
    {
        for (const charts::Box& box : dots()) {
            if (std::abs(box.x1 - (x - kDotShiftPx)) < 1e-6 && std::abs(box.y1 - (y - kDotShiftPx)) < 1e-6)
                return true;
        }
        return false;
    }

    QTemporaryDir folder;
    ChartSession session;
    RecordingCanvas canvas;
    std::optional<int> pressedRow;
};

// Orion's window is RA 50..110, Dec -17..23 at 15 and 18 pixels per degree:
// Betelgeuse (88.79, 7.41) at (318.15, 280.62), Rigel (78.63, -8.2) at (470.55, 561.6).
TEST_F(OrionDetail, ADragMovesAStarByTheDrag)
{
    ASSERT_TRUE(starDrawnAt(318.15, 280.62));
    ASSERT_TRUE(session.dragDetail(canvas, 90.0, -36.0));
    EXPECT_TRUE(starDrawnAt(408.15, 244.62));
    EXPECT_TRUE(starDrawnAt(560.55, 525.6));
    EXPECT_FALSE(starDrawnAt(318.15, 280.62));
    EXPECT_DOUBLE_EQ(session.shown().detailWindow.raPos, 86.0);
    EXPECT_DOUBLE_EQ(session.shown().detailWindow.decPos, 1.0);
}

TEST_F(OrionDetail, HitBoxesFollowTheDrag)
{
    const std::size_t m42 = testing::deepSkyRowOf(session.inputs().NGCTbl, "M42");
    ASSERT_TRUE(session.ngcNo()[m42]);
    const charts::PixelBox before = *session.ngcNo()[m42];
    session.dragDetail(canvas, 90.0, -36.0);
    ASSERT_TRUE(session.ngcNo()[m42]);
    const charts::PixelBox after = *session.ngcNo()[m42];
    EXPECT_NEAR(after.x1 - before.x1, 90, 1);
    EXPECT_NEAR(after.y1 - before.y1, -36, 1);
    ASSERT_TRUE(canvas.press((after.x1 + after.x2) / 2.0, (after.y1 + after.y2) / 2.0));
    EXPECT_EQ(pressedRow, std::optional<int>(static_cast<int>(m42)));
}

TEST_F(OrionDetail, TheWheelKeepsTheStarUnderThePointer)
{
    // One and a half times about Rigel: Betelgeuse's offset from it grows by half.
    ASSERT_TRUE(session.zoomDetail(canvas, 1.5, 470.55, 561.6));
    EXPECT_TRUE(starDrawnAt(470.55, 561.6));
    EXPECT_TRUE(starDrawnAt(470.55 - 1.5 * 152.4, 561.6 - 1.5 * 280.98));
    EXPECT_DOUBLE_EQ(session.shown().detailWindow.scale, 1.5);
}

// Zooming about the centre keeps it at (80, 3): at scale s a star lands
// 15 s pixels per degree of RA left and 18 s per degree of Dec up of (450, 360).
TEST_F(OrionDetail, FainterStarsAppearAsTheScaleGrows)
{
    EXPECT_EQ(session.catalogueFaintestMagnitude(), 12.0);
    EXPECT_FALSE(starDrawnAt(435.0, 414.0));  // the 10.5 star at (81, 0)
    EXPECT_FALSE(starDrawnAt(420.0, 432.0));  // the 12.0 star at (82, -1)
    // At 2x the limit is half-way from 9.5 to 12: the 10.5 star comes in.
    session.zoomDetail(canvas, 2.0, 450.0, 360.0);
    EXPECT_TRUE(starDrawnAt(420.0, 468.0));
    EXPECT_FALSE(starDrawnAt(390.0, 504.0));
    session.zoomDetail(canvas, 2.0, 450.0, 360.0);
    EXPECT_TRUE(starDrawnAt(390.0, 576.0));
    EXPECT_TRUE(starDrawnAt(330.0, 648.0));
    session.zoomDetail(canvas, 0.25, 450.0, 360.0);
    EXPECT_FALSE(starDrawnAt(435.0, 414.0));
    EXPECT_FALSE(starDrawnAt(420.0, 432.0));
    EXPECT_EQ(dots().size(), 2u);
}

TEST_F(OrionDetail, HomeReturnsToTheOpeningWindow)
{
    const std::size_t itemsAtFirst = canvas.items().size();
    session.dragDetail(canvas, 200.0, 100.0);
    session.zoomDetail(canvas, 3.0, 100.0, 100.0);
    ASSERT_TRUE(session.returnDetailHome(canvas));
    const charts::DetailWindow& window = session.shown().detailWindow;
    EXPECT_EQ(window.radPos, 50.0);
    EXPECT_EQ(window.decuPos, 23.0);
    EXPECT_EQ(window.scale, 1.0);
    EXPECT_EQ(canvas.items().size(), itemsAtFirst);
    EXPECT_TRUE(starDrawnAt(318.15, 280.62));
}

TEST_F(OrionDetail, TheGridFollowsTheNewCentre)
{
    ASSERT_NE(canvas.findText("5h40m"), nullptr);
    session.dragDetail(canvas, 0.0, 36.0);
    // Moved to Dec 5 (-15 .. 25): lines every 10 degrees at 18 pixels each.
    EXPECT_NE(canvas.findText("10゜"), nullptr);
    EXPECT_NE(canvas.findText("-10゜"), nullptr);
    EXPECT_EQ(canvas.findText("8゜"), nullptr);
}

// A centre off the whole degrees still has its grid on round values, not
// on the centre plus 5 and 15 degrees.
TEST_F(OrionDetail, AMovedCentresGridStaysOnRoundValues)
{
    session.dragDetail(canvas, 0.0, 18.0 * 0.26);  // Dec 3.26: -16.74 .. 23.26
    EXPECT_EQ(canvas.findText("8.3゜"), nullptr);
    EXPECT_EQ(canvas.findText("-11.7゜"), nullptr);
    EXPECT_NE(canvas.findText("20゜"), nullptr);
    EXPECT_NE(canvas.findText("0゜"), nullptr);
    EXPECT_NE(canvas.findText("-10゜"), nullptr);
    EXPECT_EQ(canvas.findText("-0゜"), nullptr);
    // RA every 30 minutes, 7.5 degrees at 15 pixels each: 5h30m and 6h0m.
    EXPECT_NE(canvas.findText("5h30m"), nullptr);
    EXPECT_NE(canvas.findText("6h0m"), nullptr);
}

TEST(DetailMoves, NothingMovesWhileTheOverviewIsShown)
{
    ChartSession session;
    RecordingCanvas canvas;
    session.drawOverview(canvas, {});
    const std::size_t items = canvas.items().size();
    EXPECT_FALSE(session.dragDetail(canvas, 10.0, 10.0));
    EXPECT_FALSE(session.zoomDetail(canvas, 2.0, 10.0, 10.0));
    EXPECT_FALSE(session.returnDetailHome(canvas));
    EXPECT_EQ(canvas.items().size(), items);
    EXPECT_EQ(session.shown().kind, ShownChart::Kind::Overview);
}

TEST(DetailMoves, TheRingMovesWithTheSky)
{
    ChartSession session;
    RecordingCanvas canvas;
    const SearchOutcome vega = session.find(QStringLiteral("ベガ"));
    ASSERT_TRUE(vega.target);
    session.drawDetailAroundFound(canvas, *vega.target, {});
    session.dragDetail(canvas, -120.0, 54.0);
    const RecordingCanvas::Item& ring = canvas.items().back();
    ASSERT_EQ(ring.oval.outline, charts::Colour::Red);
    EXPECT_NEAR((ring.box.x1 + ring.box.x2) / 2.0, 330.0, 1e-6);
    EXPECT_NEAR((ring.box.y1 + ring.box.y2) / 2.0, 414.0, 1e-6);
}

bool showsText(const RecordingCanvas& canvas, std::string_view text)
{
    return canvas.findText(text) != nullptr;
}

// こぐま座's chart opens at RA 16h40m; Polaris stands at RA 2h32m, 148
// degrees of this chart's RA away. Zoomed out, one drag across the chart
// brings it round past 0h.
TEST(DetailMoves, PolarisComesIntoTheLittleBearsChart)
{
    ChartSession session;
    RecordingCanvas canvas;
    const SearchOutcome ursaMinor = session.find(QStringLiteral("こぐま座"));
    ASSERT_TRUE(ursaMinor.target);
    session.drawDetail(canvas, ursaMinor.target->at.raDeg, ursaMinor.target->at.decDeg, {});
    ASSERT_TRUE(showsText(canvas, "こぐま座(UMi)"));
    EXPECT_FALSE(showsText(canvas, "ポラリス"));
    session.zoomDetail(canvas, 0.5, 450.0, 360.0);
    session.dragDetail(canvas, 680.0, 0.0);
    EXPECT_TRUE(showsText(canvas, "ポラリス"));
}

TEST(DetailMoves, AlkaidComesIntoTheGreatBearsChartAfterAShortDrag)
{
    ChartSession session;
    RecordingCanvas canvas;
    session.drawDetail(canvas, 175.0, 58.0, {});
    EXPECT_FALSE(showsText(canvas, "アルカイド "));
    session.dragDetail(canvas, 60.0, 0.0);
    EXPECT_TRUE(showsText(canvas, "アルカイド "));
}

}  // namespace
}  // namespace lumivex::session
