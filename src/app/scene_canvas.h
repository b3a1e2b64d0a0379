#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_canvas.h"

namespace lumivex::app {

class DotRunItem;

// A fixed-size drawing canvas widget: a QGraphicsView over its own scene,
// white background, origin at the top-left pixel, no scroll bars.
class SceneCanvas final : public QGraphicsView, public charts::ChartCanvas {
    Q_OBJECT
public:
    SceneCanvas(int widthPx, int heightPx, QWidget* parent = nullptr);

    charts::ItemId addOval(const charts::Box& box, const charts::OvalStyle& style) override;
    charts::ItemId addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                           double width) override;
    charts::ItemId addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                           int pointSize, charts::TextAnchor anchor) override;
    charts::ItemId addMarker(const charts::Box& box, charts::Colour fill,
                             charts::PressHandler onPress) override;
    charts::PixelBox boundingBox(charts::ItemId item) const override;
    charts::TextSize textSize(std::string_view utf8Text, int pointSize) override;
    charts::ItemId addPolygon(std::span<const charts::CanvasPoint> points,
                              const charts::ShadeStyle& style) override;
    void deleteAll() override;

    // Shows a picture with its top-left corner at (x, y).
    charts::ItemId addImage(double x, double y, const QImage& image);

    // The scene item that draws a canvas item. Dots drawn one after another
    // share one scene item.
    QGraphicsItem* item(charts::ItemId id) const { return items_.at(static_cast<std::size_t>(id)); }
    int itemCount() const { return static_cast<int>(items_.size()); }

private:
    charts::ItemId remember(QGraphicsItem* item, const charts::Box& drawnBox);
    // pointSize 0: the canvas's default font. Made once per size and kept.
    const QFont& fontOfSize(int pointSize);

    QGraphicsScene scene_;
    std::vector<QGraphicsItem*> items_;
    std::vector<charts::Box> drawnBoxes_;
    std::map<int, QFont> fonts_;
    // Texts measured for the label placer, by point size and text: a redrawn
    // chart asks for the same names again.
    std::map<std::pair<int, std::string>, charts::TextSize> measured_;
    DotRunItem* dotRun_ = nullptr;  // the run the next dot joins, if the last item was a dot
};

}  // namespace lumivex::app
