#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QTextLayout>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumivex::app {

// A text laid out once, the way a canvas draws it: lines broken only where
// the text breaks them, each line below the last, top-left corner at (0, 0).
class CanvasTextLayout {
public:
    CanvasTextLayout(const QString& text, const QFont& font, const QColor& colour);

    // From (0, 0) to the widest line's end and the last line's foot.
    QRectF box() const { return box_; }
    // Drawn in its colour with its top-left corner at (0, 0); sets the
    // painter's font, pen and brush.
    void draw(QPainter& painter) const;

private:
    QTextLayout layout_;
    QColor colour_;
    QRectF box_;
};

// Lines, circles, texts and dots drawn one after another on a canvas, all
// painted by one scene item in drawing order, pixel for pixel as separate
// items would paint them. A chart has hundreds of lines and texts and
// thousands of stars, and a scene item costs some 2 KB once painted and time
// in every paint; what needs an item of its own (a marker, which answers the
// pointer, a shade, a picture) ends the run. The run covers the canvas and
// takes no presses.
class DrawingRunItem final : public QGraphicsItem {
public:
    explicit DrawingRunItem(const QRectF& canvasArea);

    // A filled circle without outline: a star.
    void addDot(const QRectF& box, const QColor& fill);
    // A line whose one-pixel width stays one row of pixels (drawn unsmoothed).
    void addLine(const QLineF& line, const QPen& pen);
    // A circle with an outline, or filled with a brush.
    void addOval(const QRectF& box, const QPen& pen, const QBrush& brush);
    // A text with its top-left corner at `topLeft`.
    void addText(std::unique_ptr<const CanvasTextLayout> text, const QPointF& topLeft);

    QRectF boundingRect() const override { return area_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Dot {
        QRectF box;
        QColor fill;
    };
    struct Line {
        QLineF line;
        QPen pen;
    };
    struct Oval {
        QRectF box;
        QPen pen;
        QBrush brush;
    };
    struct Text {
        std::unique_ptr<const CanvasTextLayout> layout;
        QPointF topLeft;
    };
    // The drawings in order, each by its kind and its place among those of
    // its kind: the thousands of dots stay plain values, cheap to grow.
    enum class Kind : std::uint8_t { Dot, Line, Oval, Text };
    struct Drawing {
        Kind kind;
        std::uint32_t index;
    };

    // Where a drawing may touch pixels, smoothing included: a paint skips
    // the drawings outside what it repaints.
    static QRectF reachOf(const Dot& dot);
    static QRectF reachOf(const Line& line);
    static QRectF reachOf(const Oval& oval);
    static QRectF reachOf(const Text& text);

    template <typename Shape>
    void add(std::vector<Shape>& shapes, Kind kind, Shape shape);

    QRectF area_;
    std::vector<Drawing> drawings_;
    std::vector<Dot> dots_;
    std::vector<Line> lines_;
    std::vector<Oval> ovals_;
    std::vector<Text> texts_;
};

}  // namespace lumivex::app
