#pragma once

#include <QFont>
#include <QPainter>
#include <map>
#include <optional>
#include <vector>

#include "charts/chart_canvas.h"
#include "render/print_palette.h"

namespace lumivex::render {

// A canvas that draws straight onto a painter, in canvas pixels: the painter's
// transform maps them to the device (a PDF page, an SVG, an image). Items
// have the geometry, fonts and anchors of the window's canvas. Markers are
// plain filled circles and their press handlers are never called.
// Texts are laid out at the screen's resolution and drawn through the
// transform, so a text covers the same canvas pixels on every device.
class PainterCanvas final : public charts::ChartCanvas {
public:
    PainterCanvas(QPainter& painter, Palette palette);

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
    charts::TextSize textSize(std::string_view utf8Text, int pointSize) override;
    // Forgets the items drawn so far; what is on the device stays there.
    void deleteAll() override;

    // The size a text would take, canvas pixels, without drawing it.
    QSizeF textSizePx(std::string_view utf8Text, int pointSize);

    int itemCount() const { return static_cast<int>(drawnBoxes_.size()); }

    // Cuts every later item at `frame` (canvas pixels) itself, for a device
    // whose painter does not clip (an SVG keeps no clip): what lies outside
    // is left out, a dot, line or shade across the edge is cut there, and a
    // text across the edge is left out whole.
    void cutAt(const QRectF& frame) { cut_ = frame; }

private:
    enum class Reach { Inside, Across, Outside };
    // Where an item whose ink covers `extent` lies against the cut.
    Reach reachOf(const QRectF& extent) const;
    // The part of the shape inside the cut, filled and outlined.
    void drawCut(const QPainterPath& shape, const QBrush& fill, const QPen& outline);

    charts::ItemId remember(const charts::Box& drawnBox);
    const QFont& fontOfSize(int pointSize);
    QPen penFor(charts::Colour colour, double width) const;
    // Pens and brushes are kept and reused: a painter that is handed the one
    // it has writes no state change, and a PDF page has thousands of dots.
    const QBrush& brushOf(charts::Colour colour);
    void fillDot(const charts::Box& box, charts::Colour fill);

    QPainter& painter_;
    Palette palette_;
    std::vector<charts::Box> drawnBoxes_;
    std::map<int, QFont> fonts_;
    std::map<charts::Colour, QBrush> brushes_;
    std::map<std::pair<charts::Colour, double>, QPen> dotPens_;
    std::optional<QRectF> cut_;
};

}  // namespace lumivex::render
