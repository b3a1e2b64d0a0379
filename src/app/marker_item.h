#pragma once

#include <QBrush>
#include <QGraphicsEllipseItem>

namespace lumivex::app {

// A filled circle without outline, red under the pointer. Presses go to the
// canvas, which finds the marker they reach (SceneCanvas).
class MarkerItem final : public QGraphicsEllipseItem {
public:
    MarkerItem(const QRectF& box, const QColor& fill);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QBrush normalBrush_;
};

}  // namespace lumivex::app
