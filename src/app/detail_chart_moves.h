#pragma once

#include <QObject>
#include <QPointF>
#include <functional>

namespace lumivex::app {

class SceneCanvas;

// What the user's moves ask of the detail chart, in canvas pixels.
struct DetailMoveHandlers {
    std::function<void(double dxPx, double dyPx)> drag;
    std::function<void(double factor, double xPx, double yPx)> zoom;
    std::function<void()> home;
};

// Turns the detail canvas's mouse and keys into moves: a left-button drag
// that did not start on a marker, the arrow keys, the wheel at the pointer
// and Home. A press on a marker stays a press.
class DetailChartMoves final : public QObject {
    Q_OBJECT
public:
    DetailChartMoves(SceneCanvas* canvas, DetailMoveHandlers handlers);

    // One arrow key's step, and one wheel notch's factor (four notches double the scale).
    static constexpr double kArrowStepPx = 60.0;
    static constexpr double kWheelNotchFactor = 1.189207115002721;  // 2^(1/4)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressStartsOnMarker() const;

    SceneCanvas* canvas_;
    QObject* viewport_ = nullptr;  // the canvas's viewport, where presses arrive
    DetailMoveHandlers handlers_;
    bool leftHeld_ = false;
    bool dragging_ = false;
    QPointF lastPx_;
};

}  // namespace lumivex::app
