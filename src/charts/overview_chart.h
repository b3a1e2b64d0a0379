#pragma once

#include "charts/chart_canvas.h"
#include "charts/chart_inputs.h"
#include "charts/chart_label.h"
#include "charts/hit_boxes.h"
#include "charts/tonight_overlay.h"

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
// With tonight's sky, the sky below the horizon is shaded over the stars and
// the horizon, compass points and bodies are drawn on top; without it, not
// one item more. Each marker's box goes into its hit-box table at the row's
// index; a table too short for its sky table grows to fit.
// With a label set, the names are gathered into it instead of written, to be
// placed by placeAndDrawLabels in kOverviewLabelArea.
void drawOverviewChart(ChartCanvas& canvas, int dpos, const ChartInputs& inputs, OverviewHitBoxes hitBoxes,
                       const OverviewHandlers& handlers, const TonightOverlay* tonight = nullptr,
                       LabelSet* labels = nullptr);

// Where the overview's labels may go: the disc, and the hour labels' reach
// to its right, as a page shows it.
constexpr Box kOverviewLabelArea{0.0, 0.0, 2 * overview::canvasHm + 10.0, 2 * overview::canvasHm};

// The first two layers on their own, in drawing order. With a label set,
// the grid's texts and the brightest stars' dots go into it as obstacles.
void drawOverviewGrid(ChartCanvas& canvas, int dpos, LabelSet* labels = nullptr);
void drawOverviewStars(ChartCanvas& canvas, std::span<const data::CatalogueStar> stars,
                       LabelSet* labels = nullptr);

}  // namespace lumivex::charts
