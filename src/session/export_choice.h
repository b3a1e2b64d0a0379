#pragma once

#include <span>

#include "charts/chart_choice.h"
#include "data/sky_tables.h"
#include "session/chart_session.h"

namespace lumivex::session {

// The chart Ctrl+P and Ctrl+S put on paper: the overview while it is shown;
// for a detail chart, the constellation whose label point it opened around,
// or, for one opened on an object, the constellation whose label point is
// nearest its home centre, drawn as the chart shown is (true shape or
// plain). Row 0 of the table is never chosen.
charts::ChartChoice chartToExport(const ShownChart& shown,
                                  std::span<const data::ConstellationRow> constellationNameTbl);

}  // namespace lumivex::session
