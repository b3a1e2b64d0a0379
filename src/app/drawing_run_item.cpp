#include "app/drawing_run_item.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "render/canvas_text_lines.h"

namespace lumivex::app {

CanvasTextLayout::CanvasTextLayout(const QString& text, const QFont& font, const QColor& colour)
    : layout_(render::withCanvasLineBreaks(text), font), colour_(colour)
{
    layout_.setCacheEnabled(true);
    const QSizeF size = render::layOutCanvasLines(layout_);
    box_ = QRectF(QPointF(0, 0), size);
}

void CanvasTextLayout::draw(QPainter& painter) const
{
    painter.setFont(layout_.font());
    QPen pen;
    pen.setBrush(colour_);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    layout_.draw(&painter, QPointF(0, 0));
}

namespace {

// Antialiasing may touch the pixels around a drawing's box.
constexpr qreal kAntialiasMarginPx = 2.0;
constexpr qreal kLargestSquareDotPx = 2.0;

// Antialiased dots drawn once into small pictures and kept, one per size in
// device pixels, fill and eighth of a device pixel of offset: copying a picture onto the canvas
// costs a fraction of rasterising the circle, and a chart has thousands.
// A copy differs from the circle drawn in place only by up to a sixteenth
// of a pixel in position, which shows at most in the shade of edge pixels.
class DotSprites {
public:
    static constexpr int kStepsPerPixel = 8;
    static constexpr int kMarginPx = 1;  // antialiasing reaches into the next pixel
    static constexpr std::size_t kMostSprites = 4096;

    const QImage& sprite(const QSizeF& sizePx, QRgb fill, int stepX, int stepY)
    {
        const Key key{sizePx.width(), sizePx.height(), fill, stepX, stepY};
        auto found = sprites_.find(key);
        if (found == sprites_.end()) {
            // Each scale the window is resized to has sprites of its own; those of earlier ones go.
            if (sprites_.size() >= kMostSprites)
                sprites_.clear();
            found = sprites_.emplace(key, render(sizePx, fill, stepX, stepY)).first;
        }
        return found->second;
    }

private:
    using Key = std::tuple<qreal, qreal, QRgb, int, int>;

    // Drawn on one kept scratch picture and copied out: a painter on a new
    // picture sets up a paint engine of its own, and a chart's first paint
    // draws a hundred sprites.
    QImage render(const QSizeF& sizePx, QRgb fill, int stepX, int stepY)
    {
        const int widthPx = static_cast<int>(std::ceil(sizePx.width())) + 2 * kMarginPx + 1;
        const int heightPx = static_cast<int>(std::ceil(sizePx.height())) + 2 * kMarginPx + 1;
        if (scratch_.width() < widthPx || scratch_.height() < heightPx)
            scratch_ = QImage(std::max(widthPx, scratch_.width()), std::max(heightPx, scratch_.height()),
                              QImage::Format_ARGB32_Premultiplied);
        scratch_.fill(Qt::transparent);
        {
            QPainter painter(&scratch_);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(fill));
            painter.drawEllipse(QRectF(QPointF(kMarginPx + static_cast<qreal>(stepX) / kStepsPerPixel,
                                               kMarginPx + static_cast<qreal>(stepY) / kStepsPerPixel),
                                       sizePx));
        }
        return scratch_.copy(0, 0, widthPx, heightPx);
    }

    std::map<Key, QImage> sprites_;
    QImage scratch_;
};

// Shared by every canvas, and kept: a few hundred small pictures at most.
DotSprites& sprites()
{
    static DotSprites shared;
    return shared;
}

// Canvas pixels on a raster device: `scale` device pixels to a canvas
// pixel (the chart's scale times the screen's pixel ratio) and the
// canvas's corner on a whole device pixel.
struct DevicePixels {
    qreal scale = 1.0;
    qreal dx = 0.0;
    qreal dy = 0.0;

