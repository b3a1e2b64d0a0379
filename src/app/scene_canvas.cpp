#include "app/scene_canvas.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>

#include "app/marker_item.h"
#include "app/press_absorbing.h"
#include "app/ui_fonts.h"

namespace lumivex {
namespace {

QColor toQColor(Colour colour) { return QColor::fromRgb(rgbOf(colour)); }

// A filled circle without outline, such as a star: the chart draws thousands,
// so it keeps only its box and colour instead of a full shape item's pen and brush.
class DotItem final : public QGraphicsItem {
public:
    DotItem(const QRectF& box, const QColor& fill) : box_(box), fill_(fill) {}

    QRectF boundingRect() const override { return box_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill_);
        painter->drawEllipse(box_);
    }

private:
    QRectF box_;
    QColor fill_;
};

// A text laid out once. The plain text item lays its text out again on
// every paint, and a chart paints hundreds of texts; this one keeps the
// layout and draws it the same way. Presses on it go no further, so a name
// drawn over part of a marker shields that part.
class LabelItem final : public QGraphicsItem {
public:
    LabelItem(const QString& text, const QFont& font, const QColor& colour)
        : layout_(QString(text).replace(u'\n', QChar::LineSeparator), font), colour_(colour)
    {
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        while (layout_.createLine().isValid()) {
        }
        layout_.endLayout();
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

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { event->accept(); }

private:
    QTextLayout layout_;
    QColor colour_;
    QRectF box_;
};

QPen penFor(Colour colour, double width)
{
    if (colour == Colour::None)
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

ItemId SceneCanvas::remember(QGraphicsItem* item, const lumivex::Box& drawnBox)
{
    // Items of equal Z stack in the order they were added: later ones on top.
    items_.push_back(item);
    drawnBoxes_.push_back(drawnBox);
    return static_cast<ItemId>(items_.size() - 1);
}

ItemId SceneCanvas::addOval(const lumivex::Box& box, const OvalStyle& style)
{
    const QRectF rect(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2));
    const bool outlined = style.outlineWidth > 0.0 && style.outline != Colour::None;
    if (!outlined && style.fill != Colour::None) {
        auto* dot = new DotItem(rect, toQColor(style.fill));
        scene_.addItem(dot);
        return remember(dot, box);
    }
    auto* oval = new QGraphicsEllipseItem(rect);
    oval->setPen(style.outlineWidth > 0.0 ? penFor(style.outline, style.outlineWidth) : QPen(Qt::NoPen));
    oval->setBrush(style.fill == Colour::None ? QBrush(Qt::NoBrush) : QBrush(toQColor(style.fill)));
    scene_.addItem(oval);
    return remember(oval, box);
}

ItemId SceneCanvas::addLine(double x1, double y1, double x2, double y2, Colour colour, double width)
{
    auto* line = new PressAbsorbing<QGraphicsLineItem>(x1, y1, x2, y2);
    line->setPen(penFor(colour, width));
    scene_.addItem(line);
    return remember(line, lumivex::Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

ItemId SceneCanvas::addText(double x, double y, std::string_view utf8Text, Colour colour, int pointSize,
                            TextAnchor anchor)
{
    auto* text = new LabelItem(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())),
                               fontOfSize(pointSize), toQColor(colour));
    const QRectF extent = text->boundingRect();
    switch (anchor) {
    case TextAnchor::Center: text->setPos(x - extent.width() / 2.0, y - extent.height() / 2.0); break;
    case TextAnchor::West: text->setPos(x, y - extent.height() / 2.0); break;
    case TextAnchor::TopLeft: text->setPos(x, y); break;
    }
    scene_.addItem(text);
    const QRectF placed = text->sceneBoundingRect();
    return remember(text, lumivex::Box{placed.left(), placed.top(), placed.right(), placed.bottom()});
}

ItemId SceneCanvas::addMarker(const lumivex::Box& box, Colour fill, PressHandler onPress)
{
    auto* marker = new MarkerItem(QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)), toQColor(fill),
                                  std::move(onPress));
    scene_.addItem(marker);
    return remember(marker, box);
}

ItemId SceneCanvas::addImage(double x, double y, const QImage& image)
{
    auto* picture = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    picture->setPos(x, y);
    scene_.addItem(picture);
    return remember(picture, lumivex::Box{x, y, x + image.width(), y + image.height()});
}

const QFont& SceneCanvas::fontOfSize(int pointSize)
{
    auto found = fonts_.find(pointSize);
    if (found == fonts_.end())
        found = fonts_.emplace(pointSize, pointSize > 0 ? chartFont(pointSize) : canvasDefaultFont()).first;
    return found->second;
}

PixelBox SceneCanvas::boundingBox(ItemId item) const
{
    return enclosingPixelBox(drawnBoxes_.at(static_cast<std::size_t>(item)));
}

void SceneCanvas::deleteAll()
{
    scene_.clear();
    items_.clear();
    drawnBoxes_.clear();
}

}  // namespace lumivex
