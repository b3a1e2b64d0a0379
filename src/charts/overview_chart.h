#pragma once

#include "charts/chart_canvas.h"
#include "charts/chart_inputs.h"
#include "charts/hit_boxes.h"

namespace lumivex::charts {

constexpr int disp_npole = 0;  // the northern chart, the only hemisphere code

struct OverviewHitBoxes {
    HitBoxTable& constellationNameNo;
    HitBoxTable& MessierNo;
};

struct OverviewHandlers {
    PressHandler onConstellationPress;
    PressHandler onMessierPress;
};

// The whole overview chart on an emptied canvas: disc, rings, hour labels,
// cross lines, stars, then names, figures and featured Messier objects.
void drawOverviewChart(ChartCanvas& canvas, int dpos, const ChartInputs& inputs, OverviewHitBoxes hitBoxes,
                       const OverviewHandlers& handlers);

// The first two layers on their own, in drawing order.
void drawOverviewGrid(ChartCanvas& canvas, int dpos);
void drawOverviewStars(ChartCanvas& canvas, std::span<const data::CatalogueStar> stars);

}  // namespace lumivex::charts
