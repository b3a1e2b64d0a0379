/*
 * Draws through PainterCanvas onto small images, then checks pixels, bounding boxes and item
 * counts. PaintedImage holds the white image and the helpers that look at it; the line and anchor
 * tests inherit it and add a parameter. Tests that read pixels keep painter and canvas in an inner
 * block, so that painting has ended before the image is examined.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "charts/star_dot.h"
#include "render/painter_canvas.h"
#include "support/case_name.h"

namespace lumivex::render {
namespace {

// A small white image to draw on at one image pixel per canvas pixel.
class PaintedImage : public ::testing::Test {
protected:
    // A new QImage has uninitialised pixels, so without the fill stray dark ones could count as
    // ink.
    PaintedImage() { image.fill(Qt::white); }

    // Masks off the alpha byte, which Format_RGB32 keeps at 0xFF, so that results compare with
    // plain 0xRRGGBB values.
    QRgb at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }

    // The smallest box holding every pixel darker than mid-gray; empty if none.
    QRect inkBox() const
    {
        // Uniting a null rectangle with a box gives that box, so the first dark pixel needs no
        // special case.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    QImage image{200, 100, QImage::Format_RGB32};
};

struct LineColourCase {
    const char* name;
    Palette palette;
    charts::Colour colour;
    QRgb expected;
};

class LineColours : public PaintedImage, public ::testing::WithParamInterface<LineColourCase> {};

TEST_P(LineColours, FollowThePalette)
{
    const LineColourCase& c = GetParam();
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, c.palette);
        // A one-pixel line along the middle of pixel row 20 covers that row alone.
        canvas.addLine(10, 20.5, 190, 20.5, c.colour, 1.0);
    }
    EXPECT_EQ(at(100, 20), c.expected);
    // The line ends at y = 21, so row 22 is a full row clear of it. A pen drawn too wide shows
    // here, while smoothing right at the edge does not matter.
    EXPECT_EQ(at(100, 22), 0xFFFFFFu);
}

// X11's rgb.txt: gray is 190 190 190, blue 0 0 255.
INSTANTIATE_TEST_SUITE_P(
    Palettes, LineColours,
    ::testing::Values(LineColourCase{"ScreenGrayIsX11Gray", Palette::Screen, charts::Colour::Gray, 0xBEBEBE},
                      LineColourCase{"PrintGrayIsDarker", Palette::Print, charts::Colour::Gray,
                                     kPrintGrayRgb},
                      LineColourCase{"PrintBlueKept", Palette::Print, charts::Colour::Blue, 0x0000FF},
                      LineColourCase{"PrintBlackKept", Palette::Print, charts::Colour::Black, 0x000000}),
    lumivex::testing::CaseName{});

TEST(PrintPalette, GrayReadsOnPaperYetStaysLighterThanBlack)
{
    // 128 is also inkBox's threshold, so print gray counts as ink there, whereas the screen's 190
    // would not.
    EXPECT_LT(qGray(kPrintGrayRgb), 128);
    EXPECT_GT(qGray(kPrintGrayRgb), 60);
}

TEST_F(PaintedImage, DotsAndMarkersAreFilledDiscsOfTheirBox)
{
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, Palette::Print);
        canvas.addOval(charts::Box{20, 20, 40, 40}, charts::kBlackDot);
        // The callback fails the test if drawing the marker ever calls it.
        canvas.addMarker(charts::Box{60, 20, 80, 40}, charts::Colour::Yellow,
                         [](const charts::CanvasPress&) { FAIL() << "a printed marker is never pressed"; });
    }
    EXPECT_EQ(at(30, 30), 0x000000u);
    EXPECT_EQ(at(70, 30), 0xFFFF00u);
    // Inside the box's corner but outside the disc.
    EXPECT_EQ(at(21, 21), 0xFFFFFFu);
    // This pixel's centre, (61.5, 39.5), lies about 12.7 px from the marker's centre at (70, 30),
    // against a radius of 10.
    EXPECT_EQ(at(61, 39), 0xFFFFFFu);
    // Just outside the box across the middle.
    EXPECT_EQ(at(18, 30), 0xFFFFFFu);
    EXPECT_EQ(at(42, 30), 0xFFFFFFu);
}

TEST_F(PaintedImage, AnEmptyDotLeavesThePaperWhiteAsOnScreen)
{
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, Palette::Print);
        const charts::ItemId dot = charts::drawStarDot(canvas, 50, 50, 0);
        // The dot is still an item with a box, but both corners fall on one point, so there is no
        // area to paint.
        EXPECT_EQ(canvas.boundingBox(dot), (charts::PixelBox{47, 47, 47, 47}));
    }
    EXPECT_TRUE(inkBox().isEmpty());
}

TEST_F(PaintedImage, AnOutlinedOvalKeepsItsFillAndOutline)
{
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, Palette::Print);
        canvas.addOval(charts::Box{20, 10, 100, 90},
                       charts::OvalStyle{charts::Colour::White, charts::Colour::Black, 2.0});
    }
    EXPECT_EQ(at(60, 50), 0xFFFFFFu);
    // An outline 2 px wide is centred on the box's edge: at the top, y = 10, it covers rows 9 and
    // 10, and on the left, x = 20, columns 19 and 20.
    EXPECT_EQ(at(60, 10), 0x000000u);
    EXPECT_EQ(at(20, 50), 0x000000u);
}

struct AnchorCase {
    const char* name;
    charts::TextAnchor anchor;
};

class TextAnchors : public PaintedImage, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchors, PlaceTheBoxAndTheInkInsideIt)
{
    const double x = 100.0;
    const double y = 50.0;
    // Declared outside the inner block because it is needed after the canvas is gone.
    charts::PixelBox box;
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, Palette::Print);
        box = canvas.boundingBox(
            canvas.addText(x, y, "オリオン", charts::Colour::Black, 12, GetParam().anchor));
    }
    // Center fixes the middle both ways, West the left edge and the vertical middle, TopLeft the
    // left and top edges. Middles get a pixel of slack because the box has whole-pixel corners.
    switch (GetParam().anchor) {
    case charts::TextAnchor::Center:
        EXPECT_NEAR((box.x1 + box.x2) / 2.0, x, 1.0);
        EXPECT_NEAR((box.y1 + box.y2) / 2.0, y, 1.0);
        break;
    case charts::TextAnchor::West:
        EXPECT_EQ(box.x1, 100);
        EXPECT_NEAR((box.y1 + box.y2) / 2.0, y, 1.0);
        break;
    case charts::TextAnchor::TopLeft:
        EXPECT_EQ(box.x1, 100);
        EXPECT_EQ(box.y1, 50);
        break;
    }
    // The ink is compared with the reported box, not with the anchor. Text painted anywhere other
    // than where boundingBox says fails, even when the box itself is placed correctly.
    const QRect ink = inkBox();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), box.x1 - 1);
    EXPECT_LE(ink.right(), box.x2 + 1);
    EXPECT_GE(ink.top(), box.y1 - 1);
    EXPECT_LE(ink.bottom(), box.y2 + 1);
    // Four kana at 12 pt are some 60 px wide on a 96 dpi canvas.
    EXPECT_GT(ink.width(), 40);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchors,
                         ::testing::Values(AnchorCase{"Center", charts::TextAnchor::Center},
                                           AnchorCase{"West", charts::TextAnchor::West},
                                           AnchorCase{"TopLeft", charts::TextAnchor::TopLeft}),
                         lumivex::testing::CaseName{});

TEST(PainterCanvasText, ScalesWithThePainterAsEverythingElseDoes)
{
    // The same text on a painter three times larger covers three times the
    // pixels: its layout does not follow the device's resolution.
    auto inkWidthAt = [](double scale) {
        // The image grows with the scale, so the text has the same 300 by 60 canvas pixels of room
        // each time.
        QImage image(static_cast<int>(300 * scale), static_cast<int>(60 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            PainterCanvas canvas(painter, Palette::Print);
            canvas.addText(10, 10, "オリオン座 Orion", charts::Colour::Black, 12,
                           charts::TextAnchor::TopLeft);
        }
        // These starting values let the first dark pixel set both ends. With no ink at all the
        // width comes out as -1 - 300 + 1 = -300 at scale 1, which the assertion on the single
        // width rejects.
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const int single = inkWidthAt(1.0);
    const int triple = inkWidthAt(3.0);
    ASSERT_GT(single, 40);
    // If the single width were 100 px, the triple could be 285 to 315. The slack is for edges that
    // fall between whole pixels.
    EXPECT_NEAR(static_cast<double>(triple) / single, 3.0, 0.15);
}

TEST(PainterCanvasItems, AreForgottenByDeleteAll)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, Palette::Print);
    canvas.addLine(0, 0, 5, 5, charts::Colour::Black, 1.0);
    canvas.addOval(charts::Box{1, 2, 3, 4}, charts::kBlackDot);
    EXPECT_EQ(canvas.itemCount(), 2);
    canvas.deleteAll();
    EXPECT_EQ(canvas.itemCount(), 0);
    // Numbering starts again at 0 after deleteAll, so ids kept from before must not be used any
    // longer: they may now mean new items.
    EXPECT_EQ(canvas.addLine(1.5, 7.25, 4.5, 2.75, charts::Colour::Black, 1.0), 0);
    // The box has its smaller corner first, on whole pixels, although the line runs upwards: x
    // from 1.5 to 4.5 gives 1 and 5, y from 7.25 to 2.75 gives 2 and 8.
    EXPECT_EQ(canvas.boundingBox(0), (charts::PixelBox{1, 2, 5, 8}));
}

}  // namespace
}  // namespace lumivex::render
