#pragma once

#include "charts/chart_model.h"

namespace lumivex::testing {

// The built-in tables with the bundled Hip.csv, read once. Throws when the
// file cannot be read.
const charts::ChartModel& bundledChartModel();

}  // namespace lumivex::testing
