#pragma once

#include "charts/chart_inputs.h"
#include "charts/hit_boxes.h"
#include "charts/overview_chart.h"

namespace lumivex::charts {

// The hit-box tables of both charts, each with one slot for every row of the
// table it indexes (row 0 included, never filled).
struct ChartHitBoxes {
    HitBoxTable constellationNameNo;
    HitBoxTable MessierNo;
    HitBoxTable ngcNo;

    static ChartHitBoxes sizedFor(const ChartInputs& inputs)
    {
        return ChartHitBoxes{HitBoxTable(inputs.constellationNameTbl.size()),
                             HitBoxTable(inputs.MessierTbl.size()), HitBoxTable(inputs.NGCTbl.size())};
    }

    OverviewHitBoxes overview() { return OverviewHitBoxes{constellationNameNo, MessierNo}; }
};

}  // namespace lumivex::charts
