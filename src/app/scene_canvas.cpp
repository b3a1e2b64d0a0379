#include "app/scene_canvas.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "app/marker_item.h"
#include "app/ui_fonts.h"

namespace lumivex::app {

// Antialiased dots drawn once into small pictures and kept, one per size,
// fill and eighth of a pixel of offset: copying a picture onto the canvas
// costs a fraction of rasterising the circle, and a chart has thousands.
// A copy differs from the circle drawn in place only by up to a sixteenth
// of a pixel in position, which shows at most in the shade of edge pixels.
class DotSprites {
public:
    static constexpr int kStepsPerPixel = 8;
    static constexpr int kMarginPx = 1;  // antialiasing reaches into the next pixel

    const QImage& sprite(const QSizeF& sizePx, QRgb fill, int stepX, int stepY)
    {
        const Key key{sizePx.width(), sizePx.height(), fill, stepX, stepY};
        auto found = sprites_.find(key);
        if (found == sprites_.end())
            found = sprites_.emplace(key, render(sizePx, fill, stepX, stepY)).first;
        return found->second;
    }

private:
    using Key = std::tuple<qreal, qreal, QRgb, int, int>;

    static QImage render(const QSizeF& sizePx, QRgb fill, int stepX, int stepY)
    {
        const int widthPx = static_cast<int>(std::ceil(sizePx.width())) + 2 * kMarginPx + 1;
        const int heightPx = static_cast<int>(std::ceil(sizePx.height())) + 2 * kMarginPx + 1;
        QImage image(widthPx, heightPx, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(fill));
        painter.drawEllipse(QRectF(QPointF(kMarginPx + static_cast<qreal>(stepX) / kStepsPerPixel,
                                           kMarginPx + static_cast<qreal>(stepY) / kStepsPerPixel),
                                   sizePx));
        return image;
    }

    std::map<Key, QImage> sprites_;
};

// Filled circles without outline drawn one after another, such as the stars
// of a chart. A scene item costs some 2 KB once painted and a chart has
// thousands of stars, so one item paints the whole run, dot by dot in drawing
// order, as separate items would. It covers the canvas and takes no presses.
class DotRunItem final : public QGraphicsItem {
public:
    explicit DotRunItem(const QRectF& canvasArea) : area_(canvasArea)
    {
        setAcceptedMouseButtons(Qt::NoButton);
        setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    }

    void add(const QRectF& box, const QColor& fill)
    {
        dots_.push_back(Dot{box, fill});
        update(
            box.adjusted(-kAntialiasMarginPx, -kAntialiasMarginPx, kAntialiasMarginPx, kAntialiasMarginPx));
    }

