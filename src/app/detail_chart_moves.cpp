#include "app/detail_chart_moves.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "app/scene_canvas.h"

namespace lumivex::app {
namespace {

constexpr double kWheelNotchAngle = 120.0;  // QWheelEvent::angleDelta per notch, in eighths of a degree

}  // namespace

DetailChartMoves::DetailChartMoves(SceneCanvas* canvas, DetailMoveHandlers handlers)
    : QObject(canvas), canvas_(canvas), handlers_(std::move(handlers))
{
    canvas_->setFocusPolicy(Qt::StrongFocus);
    canvas_->installEventFilter(this);
    viewport_ = canvas_->viewport();
    viewport_->installEventFilter(this);
}

bool DetailChartMoves::pressStartsOnMarker() const
{
    // A press that a marker answered is no start of a drag.
    return canvas_->lastPressWentToMarker();
}

bool DetailChartMoves::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the filter still sees events while the
    // canvas is being destroyed, when its members must not be called.
    if (watched == viewport_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                leftHeld_ = true;
                dragging_ = false;
                lastPx_ = canvas_->mapToScene(press->position().toPoint());
            }
            canvas_->setFocus(Qt::MouseFocusReason);
            return false;  // markers still see their presses
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!leftHeld_ || !(move->buttons() & Qt::LeftButton))
                return false;
            if (!dragging_ && pressStartsOnMarker())
                return false;
            dragging_ = true;
            const QPointF atPx = canvas_->mapToScene(move->position().toPoint());
            const QPointF stepPx = atPx - lastPx_;
            lastPx_ = atPx;
            if (stepPx.isNull())
                return true;
            handlers_.drag(stepPx.x(), stepPx.y());
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                const bool wasDragging = dragging_;
                leftHeld_ = false;
                dragging_ = false;
                return wasDragging;
            }
            return false;
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const double notches = wheel->angleDelta().y() / kWheelNotchAngle;
            if (notches == 0.0)
                return true;
            const QPointF atPx = canvas_->mapToScene(wheel->position().toPoint());
            handlers_.zoom(std::pow(kWheelNotchFactor, notches), atPx.x(), atPx.y());
            return true;
        }
        default: return false;
        }
    }
    if (watched == canvas_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        // An arrow shows the sky on its side, as dragging the other way would.
        case Qt::Key_Left: handlers_.drag(kArrowStepPx, 0.0); return true;
        case Qt::Key_Right: handlers_.drag(-kArrowStepPx, 0.0); return true;
        case Qt::Key_Up: handlers_.drag(0.0, kArrowStepPx); return true;
        case Qt::Key_Down: handlers_.drag(0.0, -kArrowStepPx); return true;
        case Qt::Key_Home: handlers_.home(); return true;
        default: return false;
        }
    }
    return false;
}

}  // namespace lumivex::app
