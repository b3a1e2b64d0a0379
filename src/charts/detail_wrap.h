#pragma once

#include <optional>
#include <vector>

#include "charts/detail_window.h"
#include "data/sky_tables.h"

// A detail window near 0h reaches across it: below 0 (radPos < 0) or past
// 360 (rauPos > 360). The sky on the other side of 0h is then drawn shifted
// by a whole turn, so it appears where it stands next to the window's sky.
namespace lumivex::charts {

// The shifted RA of a position in the strip just across 0h from the window:
// RA - 360 above 360 + radPos, RA + 360 below rauPos - 360. Empty when the
// window does not reach across 0h or the position is not in that strip.
// Only the RA is tested; each layer adds its own Dec test.
std::optional<double> wrappedRaDeg(const DetailWindow& window, double raDeg);

// Where one constellation segment is drawn, one placement per rule that
// holds, in this order:
//  1. both endpoints strictly inside the window, as they are;
//  2. the window reaches across 0h and an endpoint lies on the window's side
//     of 0h: every endpoint in the strip across 0h is shifted, and an end
//     still a whole turn from its partner is brought beside it, so the line
//     is the short arc between the two stars (no Dec test);
//  3. the window reaches across 0h and both endpoints, shifted by a whole
//     turn, fall strictly inside its RA range (no Dec test).
// A segment can be placed twice; each placement is drawn.
std::vector<data::ConstellationLine> segmentPlacements(const DetailWindow& window,
                                                       const data::ConstellationLine& segment);

}  // namespace lumivex::charts
