/*
 * Colours a filled circle red while the pointer is over it and gives it back its own brush
 * afterwards; it takes hover events but no mouse buttons.
 */
#include "app/marker_item.h"

#include <QPen>

namespace lumivex::app {

MarkerItem::MarkerItem(const QRectF& box, const QColor& fill) : QGraphicsEllipseItem(box), normalBrush_(fill)
{
    setPen(Qt::NoPen);
    setBrush(normalBrush_);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void MarkerItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    setBrush(QColor(Qt::red));
}

void MarkerItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    setBrush(normalBrush_);
}

}  // namespace lumivex::app
