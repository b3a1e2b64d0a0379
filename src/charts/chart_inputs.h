#pragma once

#include <span>

#include "data/sky_tables.h"
#include "data/star_catalogue.h"

namespace lumivex::charts {

// Everything a chart reads, as the window holds it. Spans include row 0.
struct ChartInputs {
    std::span<const data::ConstellationRow> constellationNameTbl;
    std::span<const data::ConstellationLine> constellationLineTbl;
    std::span<const data::DeepSkyRecord> MessierTbl;
    std::span<const data::DeepSkyRecord> NGCTbl;
    std::span<const data::StarNameRow> starNameTbl;
    std::span<const data::CatalogueStar> stars;  // drawable catalogue rows, file order
    // The detail chart's stars by declination; without it the detail chart scans every star.
    const data::StarDeclinationIndex* detailStarIndex = nullptr;
};

}  // namespace lumivex::charts
