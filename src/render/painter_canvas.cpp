/*
 * Turns chart items into painter calls. Most add methods work out the area their ink covers, ask
 * reachOf how it lies against the optional cut, and then draw the item directly, draw the part
 * inside through drawCut, or draw nothing. In each case the item's box goes into drawnBoxes_,
 * whose index is the item's id, so ids come out the same with or without a cut. Fonts, brushes and
 * dot pens are made once per key and reused.
 */
#include "render/painter_canvas.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTextLayout>
#include <algorithm>

#include "render/canvas_text_lines.h"
#include "render/chart_fonts.h"
#include "render/readable_pdf_text.h"

namespace lumivex::render {
namespace {

// On screen a zero-width pen is one device pixel wide. Through a page's
// transform a device pixel is a hairline, so paper gets one canvas pixel.
constexpr double kThinnestPrintedLinePx = 1.0;

// Long enough that no path code drops the stroke as empty, far too short to see.
constexpr double kDotStrokeHalfLengthPx = 0.005;

// The corners are taken as they come, so a box with x2 below x1 gives a negative width; grown()
// puts that right before the reach is tested.
QRectF rectOf(const charts::Box& box)
{
    return QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2));
}

// A box grown by half a pen on every side: what a stroke along it may cover.
QRectF grown(const QRectF& box, double penWidth)
{
    const double half = penWidth / 2.0;
    // Normalised first, because growing a rectangle of negative width would shrink it. The growth
    // also gives a level or upright line some area: QRectF neither contains nor intersects a
    // rectangle without any.
    return box.normalized().adjusted(-half, -half, half, half);
}

}  // namespace

