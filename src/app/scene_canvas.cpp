/*
 * Draws charts into a QGraphicsScene and answers presses on their markers. Each add call makes or
 * extends a scene item and then passes through remember(), whose index is the id callers use
 * afterwards; successive ovals, lines and texts share one run item until an item of its own ends
 * the run. A press is mapped back to canvas coordinates, tested against the markers' boxes and
 * sent to a handler, a menu of choices or the base view. At night the same drawing is rendered
 * aside and recoloured. deleteAll() empties the scene and its lists together, so earlier ids no
 * longer hold.
 */
#include "app/scene_canvas.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "app/drawing_run_item.h"
#include "app/marker_item.h"
#include "app/night_look.h"
#include "app/ui_fonts.h"
#include "charts/press_reach.h"

namespace lumivex::app {

namespace {

QColor toQColor(charts::Colour colour)
{
    return QColor::fromRgb(charts::rgbOf(colour));
}

QPen penFor(charts::Colour colour, double width)
{
    if (colour == charts::Colour::None)
        return Qt::NoPen;
    QPen pen(toQColor(colour));
    pen.setWidthF(width);  // 0 is a one-pixel line, as for the canvas's thinnest line
    return pen;
}

}  // namespace

SceneCanvas::SceneCanvas(int widthPx, int heightPx, QWidget* parent)
    : QGraphicsView(parent), widthPx_(widthPx), heightPx_(heightPx)
{
    scene_.setSceneRect(0, 0, widthPx, heightPx);
    // Items are added in bulk and rarely looked up; an index would cost more than it saves.
    scene_.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene_.setBackgroundBrush(Qt::white);
    setScene(&scene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the canvas origin in the viewport's top left corner; with no anchor set below, a
    // change of scale does not shift the view to hold some other point in place.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing, true);
    // Every item sets the pen and brush it draws with, so the view need not
    // save and restore the painter around each of thousands of items.
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setFixedSize(widthPx, heightPx);
}

DrawingRunItem& SceneCanvas::drawingRun()
{
    // The scene owns the run item. run_ only points to the one still open, and is null when the
    // next shape must start a new run above what was added since.
    if (!run_) {
        run_ = new DrawingRunItem(scene_.sceneRect());
        scene_.addItem(run_);
    }
    return *run_;
}

charts::ItemId SceneCanvas::remember(QGraphicsItem* item, const charts::Box& drawnBox)
{
    // Items of equal Z stack in the order they were added: later ones on top.
    // An item of its own ends the run, which must stay below it.
    if (item != run_)
        run_ = nullptr;
    // Both lists grow together, so one id indexes both. Shapes in a run repeat its pointer: a
    // line, a label and a marker on an empty canvas get ids 0, 1 and 2, and items_ holds run, run,
    // marker.
    items_.push_back(item);
    drawnBoxes_.push_back(drawnBox);
    return static_cast<charts::ItemId>(items_.size() - 1);
}

charts::ItemId SceneCanvas::addOval(const charts::Box& box, const charts::OvalStyle& style)
{
    const QRectF rect(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2));
    // Width 0 means no outline here, although penFor would make a one-pixel line of it, so the
    // width is tested again before penFor is called below.
    const bool outlined = style.outlineWidth > 0.0 && style.outline != charts::Colour::None;
    DrawingRunItem& run = drawingRun();
    if (!outlined && style.fill != charts::Colour::None)
        run.addDot(rect, toQColor(style.fill));
    else
        run.addOval(rect,
                    style.outlineWidth > 0.0 ? penFor(style.outline, style.outlineWidth) : QPen(Qt::NoPen),
                    style.fill == charts::Colour::None ? QBrush(Qt::NoBrush) : QBrush(toQColor(style.fill)));
    return remember(&run, box);
}

charts::ItemId SceneCanvas::addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                                    double width)
{
    DrawingRunItem& run = drawingRun();
    run.addLine(QLineF(x1, y1, x2, y2), penFor(colour, width));
    // The ends may come in either order, but a box needs its smaller corner first: a line from
    // (10, 5) to (2, 8) gives 2, 5, 10, 8.
    return remember(&run,
                    charts::Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

charts::ItemId SceneCanvas::addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                                    int pointSize, charts::TextAnchor anchor)
{
    auto text = std::make_unique<const CanvasTextLayout>(QString::fromUtf8(utf8Text), fontOfSize(pointSize),
                                                         toQColor(colour));
    const QRectF extent = text->box();
    QPointF topLeft;
    // The anchor says which point of the text lies at (x, y). For a text 40 by 12 at (100, 50),
    // Center starts it at (80, 44), West at (100, 44) and TopLeft at (100, 50).
    switch (anchor) {
    case charts::TextAnchor::Center:
        topLeft = QPointF(x - extent.width() / 2.0, y - extent.height() / 2.0);
        break;
    case charts::TextAnchor::West: topLeft = QPointF(x, y - extent.height() / 2.0); break;
    case charts::TextAnchor::TopLeft: topLeft = QPointF(x, y); break;
    }
    DrawingRunItem& run = drawingRun();
    run.addText(std::move(text), topLeft);
    const QRectF placed = extent.translated(topLeft);
    return remember(&run, charts::Box{placed.left(), placed.top(), placed.right(), placed.bottom()});
}

charts::ItemId SceneCanvas::addMarker(const charts::Box& box, charts::Colour fill,
                                      charts::PressHandler onPress)
{
    auto* marker = new MarkerItem(QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)), toQColor(fill));
    scene_.addItem(marker);
    const charts::ItemId id = remember(marker, box);
    // Taken before the push_back below, so the size is the index the new marker will have. Item
    // ids and marker indices differ as soon as anything other than a marker has been added.
    markerOfItem_[id] = markers_.size();
    const charts::PixelBox pixels = charts::enclosingPixelBox(box);
    // A box not met before starts at 0, and the post-increment gives each marker the number of
    // earlier ones with the same pixel box: 0, then 1, then 2.
    int& sameBox = markersWithBox_[std::make_tuple(pixels.x1, pixels.y1, pixels.x2, pixels.y2)];
    markers_.push_back(Marker{pixels, sameBox++, std::move(onPress), QString()});
    return id;
}

