#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

namespace lumivex::app {

// The telescope's reticle (a circle and a cross) laid over a chart canvas:
// a small widget of its own, so moving it repaints only where it was and
// where it goes, never the chart. A press on it calls `onPress`.
class TelescopeReticle final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSizePx = 25;

    TelescopeReticle(QWidget* viewport, std::function<void()> onPress);

    // Centres it on a viewport point, or hides it (nothing to show, or off the chart).
    void showAt(const std::optional<QPointF>& viewportPoint);
    // Where its centre is drawn, in the viewport's coordinates.
    QPointF centre() const;
    // Times it has moved or appeared: how often it was redrawn.
    int moves() const { return moves_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> onPress_;
    int moves_ = 0;
};

}  // namespace lumivex::app
