#pragma once

#include <span>

#include "data/sky_tables.h"
#include "data/star_catalogue.h"

namespace lumivex {

// Everything a chart reads, as the window holds it. Spans include row 0.
struct ChartInputs {
    std::span<const ConstellationRow> constellationNameTbl;
    std::span<const ConstellationLine> constellationLineTbl;
    std::span<const DeepSkyRecord> MessierTbl;
    std::span<const DeepSkyRecord> NGCTbl;
    std::span<const StarNameRow> starNameTbl;
    std::span<const CatalogueStar> stars;  // drawable catalogue rows, file order
};

}  // namespace lumivex
