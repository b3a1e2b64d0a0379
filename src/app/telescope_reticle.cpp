/*
 * Draws a red circle and cross on a small transparent child widget that showAt hides, leaves alone
 * or moves over its parent. The widget's own position is the only record of where the reticle
 * stands: showAt compares against it and centre() works back from it.
 */
#include "app/telescope_reticle.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace lumivex::app {

TelescopeReticle::TelescopeReticle(QWidget* viewport, std::function<void()> onPress)
    : QWidget(viewport), onPress_(std::move(onPress))
{
    setFixedSize(kSizePx, kSizePx);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("望遠鏡の向き"));
    hide();
}

void TelescopeReticle::showAt(const std::optional<QPointF>& viewportPoint)
{
    const QWidget* viewport = parentWidget();
    if (!viewportPoint || !viewport || !viewport->rect().contains(viewportPoint->toPoint())) {
        setVisible(false);
        return;
    }
    // 25 / 2 is 12 in integers, so the middle pixel lands on the rounded point: x = 100.4 gives a
    // left edge of 88, and centre() returns 88 + 12 = 100.
    const QPoint topLeft(static_cast<int>(std::lround(viewportPoint->x())) - kSizePx / 2,
                         static_cast<int>(std::lround(viewportPoint->y())) - kSizePx / 2);
    // A shift that rounds to the same pixel is no move and isn't counted.
    if (isVisible() && pos() == topLeft)
        return;
    move(topLeft);
    show();
    raise();
    ++moves_;
}

QPointF TelescopeReticle::centre() const
{
    return QPointF(pos().x() + kSizePx / 2, pos().y() + kSizePx / 2);
}

void TelescopeReticle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(220, 0, 0));
    pen.setWidthF(2.0);
    painter.setPen(pen);
    const double middle = kSizePx / 2.0;
    painter.drawEllipse(QPointF(middle, middle), middle - 5.0, middle - 5.0);
    painter.drawLine(QPointF(middle, 1.0), QPointF(middle, kSizePx - 1.0));
    painter.drawLine(QPointF(1.0, middle), QPointF(kSizePx - 1.0, middle));
}

void TelescopeReticle::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (onPress_)
        onPress_();
}

}  // namespace lumivex::app