void SceneCanvas::nameMarker(charts::ItemId marker, std::string_view utf8Name)
{
    // An id that belongs to no marker is passed over without effect.
    const auto found = markerOfItem_.find(marker);
    if (found != markerOfItem_.end())
        markers_[found->second].name =
            QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size()));
}

void SceneCanvas::setChartScale(double scale)
{
    scale_ = scale;
    // The transform replaces the former one and the size is computed from the unscaled width and
    // height, so repeated calls do not compound: a width of 801 at 1.5 gives 1202, and a later
    // call with 1.0 gives 801 again.
    setTransform(QTransform::fromScale(scale, scale));
    setFixedSize(static_cast<int>(std::lround(widthPx_ * scale)),
                 static_cast<int>(std::lround(heightPx_ * scale)));
}

void SceneCanvas::mousePressEvent(QMouseEvent* event)
{
    // Unrounded: at a scale a screen pixel is not a canvas pixel.
    const QPointF at = viewportTransform().inverted().map(event->position());
    // Filled in the order of markers_, so the indices that markersReached returns can be used on
    // markers_ directly.
    std::vector<charts::PixelBox> dots;
    dots.reserve(markers_.size());
    for (const Marker& marker : markers_)
        dots.push_back(marker.box);
    const std::vector<std::size_t> reached =
        charts::markersReached(dots, charts::CanvasPoint{at.x(), at.y()});
    // Set on each press before a handler can run, and also true when the press only opens the menu
    // of choices.
    lastPressWentToMarker_ = !reached.empty();
    if (reached.empty()) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    event->accept();
    const bool withShift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (reached.size() == 1) {
        // A copy: the handler may redraw the canvas and so empty the list.
        const Marker marker = markers_[reached.front()];
        answer(marker, withShift, at);
        return;
    }
    offerChoice(reached, withShift, at, event->globalPosition().toPoint());
}

void SceneCanvas::answer(const Marker& marker, bool withShift, const QPointF& at)
{
    // The press is reported in canvas coordinates, unaffected by the chart scale. A marker without
    // a handler still uses up the press.
    if (marker.onPress)
        marker.onPress(charts::CanvasPress{at.x(), at.y(), withShift, marker.box, marker.sameBoxBefore});
}

void SceneCanvas::offerChoice(const std::vector<std::size_t>& reached, bool withShift, const QPointF& at,
                              const QPoint& globalPos)
{
    closeMarkerChoice();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("markerChoice"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const std::size_t index : reached) {
        const Marker& marker = markers_[index];
        QAction* action =
            menu->addAction(marker.name.isEmpty() ? QStringLiteral("（名前なし）") : marker.name);
        // popup() returns before the user chooses, so the action holds its own copy of the marker
        // and of the press; a reference into markers_ could be stale by then.
        connect(action, &QAction::triggered, this,
                [this, marker, withShift, at] { answer(marker, withShift, at); });
    }
    markerChoice_ = menu;
    menu->popup(globalPos);
}

void SceneCanvas::closeMarkerChoice()
{
    // What it offered is gone once the canvas is drawn again.
    if (markerChoice_)
        markerChoice_->close();
}

