/*
 * Checks SceneCanvas from two sides: which marker answers the mouse, and which pixels come out.
 * The press tests show the canvas, send it mouse events at scene coordinates, and let marker
 * callbacks collect what they receive in presses, whose size tells whether a press got through.
 * The pixel tests draw a few items, grab the widget into an image and read colours back by row and
 * column. The last test covers item boxes, counts and deletion.
 */
#include <gtest/gtest.h>

#include <QGraphicsEllipseItem>
#include <QImage>
#include <QTest>

#include "app/scene_canvas.h"
#include "support/case_name.h"

namespace lumivex::app {
namespace {

class SceneCanvasPresses : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }

    // Takes scene coordinates. mapFromScene rounds to a whole viewport pixel, so the point a
    // callback reports can be slightly off the one asked for.
    void pressAt(double x, double y)
    {
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::NoModifier,
                          canvas.mapFromScene(QPointF(x, y)));
    }

    SceneCanvas canvas{200, 100};
    std::vector<charts::CanvasPress> presses;
};

TEST_F(SceneCanvasPresses, AMarkerTakesAnyButtonAndReportsThePressPoint)
{
    canvas.addMarker(charts::Box{40, 40, 60, 60}, charts::Colour::Green,
                     [this](const charts::CanvasPress& p) { presses.push_back(p); });
    pressAt(50, 50);
    QTest::mouseClick(canvas.viewport(), Qt::RightButton, Qt::NoModifier,
                      canvas.mapFromScene(QPointF(52, 48)));
    // Fatal, because the next lines index the first press.
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_NEAR(presses[0].x, 50, 1.0);
    EXPECT_NEAR(presses[0].y, 50, 1.0);
    // Well outside the marker's box, so the count must stay at 2.
    pressAt(10, 10);
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(SceneCanvasPresses, TextAndLinesDrawnLaterLetPressesThroughToTheMarker)
{
    canvas.addMarker(charts::Box{40, 40, 60, 60}, charts::Colour::Yellow,
                     [this](const charts::CanvasPress& p) { presses.push_back(p); });
    canvas.addLine(30, 50, 70, 50, charts::Colour::Gray, 3.0);
    canvas.addText(50, 42, "M", charts::Colour::Blue, 8, charts::TextAnchor::Center);
    pressAt(50, 50);  // on the line
    pressAt(50, 42);  // on the text
    // This point is 7 px below the centre of a circle of radius 10, and clear of the line, which
    // covers y 48.5 to 51.5.
    pressAt(50, 57);  // on the marker alone
    EXPECT_EQ(presses.size(), 3u);
    pressAt(32, 50);  // on the line, out of the marker's reach: nothing there answers
    EXPECT_EQ(presses.size(), 3u);
}

TEST_F(SceneCanvasPresses, TheMarkerUnderATextTurnsRedAndAnswers)
{
    const charts::ItemId id =
        canvas.addMarker(charts::Box{40, 40, 47, 47}, charts::Colour::Yellow,
                         [this](const charts::CanvasPress& p) { presses.push_back(p); });
    // A name whose layout box, empty top included, covers the whole marker.
    canvas.addText(43.5, 43.5, "ヘルクレス", charts::Colour::Black, 20, charts::TextAnchor::Center);
    // The cast is unchecked, so it depends on addMarker making a QGraphicsEllipseItem.
    auto* marker = static_cast<QGraphicsEllipseItem*>(canvas.item(id));
    // A move without a button, as the red comes from hovering and not from pressing.
    QTest::mouseMove(canvas.viewport(), canvas.mapFromScene(QPointF(43.5, 43.5)));
    EXPECT_EQ(marker->brush().color(), QColor(Qt::red));
    pressAt(43.5, 43.5);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(SceneCanvasPresses, AMarkerBelowOtherItemsDrawnEarlierIsOnTop)
{
    canvas.addText(50, 50, "name", charts::Colour::Black, 8, charts::TextAnchor::Center);
    // The marker's top left corner is at the text's centre, so the two overlap and the stacking
    // order decides who gets the press.
    canvas.addMarker(charts::Box{50, 50, 57, 57}, charts::Colour::Yellow,
                     [this](const charts::CanvasPress& p) { presses.push_back(p); });
    pressAt(53.5, 53.5);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(SceneCanvasPresses, TheMarkerTurnsRedUnderThePointerAndBack)
{
    // The callback is empty: turning red must not depend on having one.
    const charts::ItemId id = canvas.addMarker(charts::Box{40, 40, 60, 60}, charts::Colour::Green, {});
    auto* marker = static_cast<QGraphicsEllipseItem*>(canvas.item(id));
    QTest::mouseMove(canvas.viewport(), canvas.mapFromScene(QPointF(50, 50)));
    EXPECT_EQ(marker->brush().color(), QColor(Qt::red));
    // Still on the canvas but far from the marker, so the view sees the pointer leave it.
    QTest::mouseMove(canvas.viewport(), canvas.mapFromScene(QPointF(150, 80)));
    EXPECT_EQ(marker->brush().color(), QColor(0, 255, 0));
}

// What the canvas shows, pixel for pixel, as the screen would.
QImage shown(SceneCanvas& canvas)
{
    // grab() paints the widget even if it was never shown. In Format_RGB32 each pixel reads as
    // opaque, so it can be compared directly with constants whose alpha is FF.
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGray = 0xFFBEBEBE;  // X11 "gray", the charts' line colour

TEST(SceneCanvasPixels, AOnePixelLineOnWholePixelsIsOneRowOfItsColour)
{
    SceneCanvas canvas(60, 40);
    canvas.addLine(10, 20, 50, 20, charts::Colour::Gray, 1.0);  // the grid's lines
    canvas.addLine(30, 5, 30, 15, charts::Colour::Gray, 0.0);   // the figures' thinnest lines
    const QImage image = shown(canvas);
    // Column 20 crosses the horizontal line but not the vertical one at x 30. A smoothed line
    // would spread over two rows in a paler gray and fail the colour check.
    int grayInColumn = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(20, y);
        EXPECT_TRUE(pixel == kWhite || pixel == kGray) << "row " << y << " " << std::hex << pixel;
        grayInColumn += pixel == kGray ? 1 : 0;
    }
    EXPECT_EQ(grayInColumn, 1);
    // Row 10 crosses only the vertical line, whose width of 0 must still give one full pixel.
    int grayInRow = 0;
    for (int x = 0; x < image.width(); ++x)
        grayInRow += image.pixel(x, 10) == kGray ? 1 : 0;
    EXPECT_EQ(grayInRow, 1);
}

struct DotCase {
    const char* name;
    double diameterPx;
    int blackPixels;  // pixels in full black; none may be gray
};

class SceneCanvasDotTest : public ::testing::TestWithParam<DotCase> {};

// A faint star's dot of one or two pixels is that many pixels square in full
// black, wherever its box falls between pixels.
TEST_P(SceneCanvasDotTest, SmallStarsAreWholePixelsInFullBlack)
{
    const DotCase& c = GetParam();
    // Quarter steps put the box edges between pixels. At 0.5 the two-pixel dot spans 8.5 to 10.5
    // and touches three columns, so plain smoothing would leave gray edges where four black pixels
    // are wanted.
    for (double offsetPx : {0.0, 0.25, 0.5, 0.75}) {
        SCOPED_TRACE(offsetPx);
        SceneCanvas canvas(20, 20);
        canvas.addOval(
            charts::Box{8 + offsetPx, 8 + offsetPx, 8 + offsetPx + c.diameterPx, 8 + offsetPx + c.diameterPx},
            charts::OvalStyle{charts::Colour::Black, charts::Colour::None, 0.0});
        const QImage image = shown(canvas);
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                EXPECT_TRUE(pixel == kWhite || pixel == kBlack) << x << "," << y << " " << std::hex << pixel;
                black += pixel == kBlack ? 1 : 0;
            }
        EXPECT_EQ(black, c.blackPixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Diameters, SceneCanvasDotTest,
                         ::testing::Values(DotCase{"OnePixel", 1.0, 1}, DotCase{"TwoPixels", 2.0, 4}),
                         testing::CaseName());

// The counterpart of the dot test: whole-pixel drawing must not extend to large circles.
TEST(SceneCanvasPixels, CirclesStaySmoothed)
{
    SceneCanvas canvas(40, 40);
    canvas.addOval(charts::Box{5, 5, 35, 35},
                   charts::OvalStyle{charts::Colour::Black, charts::Colour::None, 0.0});
    const QImage image = shown(canvas);
    // Counts pixels that are neither pure white nor pure black. The circle is 30 px across and its
    // edge about 94 px long, so 20 is a loose lower bound.
    int between = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            between += image.pixel(x, y) != kWhite && image.pixel(x, y) != kBlack ? 1 : 0;
    EXPECT_GT(between, 20) << "the circle's edge should be shaded";
}

// Drawings of different kinds in one run still stack in the order drawn.
TEST(SceneCanvasPixels, LaterDrawingsCoverEarlierOnesWhateverTheirKind)
{
    SceneCanvas canvas(60, 40);
    canvas.addLine(5, 20, 55, 20, charts::Colour::Red, 5.0);
    canvas.addOval(charts::Box{24, 14, 36, 26},
                   charts::OvalStyle{charts::Colour::Black, charts::Colour::None, 0.0});
    canvas.addLine(5, 20, 55, 20, charts::Colour::Gray, 0.0);
    const QImage image = shown(canvas);
    // The row is searched for, not assumed, since a line at y 20 may be painted on either
    // neighbouring row. Column 10 is used because it lies left of the star, which starts at x 24.
    int grayRow = -1;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(10, y) == kGray)
            grayRow = y;
    ASSERT_GE(grayRow, 0) << "the thin line is drawn over the wide one";
    EXPECT_EQ(image.pixel(30, grayRow), kGray) << "the thin line is drawn over the star";
    // Two rows up is clear of the thin line but still inside the star, and inside the wide line
    // that reaches 2.5 px to each side of y 20.
    EXPECT_EQ(image.pixel(30, grayRow - 2), kBlack) << "the star is drawn over the wide line";
    EXPECT_EQ(image.pixel(10, grayRow - 2), QColor(Qt::red).rgb());
}

// Lines, circles, texts and dots share one scene item, which repaints only
// what falls in the part of the canvas the view repaints: every part,
// repainted alone, shows what the whole canvas shows there.
TEST(SceneCanvasPixels, EachPartRepaintedAloneShowsWhatTheWholeShows)
{
    SceneCanvas canvas(120, 90);
    canvas.addOval(charts::Box{5, 5, 85, 85},
                   charts::OvalStyle{charts::Colour::White, charts::Colour::Black, 1.0});
    canvas.addLine(3, 45, 117, 45, charts::Colour::Gray, 1.0);
    canvas.addLine(20, 80, 100, 12, charts::Colour::Red, 3.0);
    canvas.addLine(60, 2, 60, 88, charts::Colour::Gray, 0.0);
    for (int i = 0; i < 12; ++i) {
        // Diameters run from 1 to 9.25 px, so the right edges fall at differing fractions of a
        // pixel. The step of 9 px keeps neighbouring stars apart.
        const double d = 1.0 + 0.75 * i;
        canvas.addOval(charts::Box{8.3 + 9 * i, 60.6 - d / 2, 8.3 + 9 * i + d, 60.6 + d / 2},
                       charts::OvalStyle{charts::Colour::Black, charts::Colour::None, 0.0});  // a star
    }
    canvas.addText(40, 30, "オリオン座", charts::Colour::Black, 8, charts::TextAnchor::Center);
    canvas.addMarker(charts::Box{36, 26, 43, 33}, charts::Colour::Yellow, {});
    canvas.addText(70, 70, "M42\nNGC 1976", charts::Colour::Blue, 0, charts::TextAnchor::West);
    canvas.addOval(charts::Box{90, 20, 110, 40},
                   charts::OvalStyle{charts::Colour::Yellow, charts::Colour::Red, 1.5});
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const QImage whole = shown(canvas);

    QImage byParts(whole.size(), QImage::Format_RGB32);
    // None of the drawings uses magenta, so a spot that no part painted shows up as a difference.
    byParts.fill(Qt::magenta);
    // Small parts with odd sides, so that their borders cut through lines, circles and texts.
    constexpr int kPartW = 13;
    constexpr int kPartH = 11;
    for (int y = 0; y < whole.height(); y += kPartH)
        for (int x = 0; x < whole.width(); x += kPartW) {
            const QRect part(x, y, kPartW, kPartH);
            // QGraphicsView declares a render() of its own that hides QWidget's, hence the cast.
            // The offset equals the part's corner, so each part lands where it belongs in the
            // image.
            static_cast<QWidget&>(canvas).render(&byParts, part.topLeft(), QRegion(part));
        }
    // The assertion stops at the first differing pixel, which keeps a broken repaint from
    // producing thousands of messages.
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            ASSERT_EQ(byParts.pixel(x, y), whole.pixel(x, y)) << "at " << x << ", " << y;
}

TEST(SceneCanvasItems, BoxesAreWholePixelsAndDeleteAllEmptiesTheCanvas)
{
    SceneCanvas canvas(100, 100);
    const charts::ItemId marker =
        canvas.addMarker(charts::Box{10.2, 20.7, 17.2, 27.7}, charts::Colour::Yellow, {});
    // Boxes grow outwards to whole pixels: the left and top are rounded down, 10.2 to 10 and 20.7
    // to 20, the right and bottom up, 17.2 to 18 and 27.7 to 28.
    EXPECT_EQ(canvas.boundingBox(marker), (charts::PixelBox{10, 20, 18, 28}));
    canvas.addOval(charts::Box{1, 1, 5, 5}, charts::OvalStyle{});
    EXPECT_EQ(canvas.itemCount(), 2);
    // Counts scene items, not drawings: the marker is one, and the item that holds the oval is the
    // other.
    EXPECT_EQ(canvas.scene()->items().size(), 2);
    // Both counts must drop to zero, so no scene item may outlive the drawings it showed.
    canvas.deleteAll();
    EXPECT_EQ(canvas.itemCount(), 0);
    EXPECT_TRUE(canvas.scene()->items().isEmpty());
}

}  // namespace
}  // namespace lumivex::app
