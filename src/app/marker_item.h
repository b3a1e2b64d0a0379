#pragma once

#include <QBrush>
#include <QGraphicsEllipseItem>

#include "charts/chart_canvas.h"

namespace lumivex::app {

// A filled circle without outline: red under the pointer, and any mouse
// button pressed on it calls its handler with the press point in canvas pixels.
class MarkerItem final : public QGraphicsEllipseItem {
public:
    MarkerItem(const QRectF& box, const QColor& fill, charts::PressHandler onPress);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QBrush normalBrush_;
    charts::PressHandler onPress_;
};

}  // namespace lumivex::app
