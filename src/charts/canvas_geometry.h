#pragma once

// The size of every canvas the window shows, in pixels: one place for each,
// read by the window that makes the canvas and by the chart that draws on it.
namespace lumivex::charts {

struct CanvasSize {
    int widthPx = 0;
    int heightPx = 0;
};

// A point in canvas pixels.
struct CanvasPoint {
    double x = 0.0;
    double y = 0.0;
};

constexpr CanvasSize kOverviewCanvas{1020, 720};
constexpr CanvasSize kDetailCanvas{900, 720};
constexpr CanvasSize kOverviewLegendCanvas{170, 130};
constexpr CanvasSize kDetailLegendCanvas{170, 180};
constexpr CanvasSize kPictureCanvas{170, 170};

}  // namespace lumivex::charts
