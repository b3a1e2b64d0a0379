#pragma once

#include <optional>

#include "charts/chart_canvas.h"
#include "charts/chart_inputs.h"
#include "charts/chart_label.h"
#include "charts/detail_navigation.h"
#include "charts/detail_window.h"
#include "charts/hit_boxes.h"

namespace lumivex::charts {

// The magnitude legend beside the detail chart: eleven dots from -1 to 9.
void drawDetailLegend(ChartCanvas& canvas13mag);

// The detail chart of one window, bottom layer first: constellation labels,
// RA/Dec grid, stars, constellation lines, star names, deep-sky objects.
// Every deep-sky row north of -60 gets a marker that calls onDeepSkyPress,
// and its bounding box goes into ngcNo at the row's index (grown to fit the
// table if needed); other slots keep what they held.
// Stars fainter than 9.5 are drawn, as the faintest size class, only when
// faintestMagnitude has grown past 9.5 and they are no fainter than it.
// Throws std::invalid_argument when a deep-sky position is not a number; the
// layers drawn before it stay on the canvas.
// With a label set, the names are gathered into it instead of written, to be
// placed by placeAndDrawLabels in detailLabelArea(window).
// The catalogue's brightest star within a few arcminutes of a named star's
// position, used to rank star names; absent when the catalogue has none.
std::optional<double> catalogueMagnitudeAt(const ChartInputs& inputs, double raDeg, double decDeg);

void drawDetailChart(ChartCanvas& canvasSeiza, const DetailWindow& window, const ChartInputs& inputs,
                     HitBoxTable& ngcNo, const PressHandler& onDeepSkyPress,
                     double faintestMagnitude = kDetailFaintestMagnitudeAtNormalScale,
                     LabelSet* labels = nullptr);

// Where a detail chart's labels may go: the whole canvas.
inline Box detailLabelArea(const DetailWindow& window)
{
    return Box{0.0, 0.0, static_cast<double>(window.seizaW), static_cast<double>(window.seizaH)};
}

}  // namespace lumivex::charts
