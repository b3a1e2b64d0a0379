#include "app/marker_item.h"

#include <QGraphicsSceneMouseEvent>
#include <QPen>

namespace lumivex::app {

MarkerItem::MarkerItem(const QRectF& box, const QColor& fill, charts::PressHandler onPress)
    : QGraphicsEllipseItem(box), normalBrush_(fill), onPress_(std::move(onPress))
{
    setPen(Qt::NoPen);
    setBrush(normalBrush_);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
}

void MarkerItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    setBrush(QColor(Qt::red));
}

void MarkerItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    setBrush(normalBrush_);
}

void MarkerItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (onPress_)
        onPress_(charts::CanvasPress{event->scenePos().x(), event->scenePos().y(),
                                     event->modifiers().testFlag(Qt::ShiftModifier)});
}

}  // namespace lumivex::app
