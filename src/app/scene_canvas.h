#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <map>
#include <vector>

#include "charts/chart_canvas.h"

namespace lumivex {

class DotRunItem;

// A fixed-size drawing canvas widget: a QGraphicsView over its own scene,
// white background, origin at the top-left pixel, no scroll bars.
class SceneCanvas final : public QGraphicsView, public ChartCanvas {
    Q_OBJECT
public:
    SceneCanvas(int widthPx, int heightPx, QWidget* parent = nullptr);

    ItemId addOval(const lumivex::Box& box, const OvalStyle& style) override;
    ItemId addLine(double x1, double y1, double x2, double y2, Colour colour, double width) override;
    ItemId addText(double x, double y, std::string_view utf8Text, Colour colour, int pointSize,
                   TextAnchor anchor) override;
    ItemId addMarker(const lumivex::Box& box, Colour fill, PressHandler onPress) override;
    PixelBox boundingBox(ItemId item) const override;
    void deleteAll() override;

    // Shows a picture with its top-left corner at (x, y).
    ItemId addImage(double x, double y, const QImage& image);

    // The scene item that draws a canvas item. Dots drawn one after another
    // share one scene item.
    QGraphicsItem* item(ItemId id) const { return items_.at(static_cast<std::size_t>(id)); }
    int itemCount() const { return static_cast<int>(items_.size()); }

private:
    ItemId remember(QGraphicsItem* item, const lumivex::Box& drawnBox);
    // pointSize 0: the canvas's default font. Made once per size and kept.
    const QFont& fontOfSize(int pointSize);

    QGraphicsScene scene_;
    std::vector<QGraphicsItem*> items_;
    std::vector<lumivex::Box> drawnBoxes_;
    std::map<int, QFont> fonts_;
    DotRunItem* dotRun_ = nullptr;  // the run the next dot joins, if the last item was a dot
};

}  // namespace lumivex
