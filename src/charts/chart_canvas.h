#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "charts/canvas_geometry.h"
#include "charts/colours.h"
#include "charts/pixel_box.h"
#include "charts/text_size_estimate.h"

// What the charts draw on. The window hands them a canvas backed by a
// QGraphicsScene; tests and benchmarks hand them a recording one.
// Coordinates are canvas pixels, x to the right and y downward, unrounded.
namespace lumivex::charts {

enum class TextAnchor { Center, West, TopLeft };

// The press point in canvas pixels.
struct CanvasPress {
    double x = 0.0;
    double y = 0.0;
    bool withShift = false;  // Shift held: asks again rather than reusing what is kept
};

using PressHandler = std::function<void(const CanvasPress&)>;
using ItemId = int;

struct OvalStyle {
    Colour fill = Colour::None;
    Colour outline = Colour::Black;  // Colour::None: no outline at all
    double outlineWidth = 1.0;
};

// A see-through fill: alpha 0 invisible .. 255 opaque.
struct ShadeStyle {
    Colour fill = Colour::Black;
    int alpha = 255;
};

class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    virtual ItemId addOval(const Box& box, const OvalStyle& style) = 0;
    virtual ItemId addLine(double x1, double y1, double x2, double y2, Colour colour, double width) = 0;
    // pointSize 0 means the canvas's default font.
    virtual ItemId addText(double x, double y, std::string_view utf8Text, Colour colour, int pointSize,
                           TextAnchor anchor) = 0;
    // A filled circle without outline that turns red under the pointer and
    // calls onPress for any mouse-button press on it.
    virtual ItemId addMarker(const Box& box, Colour fill, PressHandler onPress) = 0;
    // A filled polygon without outline, closed from the last point to the
    // first, filled by the even-odd rule so that a ring inside a ring leaves
    // a hole. It takes no presses.
    virtual ItemId addPolygon(std::span<const CanvasPoint> points, const ShadeStyle& style) = 0;
    // Whole pixels enclosing the item as drawn.
    virtual PixelBox boundingBox(ItemId item) const = 0;
    // The size addText would give the text, without drawing it: the label
    // placer needs it before it knows where the text goes. Canvases that lay
    // texts out measure them; any other has an estimate.
    virtual TextSize textSize(std::string_view utf8Text, int pointSize)
    {
        return estimatedTextSize(utf8Text, pointSize);
    }
    virtual void deleteAll() = 0;
};

}  // namespace lumivex::charts
