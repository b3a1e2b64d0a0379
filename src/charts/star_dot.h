#pragma once

#include "charts/chart_canvas.h"

namespace lumivex::charts {

// A black dot without outline, as stars and the legends' circles are drawn.
inline constexpr OvalStyle kBlackDot{Colour::Black, Colour::None, 0.0};

// A star's dot on either chart: the box's top-left corner sits 3 pixels up
// and left of the star, whatever the dot's size.
inline ItemId drawStarDot(ChartCanvas& canvas, double x, double y, double diameterPx)
{
    constexpr double kShiftPx = 3.0;
    return canvas.addOval(
        Box{x - kShiftPx, y - kShiftPx, x - kShiftPx + diameterPx, y - kShiftPx + diameterPx}, kBlackDot);
}

}  // namespace lumivex::charts