charts::ItemId SceneCanvas::addPolygon(std::span<const charts::CanvasPoint> points,
                                       const charts::ShadeStyle& style)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const charts::CanvasPoint& p : points)
        polygon << QPointF(p.x, p.y);
    auto* shade = new QGraphicsPolygonItem(polygon);
    // An area the outline encloses twice stays unshaded, so a ring can be drawn as one polygon.
    shade->setFillRule(Qt::OddEvenFill);
    shade->setPen(Qt::NoPen);
    QColor fill = toQColor(style.fill);
    // QColor takes an alpha from 0 to 255 only; 300 becomes 255 and -5 becomes 0.
    fill.setAlpha(std::clamp(style.alpha, 0, 255));
    shade->setBrush(fill);
    // A shade has no handler: a press on it goes to the marker below.
    shade->setAcceptedMouseButtons(Qt::NoButton);
    scene_.addItem(shade);
    const QRectF bounds = polygon.boundingRect();
    return remember(shade, charts::Box{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
}

namespace {

double meanLumaOf(const QImage& image)
{
    // In this format each pixel is one 32-bit QRgb, which the cast below relies on; the mask then
    // drops the unused top byte. An image without pixels counts as white, 255, which also avoids
    // dividing by zero.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull() || rgb.width() == 0 || rgb.height() == 0)
        return 255.0;
    double sum = 0.0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            sum += charts::lumaOf(line[x] & 0xFFFFFFu);
    }
    return sum / (static_cast<double>(rgb.width()) * rgb.height());
}

}  // namespace

charts::ItemId SceneCanvas::addImage(double x, double y, const QImage& image)
{
    // The tone holds for the whole canvas, not just this picture: the image added last decides it
    // until deleteAll() resets it.
    nightTone_ = charts::toneOfPictureWithMeanLuma(meanLumaOf(image));
    auto* picture = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    picture->setPos(x, y);
    scene_.addItem(picture);
    return remember(picture, charts::Box{x, y, x + image.width(), y + image.height()});
}

const QFont& SceneCanvas::fontOfSize(int pointSize)
{
    // Fonts are made once for each size and kept; a size of 0 or less stands for the canvas's
    // default font.
    auto found = fonts_.find(pointSize);
    if (found == fonts_.end())
        found = fonts_.emplace(pointSize, pointSize > 0 ? chartFont(pointSize) : canvasDefaultFont()).first;
    return found->second;
}

charts::TextSize SceneCanvas::textSize(std::string_view utf8Text, int pointSize)
{
    // The size is part of the key, since the same text measures differently in another font size.
    // No colour is needed, as only the box is read.
    std::pair<int, std::string> key{pointSize, std::string(utf8Text)};
    auto found = measured_.find(key);
    if (found == measured_.end()) {
        // Laid out as the label item lays it out, so the box is the one addText gives.
        const CanvasTextLayout text(QString::fromUtf8(utf8Text), fontOfSize(pointSize), QColor());
        const QRectF extent = text.box();
        found = measured_.emplace(std::move(key), charts::TextSize{extent.width(), extent.height()}).first;
    }
    return found->second;
}

charts::PixelBox SceneCanvas::boundingBox(charts::ItemId item) const
{
    // A run item serves many shapes, so the answer comes from the box stored under this id and not
    // from the scene item.
    return charts::enclosingPixelBox(drawnBoxes_.at(static_cast<std::size_t>(item)));
}

void SceneCanvas::paintEvent(QPaintEvent* event)
{
    if (const NightLook look = nightLookOf(*this); look.on)
        paintAtNight(event, look.step);
    else
        QGraphicsView::paintEvent(event);
}

void SceneCanvas::paintAtNight(QPaintEvent* event, int step)
{
    // The day's drawing, made aside, then every pixel turned to red by its
    // lightness: antialiased edges, shades and pictures follow without any
    // item knowing about the night.
    const QRect exposed = event->rect();
    const qreal ratio = viewport()->devicePixelRatioF();
    // The image is in device pixels while painting stays in logical ones: an exposed area of 100
    // by 50 at ratio 2 makes an image of 200 by 100, still painted as 100 by 50.
    QImage day(exposed.size() * ratio, QImage::Format_RGB32);
    day.setDevicePixelRatio(ratio);
    {
        // The inner scope ends this painter before the pixels are rewritten below.
        QPainter painter(&day);
        painter.setRenderHints(renderHints());
        render(&painter, QRectF(QPointF(0, 0), QSizeF(exposed.size())), exposed, Qt::IgnoreAspectRatio);
    }
    // One table for the whole pass: each pixel's luma, 0 to 255, picks its red value, and green
    // and blue stay 0.
    const std::array<std::uint8_t, 256> redOf = charts::nightRedByLuma(nightTone_, step);
    for (int y = 0; y < day.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(day.scanLine(y));
        for (int x = 0; x < day.width(); ++x)
            line[x] = qRgb(redOf[static_cast<std::size_t>(charts::lumaOf(line[x] & 0xFFFFFFu))], 0, 0);
    }
    QPainter painter(viewport());
    painter.drawImage(exposed.topLeft(), day);
}

void SceneCanvas::deleteAll()
{
    nightTone_ = charts::NightTone::InkOnPaper;
    closeMarkerChoice();
    markers_.clear();
    markerOfItem_.clear();
    markersWithBox_.clear();
    // scene_.clear() deletes the items, so run_ must not outlive it, or the next shape would be
    // added to a deleted run. Ids start from 0 again, while the fonts and measured text sizes are
    // kept because they do not depend on the drawing.
    run_ = nullptr;
    scene_.clear();
    items_.clear();
    drawnBoxes_.clear();
}

}  // namespace lumivex::app