    QPointF pointOf(const QPointF& canvasPx) const { return canvasPx * scale + QPointF(dx, dy); }
    QRect squareOf(const QRect& canvasSquare) const
    {
        const QPointF corner = pointOf(canvasSquare.topLeft());
        return QRect(qRound(corner.x()), qRound(corner.y()), qRound(canvasSquare.width() * scale),
                     qRound(canvasSquare.height() * scale));
    }
};

// Sprites are copied pixel for pixel onto a raster image drawn
// antialiased, at any scale and pixel ratio, the same in both directions.
// Printing, shearing and other devices get the circles themselves.
std::optional<DevicePixels> devicePixelsOf(const QPainter& painter)
{
    const QTransform toDevice = painter.deviceTransform();
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                        painter.testRenderHint(QPainter::Antialiasing) && painter.device();
    if (!raster || toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22() ||
        toDevice.m11() <= 0.0 || toDevice.dx() != std::round(toDevice.dx()) ||
        toDevice.dy() != std::round(toDevice.dy()))
        return std::nullopt;
    return DevicePixels{toDevice.m11(), toDevice.dx(), toDevice.dy()};
}

void drawSprite(QPainter& painter, const DevicePixels& device, const QRectF& box, const QColor& fill)
{
    // The box's corner in device pixels: a whole pixel and a number of eighths.
    auto split = [](qreal devicePx, int& wholePx, int& steps) {
        const qreal scaled = std::round(devicePx * DotSprites::kStepsPerPixel);
        wholePx = static_cast<int>(std::floor(scaled / DotSprites::kStepsPerPixel));
        steps = static_cast<int>(scaled - static_cast<qreal>(wholePx) * DotSprites::kStepsPerPixel);
    };
    const QPointF corner = device.pointOf(box.topLeft());
    int wholeX = 0;
    int wholeY = 0;
    int stepX = 0;
    int stepY = 0;
    split(corner.x(), wholeX, stepX);
    split(corner.y(), wholeY, stepY);
    const QImage& sprite = sprites().sprite(box.size() * device.scale, fill.rgba(), stepX, stepY);
    painter.drawImage(QPointF(wholeX - DotSprites::kMarginPx, wholeY - DotSprites::kMarginPx), sprite);
}

// Where the painter stands while a run paints: in canvas pixels, or in
// device pixels for a stretch of dots.
class RunPainter {
public:
    explicit RunPainter(QPainter& painter)
        : painter_(painter), toCanvas_(painter.worldTransform()), device_(devicePixelsOf(painter))
    {
        if (device_)
            toDevicePixels_ = painter.deviceTransform().inverted() * toCanvas_;
    }
    ~RunPainter() { leaveDots(); }

    void drawDot(const QRectF& box, const QColor& fill)
    {
        enterDots();
        if (box.width() <= kLargestSquareDotPx && box.height() <= kLargestSquareDotPx) {
            // A smoothed dot of one or two pixels spreads over up to nine
            // pale pixels and the faint stars fade away; a whole pixel
            // square in full colour is what such a dot should look like.
            const QRect square(qRound(box.left()), qRound(box.top()), qRound(box.width()),
                               qRound(box.height()));
            painter_.fillRect(device_ ? device_->squareOf(square) : square, fill);
        } else if (device_ && !box.isEmpty()) {
            drawSprite(painter_, *device_, box, fill);
        } else {
            painter_.setBrush(fill);
            painter_.drawEllipse(box);
        }
    }

    // Smoothed, a one-pixel line on whole-pixel coordinates covers two rows
    // at half strength and the grid turns pale; unsmoothed it is one row in
    // its own colour. The view smooths everything else (circles, texts).
    void drawLine(const QLineF& line, const QPen& pen)
    {
        leaveDots();
        const bool smoothed = painter_.testRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(pen);
        painter_.drawLine(line);
        painter_.setRenderHint(QPainter::Antialiasing, smoothed);
    }

    void drawOval(const QRectF& box, const QPen& pen, const QBrush& brush)
    {
        leaveDots();
        painter_.setPen(pen);
        painter_.setBrush(brush);
        painter_.drawEllipse(box);
    }

