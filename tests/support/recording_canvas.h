#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/chart_canvas.h"

namespace lumivex::testing {

// A canvas that only remembers what was drawn, in drawing order.
class RecordingCanvas final : public charts::ChartCanvas {
public:
    enum class Kind { Oval, Line, Text, Marker, Polygon };

    struct Item {
        Kind kind = Kind::Oval;
        charts::Box box;  // oval/marker box, or line (x1, y1)-(x2, y2), or text anchor point in x1, y1
        charts::OvalStyle oval;
        charts::Colour colour = charts::Colour::None;  // line/text colour, marker fill
        double width = 0.0;
        std::string text;
        int pointSize = 0;
        charts::TextAnchor anchor = charts::TextAnchor::Center;
        charts::PressHandler onPress;
        std::vector<charts::CanvasPoint> points;  // polygon corners
        charts::ShadeStyle shade;
    };

    charts::ItemId addOval(const charts::Box& box, const charts::OvalStyle& style) override;
    charts::ItemId addLine(double x1, double y1, double x2, double y2, charts::Colour colour,
                           double width) override;
    charts::ItemId addText(double x, double y, std::string_view utf8Text, charts::Colour colour,
                           int pointSize, charts::TextAnchor anchor) override;
    charts::ItemId addMarker(const charts::Box& box, charts::Colour fill,
                             charts::PressHandler onPress) override;
    charts::ItemId addPolygon(std::span<const charts::CanvasPoint> points,
                              const charts::ShadeStyle& style) override;
    charts::PixelBox boundingBox(charts::ItemId item) const override;
    void deleteAll() override;

    const std::vector<Item>& items() const { return items_; }
    std::vector<const Item*> itemsOfKind(Kind kind) const;
    const Item* findText(std::string_view text) const;

    // Presses the topmost marker under the point, as the real canvas would
    // deliver it; false when a non-marker item or nothing is on top.
    bool press(double x, double y);

private:
    std::vector<Item> items_;
};

}  // namespace lumivex::testing
