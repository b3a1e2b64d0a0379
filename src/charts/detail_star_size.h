#pragma once

#include <optional>

namespace lumivex::charts {

// The dot diameter of a star on the detail chart, by the detail size
// classes, or none when it is not drawn. The classes end at 9.5; fainter
// stars come in as the faintest class once the limit has grown past it,
// and a limit below 9.5 (a zoomed-out chart) leaves out the stars fainter
// than it.
std::optional<int> detailDotDiameterPx(double magnitude, double faintestMagnitude);

}  // namespace lumivex::charts
