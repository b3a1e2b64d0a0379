#pragma once

#include <vector>

// Grid lines at round values, as far apart as suits the chart's scale.
namespace lumivex::charts {

// Lines come at least this far apart on the canvas, so that their labels
// have room.
constexpr double kLeastGridSpacingPx = 100.0;

// The smallest round step in degrees of Dec (1, 2, 5, 10, 15, 20, 30)
// whose lines are at least kLeastGridSpacingPx apart; 30 at the most.
double decGridStepDeg(double pxPerDeg);

// The same for RA, in round amounts of time (1m, 2m, 5m, 10m, 20m, 30m,
// 1h, 2h, 3h), given in degrees; 3h at the most. pxPerDeg is along the
// parallel, which shrinks towards the poles.
double raGridStepDeg(double pxPerDeg);

// Every multiple of stepDeg strictly between lowDeg and highDeg, ascending.
std::vector<double> multiplesBetween(double lowDeg, double highDeg, double stepDeg);

}  // namespace lumivex::charts
