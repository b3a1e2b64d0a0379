#pragma once

#include <span>

#include "charts/chart_choice.h"
#include "data/sky_tables.h"
#include "session/chart_session.h"
#include "session/tonight_sky.h"

namespace lumivex::session {

// The chart Ctrl+P and Ctrl+S put on paper: the overview while it is shown;
// for a detail chart, the window as shown (moved, zoomed, true shape or
// plain), titled by the constellation whose label point it opened around,
// or, for one opened on an object, the constellation whose label point is
// nearest its home centre. Row 0 of the table is never chosen.
charts::ChartChoice chartToExport(const ShownChart& shown,
                                  std::span<const data::ConstellationRow> constellationNameTbl);

// What follows the chart's title on paper while tonight's sky is on:
// 「今夜の空 2026-12-16 21:00 JST UTC+9  札幌」; empty while it is off.
std::string tonightTitleSuffix(const TonightSky& sky);

}  // namespace lumivex::session