// The painter is held by reference and must outlive the canvas. The hints stay set on it, and
// drawing items changes its pen and brush without restoring them.
PainterCanvas::PainterCanvas(QPainter& painter, Palette palette) : painter_(painter), palette_(palette)
{
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterCanvas::Reach PainterCanvas::reachOf(const QRectF& extent) const
{
    // Containment is tested first, since a contained extent intersects too. With a cut from 0 to
    // 100, a dot from 95 to 105 is Across and one from 101 to 111 is Outside.
    if (!cut_ || cut_->contains(extent))
        return Reach::Inside;
    return cut_->intersects(extent) ? Reach::Across : Reach::Outside;
}

// Needs cut_ to be set, so it is called for Reach::Across alone, which reachOf returns just when
// there is a cut.
void PainterCanvas::drawCut(const QPainterPath& shape, const QBrush& fill, const QPen& outline)
{
    QPainterPath frame;
    frame.addRect(*cut_);
    painter_.setPen(Qt::NoPen);
    if (fill.style() != Qt::NoBrush) {
        painter_.setBrush(fill);
        painter_.drawPath(shape.intersected(frame));
    }
    if (outline.style() != Qt::NoPen) {
        // The stroke becomes an area before it is cut. Stroking the cut shape instead would draw
        // an extra line along the cut's edge.
        QPainterPathStroker stroker(outline);
        painter_.setBrush(outline.brush());
        painter_.drawPath(stroker.createStroke(shape).intersected(frame));
    }
}

charts::ItemId PainterCanvas::remember(const charts::Box& drawnBox)
{
    drawnBoxes_.push_back(drawnBox);
    // Ids count from 0, so the id is the place of the box in the list.
    return static_cast<charts::ItemId>(drawnBoxes_.size() - 1);
}

QPen PainterCanvas::penFor(charts::Colour colour, double width) const
{
    if (colour == charts::Colour::None)
        return Qt::NoPen;
    QPen pen(colourOn(palette_, colour));
    // In print a width of 0 or 0.5 becomes 1 and a width of 2 stays 2; on screen the width is
    // passed on unchanged.
    pen.setWidthF(palette_ == Palette::Print ? std::max(width, kThinnestPrintedLinePx) : width);
    return pen;
}

charts::ItemId PainterCanvas::addOval(const charts::Box& box, const charts::OvalStyle& style)
{
    // A width of 0 means no outline here, so penFor never gets to widen it to a printed line. An
    // oval with neither outline nor fill draws nothing but still gets an id.
    const bool outlined = style.outlineWidth > 0.0 && style.outline != charts::Colour::None;
    if (!outlined && style.fill != charts::Colour::None) {
        fillDot(box, style.fill);
        return remember(box);
    }
    const QPen outline = outlined ? penFor(style.outline, style.outlineWidth) : QPen(Qt::NoPen);
    const QBrush fill =
        style.fill == charts::Colour::None ? QBrush(Qt::NoBrush) : QBrush(colourOn(palette_, style.fill));
    // The pen runs along the middle of the oval's edge, so half its width lies outside the box.
    switch (reachOf(grown(rectOf(box), outlined ? outline.widthF() : 0.0))) {
    case Reach::Outside: break;
    case Reach::Across: {
        QPainterPath oval;
        oval.addEllipse(rectOf(box));
        drawCut(oval, fill, outline);
        break;
    }
    case Reach::Inside:
        painter_.setPen(outline);
        painter_.setBrush(fill);
        painter_.drawEllipse(rectOf(box));
        break;
    }
    return remember(box);
}

charts::ItemId PainterCanvas::addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                                      double width)
{
    const QPen pen = penFor(colour, width);
    // Square ends reach half a pen past each end.
    switch (reachOf(grown(QRectF(QPointF(x1, y1), QPointF(x2, y2)), pen.widthF()))) {
    case Reach::Outside: break;
    case Reach::Across: {
        QPainterPath line(QPointF(x1, y1));
        line.lineTo(x2, y2);
        drawCut(line, Qt::NoBrush, pen);
        break;
    }
    case Reach::Inside:
        painter_.setPen(pen);
        painter_.drawLine(QLineF(x1, y1, x2, y2));
        break;
    }
    // The box spans the two end points, in order whichever way the line runs, and leaves out the
    // pen's width.
    return remember(charts::Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

charts::ItemId PainterCanvas::addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                                      int pointSize, charts::TextAnchor anchor)
{
    // Laid out by the same steps as in textSizePx, so the size measured there is the size drawn
    // here.
    QTextLayout layout(withCanvasLineBreaks(QString::fromUtf8(utf8Text)), fontOfSize(pointSize));
    const QSizeF size = layOutCanvasLines(layout);
    const qreal width = size.width();
    const qreal height = size.height();
    // For a text 40 by 10 at (100, 50), Center puts the top left corner at (80, 45), West at (100,
    // 45) and TopLeft at (100, 50).
    QPointF topLeft(x, y);
    switch (anchor) {
    case charts::TextAnchor::Center: topLeft = QPointF(x - width / 2.0, y - height / 2.0); break;
    case charts::TextAnchor::West: topLeft = QPointF(x, y - height / 2.0); break;
    case charts::TextAnchor::TopLeft: break;
    }
    // Half a text says nothing; it is left out rather than cut.
    if (reachOf(QRectF(topLeft, size)) == Reach::Inside) {
        QPen pen;
        pen.setBrush(colourOn(palette_, colour));
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        // A PDF keeps its texts readable as characters (the SVG writer keeps
        // them anyway, a picture has none to keep).
        drawLaidOutText(painter_, layout, topLeft);
    }
    return remember(charts::Box{topLeft.x(), topLeft.y(), topLeft.x() + width, topLeft.y() + height});
}

charts::ItemId PainterCanvas::addMarker(const charts::Box& box, charts::Colour fill, charts::PressHandler)
{
    fillDot(box, fill);
    return remember(box);
}

charts::ItemId PainterCanvas::addPolygon(std::span<const charts::CanvasPoint> points,
                                         const charts::ShadeStyle& style)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const charts::CanvasPoint& p : points)
        polygon << QPointF(p.x, p.y);
    QColor fill = colourOn(palette_, style.fill);
    // Kept within the range QColor takes: 300 becomes 255, and -5 becomes 0, fully transparent.
    fill.setAlpha(std::clamp(style.alpha, 0, 255));
    // A shade has no outline, so its bounds are its whole extent. Without points they are an empty
    // rectangle at the origin, and that is the box remembered.
    const QRectF bounds = polygon.boundingRect();
    switch (reachOf(bounds)) {
    case Reach::Outside: break;
    case Reach::Across: {
        QPainterPath shade;
        // The same rule as drawPolygon uses below, so a shade that crosses itself has the same
        // holes whether it is cut or not.
        shade.setFillRule(Qt::OddEvenFill);
        shade.addPolygon(polygon);
        shade.closeSubpath();
        drawCut(shade, fill, Qt::NoPen);
        break;
    }
    case Reach::Inside:
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(fill);
        painter_.drawPolygon(polygon, Qt::OddEvenFill);
        break;
    }
    return remember(charts::Box{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
}

// Adding to a std::map does not move its other elements, so the reference stays good while further
// colours are added.
const QBrush& PainterCanvas::brushOf(charts::Colour colour)
{
    auto found = brushes_.find(colour);
    if (found == brushes_.end())
        found = brushes_.emplace(colour, QBrush(colourOn(palette_, colour))).first;
    return found->second;
}

void PainterCanvas::fillDot(const charts::Box& box, charts::Colour fill)
{
    // A dot is a stroke of almost no length with round ends as wide as the
    // dot: the same disc, and in a PDF a tenth of the text of an ellipse.
    const double diameter = std::min(box.x2 - box.x1, box.y2 - box.y1);
    // Written as a negation so that a NaN diameter is turned away as well; as part of a key it
    // would upset the order of dotPens_. The callers still remember the box.
    if (!(diameter > 0.0))
        return;  // an empty box shows nothing on screen either (the faintest stars)
    auto found = dotPens_.find({fill, diameter});
    if (found == dotPens_.end()) {
        QPen pen(brushOf(fill), diameter, Qt::SolidLine, Qt::RoundCap);
        found = dotPens_.emplace(std::pair{fill, diameter}, pen).first;
    }
    painter_.setPen(found->second);
    const double cx = (box.x1 + box.x2) / 2;
    const double cy = (box.y1 + box.y2) / 2;
    // A box 10 by 6 gives a disc 6 across in the middle of the box.
    const QRectF disc(cx - diameter / 2, cy - diameter / 2, diameter, diameter);
    switch (reachOf(disc)) {
    case Reach::Outside: return;
    case Reach::Across: {
        QPainterPath dot;
        dot.addEllipse(disc);
        drawCut(dot, brushOf(fill), Qt::NoPen);
        return;
    }
    case Reach::Inside: break;
    }
    painter_.drawLine(QLineF(cx - kDotStrokeHalfLengthPx, cy, cx + kDotStrokeHalfLengthPx, cy));
}

// An id that was not given out since the last deleteAll makes at() throw, unless a newer item has
// taken the number.
charts::PixelBox PainterCanvas::boundingBox(charts::ItemId item) const
{
    return charts::enclosingPixelBox(drawnBoxes_.at(static_cast<std::size_t>(item)));
}

void PainterCanvas::deleteAll()
{
    // The next item gets id 0 again, so ids from before must not be used. The kept fonts, pens and
    // brushes stay good, as they do not depend on the items.
    drawnBoxes_.clear();
}

QSizeF PainterCanvas::textSizePx(std::string_view utf8Text, int pointSize)
{
    QTextLayout layout(withCanvasLineBreaks(QString::fromUtf8(utf8Text)), fontOfSize(pointSize));
    return layOutCanvasLines(layout);
}

charts::TextSize PainterCanvas::textSize(std::string_view utf8Text, int pointSize)
{
    const QSizeF size = textSizePx(utf8Text, pointSize);
    return charts::TextSize{size.width(), size.height()};
}

// Kept for the canvas's life, one font per point size, since measuring and drawing ask for the
// same few sizes again and again.
const QFont& PainterCanvas::fontOfSize(int pointSize)
{
    auto found = fonts_.find(pointSize);
    if (found == fonts_.end())
        found = fonts_.emplace(pointSize, canvasTextFont(pointSize)).first;
    return found->second;
}

}  // namespace lumivex::render
