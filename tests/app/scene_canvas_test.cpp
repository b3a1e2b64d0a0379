#include <gtest/gtest.h>

#include <QGraphicsEllipseItem>
#include <QTest>

#include "app/scene_canvas.h"

namespace lumivex::app {
namespace {

class SceneCanvasPresses : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }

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
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_NEAR(presses[0].x, 50, 1.0);
    EXPECT_NEAR(presses[0].y, 50, 1.0);
    pressAt(10, 10);
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(SceneCanvasPresses, TextAndLinesDrawnLaterShieldThePartOfTheMarkerTheyCover)
{
    canvas.addMarker(charts::Box{40, 40, 60, 60}, charts::Colour::Yellow,
                     [this](const charts::CanvasPress& p) { presses.push_back(p); });
    canvas.addLine(30, 50, 70, 50, charts::Colour::Gray, 3.0);
    canvas.addText(50, 42, "M", charts::Colour::Blue, 8, charts::TextAnchor::Center);
    pressAt(50, 50);  // on the line
    pressAt(50, 42);  // on the text
    EXPECT_TRUE(presses.empty());
    pressAt(50, 57);  // on the marker alone
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(SceneCanvasPresses, AMarkerBelowOtherItemsDrawnEarlierIsOnTop)
{
    canvas.addText(50, 50, "name", charts::Colour::Black, 8, charts::TextAnchor::Center);
    canvas.addMarker(charts::Box{50, 50, 57, 57}, charts::Colour::Yellow,
                     [this](const charts::CanvasPress& p) { presses.push_back(p); });
    pressAt(53.5, 53.5);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(SceneCanvasPresses, TheMarkerTurnsRedUnderThePointerAndBack)
{
    const charts::ItemId id = canvas.addMarker(charts::Box{40, 40, 60, 60}, charts::Colour::Green, {});
    auto* marker = static_cast<QGraphicsEllipseItem*>(canvas.item(id));
    QTest::mouseMove(canvas.viewport(), canvas.mapFromScene(QPointF(50, 50)));
    EXPECT_EQ(marker->brush().color(), QColor(Qt::red));
    QTest::mouseMove(canvas.viewport(), canvas.mapFromScene(QPointF(150, 80)));
    EXPECT_EQ(marker->brush().color(), QColor(0, 255, 0));
}

TEST(SceneCanvasItems, BoxesAreWholePixelsAndDeleteAllEmptiesTheCanvas)
{
    SceneCanvas canvas(100, 100);
    const charts::ItemId marker = canvas.addMarker(charts::Box{10.2, 20.7, 17.2, 27.7}, charts::Colour::Yellow, {});
    EXPECT_EQ(canvas.boundingBox(marker), (charts::PixelBox{10, 20, 18, 28}));
    canvas.addOval(charts::Box{1, 1, 5, 5}, charts::OvalStyle{});
    EXPECT_EQ(canvas.itemCount(), 2);
    EXPECT_EQ(canvas.scene()->items().size(), 2);
    canvas.deleteAll();
    EXPECT_EQ(canvas.itemCount(), 0);
    EXPECT_TRUE(canvas.scene()->items().isEmpty());
}

}  // namespace
}  // namespace lumivex::app