    QRectF boundingRect() const override { return area_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override
    {
        painter->setPen(Qt::NoPen);
        const bool copiesSprites = paintsWholePixels(*painter);
        const QTransform& toDevice = painter->worldTransform();
        for (const Dot& dot : dots_) {
            if (!option->exposedRect.intersects(dot.box.adjusted(-kAntialiasMarginPx, -kAntialiasMarginPx,
                                                                 kAntialiasMarginPx, kAntialiasMarginPx)))
                continue;
            if (dot.box.width() <= kLargestSquareDotPx && dot.box.height() <= kLargestSquareDotPx) {
                // A smoothed dot of one or two pixels spreads over up to nine
                // pale pixels and the faint stars fade away; a whole pixel
                // square in full colour is what such a dot should look like.
                const QRect square(qRound(dot.box.left()), qRound(dot.box.top()), qRound(dot.box.width()),
                                   qRound(dot.box.height()));
                painter->fillRect(square, dot.fill);
                continue;
            }
            if (copiesSprites && !dot.box.isEmpty()) {
                drawSprite(*painter, toDevice, dot);
                continue;
            }
            painter->setBrush(dot.fill);
            painter->drawEllipse(dot.box);
        }
    }

private:
    // Antialiasing may touch the pixels around a dot's box.
    static constexpr qreal kAntialiasMarginPx = 2.0;
    static constexpr qreal kLargestSquareDotPx = 2.0;

    struct Dot {
        QRectF box;
        QColor fill;
    };

    // Sprites are copied pixel for pixel: onto a raster image through a
    // whole-pixel shift, antialiased. Printing, scaling and other devices
    // get the circles themselves.
    static bool paintsWholePixels(const QPainter& painter)
    {
        const QTransform& toDevice = painter.worldTransform();
        return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
               painter.testRenderHint(QPainter::Antialiasing) && painter.device() &&
               painter.device()->devicePixelRatio() == 1.0 && toDevice.type() <= QTransform::TxTranslate &&
               toDevice.dx() == std::round(toDevice.dx()) && toDevice.dy() == std::round(toDevice.dy());
    }

    static void drawSprite(QPainter& painter, const QTransform& toDevice, const Dot& dot)
    {
        // The box's corner in device pixels: a whole pixel and a number of eighths.
        auto split = [](qreal devicePx, int& wholePx, int& steps) {
            const qreal scaled = std::round(devicePx * DotSprites::kStepsPerPixel);
            wholePx = static_cast<int>(std::floor(scaled / DotSprites::kStepsPerPixel));
            steps = static_cast<int>(scaled - static_cast<qreal>(wholePx) * DotSprites::kStepsPerPixel);
        };
        int wholeX = 0;
        int wholeY = 0;
        int stepX = 0;
        int stepY = 0;
        split(dot.box.left() + toDevice.dx(), wholeX, stepX);
        split(dot.box.top() + toDevice.dy(), wholeY, stepY);
        const QImage& sprite = sprites().sprite(dot.box.size(), dot.fill.rgba(), stepX, stepY);
        painter.drawImage(QPointF(wholeX - DotSprites::kMarginPx - toDevice.dx(),
                                  wholeY - DotSprites::kMarginPx - toDevice.dy()),
                          sprite);
    }

    // Shared by every canvas, and kept: a few hundred small pictures at most.
    static DotSprites& sprites()
    {
        static DotSprites shared;
        return shared;
    }

    QRectF area_;
    std::vector<Dot> dots_;
};

namespace {

QColor toQColor(charts::Colour colour)
{
    return QColor::fromRgb(charts::rgbOf(colour));
}

// A text laid out once. The plain text item lays its text out again on
// every paint, and a chart paints hundreds of texts; this one keeps the
// layout and draws it the same way.
class LabelItem : public QGraphicsItem {
public:
    LabelItem(const QString& text, const QFont& font, const QColor& colour)
        : layout_(QString(text).replace(u'\n', QChar::LineSeparator), font), colour_(colour)
    {
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        while (layout_.createLine().isValid()) {
        }
        layout_.endLayout();
        // A text has no handler: a press on it goes to the marker below.
        setAcceptedMouseButtons(Qt::NoButton);
        qreal width = 0;
        qreal height = 0;
        for (int i = 0; i < layout_.lineCount(); ++i) {
            QTextLine line = layout_.lineAt(i);
            width = std::max(width, line.naturalTextWidth());
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        box_ = QRectF(0, 0, width, height);
    }

    QRectF boundingRect() const override { return box_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setFont(layout_.font());
        QPen pen;
        pen.setBrush(colour_);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        layout_.draw(painter, QPointF(0, 0));
    }

private:
    QTextLayout layout_;
    QColor colour_;
    QRectF box_;
};

// A line whose pen and ends never change after it is made. A line item with
// a pen wider than zero works its bounding box out from the stroke outline on
// every call, and the view asks for it several times per item and paint.
class LineItem : public QGraphicsLineItem {
public:
    LineItem(const QLineF& line, const QPen& pen) : QGraphicsLineItem(line)
    {
        setPen(pen);
        box_ = QGraphicsLineItem::boundingRect();
        // A line has no handler: a press on it goes to the marker below.
        setAcceptedMouseButtons(Qt::NoButton);
    }

    QRectF boundingRect() const override { return box_; }

