#pragma once

#include <cstddef>
#include <vector>

#include "charts/chart_canvas.h"
#include "charts/chart_inputs.h"
#include "charts/chart_label.h"
#include "charts/detail_window.h"
#include "charts/hit_boxes.h"

namespace lumivex::charts {

// The detail chart in its true shape (window.projection TrueShape), in the
// plain chart's layers, bottom first: constellation labels, RA/Dec grid as
// the curves they are (labelled where they meet the edges), stars,
// constellation lines, star names, deep-sky objects. Every position goes
// through the stereographic projection; a star is drawn exactly when it
// lands strictly inside the canvas, its dot centred on it. Deep-sky markers
// are drawn where they land on the canvas and answer presses there; the
// other rows' hit boxes are emptied. Throws std::invalid_argument when a
// deep-sky position is not a number.
void drawTrueShapeChart(ChartCanvas& canvas, const DetailWindow& window, const ChartInputs& inputs,
                        HitBoxTable& ngcNo, const PressHandler& onDeepSkyPress, double faintestMagnitude,
                        LabelSet* labels = nullptr);

// The declination band a true-shape window can show: every position on the
// canvas lies strictly between. Reaches the pole when the canvas does.
struct DecBand {
    double lowDeg = -90.0;
    double highDeg = 90.0;
};
DecBand trueShapeDecBand(const DetailWindow& window);

}  // namespace lumivex::charts