    void drawText(const CanvasTextLayout& text, const QPointF& topLeft)
    {
        leaveDots();
        painter_.setWorldTransform(QTransform::fromTranslate(topLeft.x(), topLeft.y()) * toCanvas_);
        text.draw(painter_);
        painter_.setWorldTransform(toCanvas_);
    }

private:
    void enterDots()
    {
        if (inDots_)
            return;
        inDots_ = true;
        painter_.setPen(Qt::NoPen);
        // Drawn in device pixels from here on: sprites are copied pixel for pixel.
        if (device_)
            painter_.setWorldTransform(toDevicePixels_);
    }
    void leaveDots()
    {
        if (!inDots_)
            return;
        inDots_ = false;
        if (device_)
            painter_.setWorldTransform(toCanvas_);
    }

    QPainter& painter_;
    const QTransform toCanvas_;
    const std::optional<DevicePixels> device_;
    QTransform toDevicePixels_;
    bool inDots_ = false;
};

QRectF widened(const QRectF& box, qreal by)
{
    return box.adjusted(-by, -by, by, by);
}

}  // namespace

DrawingRunItem::DrawingRunItem(const QRectF& canvasArea) : area_(canvasArea)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

QRectF DrawingRunItem::reachOf(const Dot& dot)
{
    return widened(dot.box, kAntialiasMarginPx);
}

QRectF DrawingRunItem::reachOf(const Line& line)
{
    return widened(QRectF(line.line.p1(), line.line.p2()).normalized(),
                   line.pen.widthF() + kAntialiasMarginPx);
}

QRectF DrawingRunItem::reachOf(const Oval& oval)
{
    const qreal outline = oval.pen.style() == Qt::NoPen ? 0.0 : oval.pen.widthF();
    return widened(oval.box.normalized(), outline + kAntialiasMarginPx);
}

QRectF DrawingRunItem::reachOf(const Text& text)
{
    return widened(text.layout->box().translated(text.topLeft), kAntialiasMarginPx);
}

template <typename Shape>
void DrawingRunItem::add(std::vector<Shape>& shapes, Kind kind, Shape shape)
{
    drawings_.push_back(Drawing{kind, static_cast<std::uint32_t>(shapes.size())});
    shapes.push_back(std::move(shape));
    update(reachOf(shapes.back()));
}

void DrawingRunItem::addDot(const QRectF& box, const QColor& fill)
{
    add(dots_, Kind::Dot, Dot{box, fill});
}

void DrawingRunItem::addLine(const QLineF& line, const QPen& pen)
{
    add(lines_, Kind::Line, Line{line, pen});
}

void DrawingRunItem::addOval(const QRectF& box, const QPen& pen, const QBrush& brush)
{
    add(ovals_, Kind::Oval, Oval{box, pen, brush});
}

void DrawingRunItem::addText(std::unique_ptr<const CanvasTextLayout> text, const QPointF& topLeft)
{
    add(texts_, Kind::Text, Text{std::move(text), topLeft});
}

void DrawingRunItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRectF& exposed = option->exposedRect;
    RunPainter run(*painter);
    for (const Drawing& drawing : drawings_) {
        switch (drawing.kind) {
        case Kind::Dot:
            if (const Dot& dot = dots_[drawing.index]; exposed.intersects(reachOf(dot)))
                run.drawDot(dot.box, dot.fill);
            break;
        case Kind::Line:
            if (const Line& line = lines_[drawing.index]; exposed.intersects(reachOf(line)))
                run.drawLine(line.line, line.pen);
            break;
        case Kind::Oval:
            if (const Oval& oval = ovals_[drawing.index]; exposed.intersects(reachOf(oval)))
                run.drawOval(oval.box, oval.pen, oval.brush);
            break;
        case Kind::Text:
            if (const Text& text = texts_[drawing.index]; exposed.intersects(reachOf(text)))
                run.drawText(*text.layout, text.topLeft);
            break;
        }
    }
}

}  // namespace lumivex::app
