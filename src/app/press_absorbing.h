#pragma once

#include <QGraphicsSceneMouseEvent>

namespace lumivex::app {

// A canvas item that takes the presses on it and does nothing with them, so
// a name or line drawn over part of a marker shields that part of it.
template <typename Item>
class PressAbsorbing final : public Item {
public:
    using Item::Item;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }
};

}  // namespace lumivex::app
