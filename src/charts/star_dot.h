#pragma once

#include "charts/chart_canvas.h"

namespace lumivex::charts {

// A black dot without outline, as stars and the legends' circles are drawn.
inline constexpr OvalStyle kBlackDot{Colour::Black, Colour::None, 0.0};

// A star's dot on either chart: the box's top-left corner sits 3 pixels up
// and left of the star, whatever the dot's size.
inline Box starDotBox(double x, double y, double diameterPx)
{
    constexpr double kShiftPx = 3.0;
    return Box{x - kShiftPx, y - kShiftPx, x - kShiftPx + diameterPx, y - kShiftPx + diameterPx};
}

inline ItemId drawStarDot(ChartCanvas& canvas, double x, double y, double diameterPx)
{
    return canvas.addOval(starDotBox(x, y, diameterPx), kBlackDot);
}

// Labels keep off the dots of stars brighter than this: a name over a
// bright star hides what the chart is read by.
constexpr double kLabelsAvoidStarsBrighterThan = 2.5;

}  // namespace lumivex::charts
