/*
 * Stores each drawing call as an item in one vector, so tests can look at what a chart drew and
 * press its markers. An item's id is its index in that vector: the first is 0, and ids start over
 * after deleteAll(). Lookups hand out pointers into the same vector, so drawing more or clearing
 * it can leave them dangling.
 */
#include "support/recording_canvas.h"

#include <algorithm>

namespace lumivex::testing {

charts::ItemId RecordingCanvas::addOval(const charts::Box& box, const charts::OvalStyle& style)
{
    Item item;
    item.kind = Kind::Oval;
    item.box = box;
    item.oval = style;
    items_.push_back(std::move(item));
    return static_cast<charts::ItemId>(items_.size() - 1);
}

// The ends are kept as given, so x1 may be greater than x2 and the box need not be in order.
charts::ItemId RecordingCanvas::addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                                        double width)
{
    Item item;
    item.kind = Kind::Line;
    item.box = charts::Box{x1, y1, x2, y2};
    item.colour = colour;
    item.width = width;
    items_.push_back(std::move(item));
    return static_cast<charts::ItemId>(items_.size() - 1);
}

charts::ItemId RecordingCanvas::addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                                        int pointSize, charts::TextAnchor anchor)
{
    Item item;
    item.kind = Kind::Text;
    // A text's extent is not measured; both corners are the anchor point.
    item.box = charts::Box{x, y, x, y};
    item.colour = colour;
    item.text = std::string(utf8Text);
    item.pointSize = pointSize;
    item.anchor = anchor;
    items_.push_back(std::move(item));
    return static_cast<charts::ItemId>(items_.size() - 1);
}

charts::ItemId RecordingCanvas::addMarker(const charts::Box& box, charts::Colour fill,
                                          charts::PressHandler onPress)
{
    Item item;
    item.kind = Kind::Marker;
    item.box = box;
    item.colour = fill;
    item.onPress = std::move(onPress);
    items_.push_back(std::move(item));
    return static_cast<charts::ItemId>(items_.size() - 1);
}

// Copies the corners, since the span only borrows the caller's points.
charts::ItemId RecordingCanvas::addPolygon(std::span<const charts::CanvasPoint> points,
                                           const charts::ShadeStyle& style)
{
    Item item;
    item.kind = Kind::Polygon;
    item.points.assign(points.begin(), points.end());
    item.shade = style;
    item.colour = style.fill;
    if (!points.empty()) {
        // Starting from the first corner keeps the origin out of the box: (5, 7) and (9, 3) give
        // (5, 3)-(9, 7). Without any points the box keeps its default.
        item.box = charts::Box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (const charts::CanvasPoint& p : points) {
            item.box.x1 = std::min(item.box.x1, p.x);
            item.box.y1 = std::min(item.box.y1, p.y);
            item.box.x2 = std::max(item.box.x2, p.x);
            item.box.y2 = std::max(item.box.y2, p.y);
        }
    }
    items_.push_back(std::move(item));
    return static_cast<charts::ItemId>(items_.size() - 1);
}

// at() throws std::out_of_range for an id beyond the recorded items, such as one kept from before
// deleteAll(). For a text the result encloses the anchor point alone.
charts::PixelBox RecordingCanvas::boundingBox(charts::ItemId item) const
{
    return charts::enclosingPixelBox(items_.at(static_cast<std::size_t>(item)).box);
}

void RecordingCanvas::deleteAll()
{
    items_.clear();
}

std::vector<const RecordingCanvas::Item*> RecordingCanvas::itemsOfKind(Kind kind) const
{
    std::vector<const Item*> found;
    for (const Item& item : items_)
        if (item.kind == kind)
            found.push_back(&item);
    return found;
}

// Needs the whole text to be equal and returns the earliest match when several items share it.
const RecordingCanvas::Item* RecordingCanvas::findText(std::string_view text) const
{
    for (const Item& item : items_)
        if (item.kind == Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

bool RecordingCanvas::press(double x, double y)
{
    // Only markers take presses; text and line extents are not modelled, so
    // this sees the topmost marker whose circle's box holds the point.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->kind != Kind::Marker)
            continue;
        // The edges count as inside, so a press exactly on x1 or x2 hits.
        if (x >= it->box.x1 && x <= it->box.x2 && y >= it->box.y1 && y <= it->box.y2) {
            it->onPress(charts::CanvasPress{x, y});
            // Returns right after the handler, so the iterator is not used again if the handler
            // has redrawn the canvas.
            return true;
        }
    }
    return false;
}

}  // namespace lumivex::testing