    // Smoothed, a one-pixel line on whole-pixel coordinates covers two rows
    // at half strength and the grid turns pale; unsmoothed it is one row in
    // its own colour. The view smooths everything else (circles, texts).
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const bool smoothed = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(pen());
        painter->drawLine(line());
        painter->setRenderHint(QPainter::Antialiasing, smoothed);
    }

private:
    QRectF box_;
};

QPen penFor(charts::Colour colour, double width)
{
    if (colour == charts::Colour::None)
        return Qt::NoPen;
    QPen pen(toQColor(colour));
    pen.setWidthF(width);  // 0 is a one-pixel line, as for the canvas's thinnest line
    return pen;
}

}  // namespace

SceneCanvas::SceneCanvas(int widthPx, int heightPx, QWidget* parent) : QGraphicsView(parent)
{
    scene_.setSceneRect(0, 0, widthPx, heightPx);
    // Items are added in bulk and rarely looked up; an index would cost more than it saves.
    scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene_.setBackgroundBrush(Qt::white);
    setScene(&scene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing, true);
    // Every item sets the pen and brush it draws with, so the view need not
    // save and restore the painter around each of thousands of items.
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setFixedSize(widthPx, heightPx);
}

charts::ItemId SceneCanvas::remember(QGraphicsItem* item, const charts::Box& drawnBox)
{
    // Items of equal Z stack in the order they were added: later ones on top.
    // Anything but a dot ends the run of dots, which must stay below it.
    if (item != dotRun_)
        dotRun_ = nullptr;
    items_.push_back(item);
    drawnBoxes_.push_back(drawnBox);
    return static_cast<charts::ItemId>(items_.size() - 1);
}

charts::ItemId SceneCanvas::addOval(const charts::Box& box, const charts::OvalStyle& style)
{
    const QRectF rect(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2));
    const bool outlined = style.outlineWidth > 0.0 && style.outline != charts::Colour::None;
    if (!outlined && style.fill != charts::Colour::None) {
        if (!dotRun_) {
            dotRun_ = new DotRunItem(scene_.sceneRect());
            scene_.addItem(dotRun_);
        }
        dotRun_->add(rect, toQColor(style.fill));
        return remember(dotRun_, box);
    }
    auto* oval = new QGraphicsEllipseItem(rect);
    oval->setPen(style.outlineWidth > 0.0 ? penFor(style.outline, style.outlineWidth) : QPen(Qt::NoPen));
    oval->setBrush(style.fill == charts::Colour::None ? QBrush(Qt::NoBrush) : QBrush(toQColor(style.fill)));
    scene_.addItem(oval);
    return remember(oval, box);
}

charts::ItemId SceneCanvas::addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                                    double width)
{
    auto* line = new LineItem(QLineF(x1, y1, x2, y2), penFor(colour, width));
    scene_.addItem(line);
    return remember(line,
                    charts::Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

charts::ItemId SceneCanvas::addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                                    int pointSize, charts::TextAnchor anchor)
{
    auto* text = new LabelItem(QString::fromUtf8(utf8Text), fontOfSize(pointSize), toQColor(colour));
    const QRectF extent = text->boundingRect();
    switch (anchor) {
    case charts::TextAnchor::Center: text->setPos(x - extent.width() / 2.0, y - extent.height() / 2.0); break;
    case charts::TextAnchor::West: text->setPos(x, y - extent.height() / 2.0); break;
    case charts::TextAnchor::TopLeft: text->setPos(x, y); break;
    }
    scene_.addItem(text);
    const QRectF placed = text->sceneBoundingRect();
    return remember(text, charts::Box{placed.left(), placed.top(), placed.right(), placed.bottom()});
}

charts::ItemId SceneCanvas::addMarker(const charts::Box& box, charts::Colour fill,
                                      charts::PressHandler onPress)
{
    auto* marker = new MarkerItem(QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)), toQColor(fill),
                                  std::move(onPress));
    scene_.addItem(marker);
    return remember(marker, box);
}

charts::ItemId SceneCanvas::addPolygon(std::span<const charts::CanvasPoint> points,
                                       const charts::ShadeStyle& style)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const charts::CanvasPoint& p : points)
        polygon << QPointF(p.x, p.y);
    auto* shade = new QGraphicsPolygonItem(polygon);
    shade->setFillRule(Qt::OddEvenFill);
    shade->setPen(Qt::NoPen);
    QColor fill = toQColor(style.fill);
    fill.setAlpha(std::clamp(style.alpha, 0, 255));
    shade->setBrush(fill);
    // A shade has no handler: a press on it goes to the marker below.
    shade->setAcceptedMouseButtons(Qt::NoButton);
    scene_.addItem(shade);
    const QRectF bounds = polygon.boundingRect();
    return remember(shade, charts::Box{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
}

charts::ItemId SceneCanvas::addImage(double x, double y, const QImage& image)
{
    auto* picture = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    picture->setPos(x, y);
    scene_.addItem(picture);
    return remember(picture, charts::Box{x, y, x + image.width(), y + image.height()});
}

const QFont& SceneCanvas::fontOfSize(int pointSize)
{
    auto found = fonts_.find(pointSize);
    if (found == fonts_.end())
        found = fonts_.emplace(pointSize, pointSize > 0 ? chartFont(pointSize) : canvasDefaultFont()).first;
    return found->second;
}

charts::TextSize SceneCanvas::textSize(std::string_view utf8Text, int pointSize)
{
    std::pair<int, std::string> key{pointSize, std::string(utf8Text)};
    auto found = measured_.find(key);
    if (found == measured_.end()) {
        // Laid out as the label item lays it out, so the box is the one addText gives.
        const LabelItem text(QString::fromUtf8(utf8Text), fontOfSize(pointSize), QColor());
        const QRectF extent = text.boundingRect();
        found = measured_.emplace(std::move(key), charts::TextSize{extent.width(), extent.height()}).first;
    }
    return found->second;
}

charts::PixelBox SceneCanvas::boundingBox(charts::ItemId item) const
{
    return charts::enclosingPixelBox(drawnBoxes_.at(static_cast<std::size_t>(item)));
}

void SceneCanvas::deleteAll()
{
    dotRun_ = nullptr;
    scene_.clear();
    items_.clear();
    drawnBoxes_.clear();
}

}  // namespace lumivex::app
