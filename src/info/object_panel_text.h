#pragma once

#include <QString>

#include "data/sky_tables.h"

namespace lumivex::info {

// Which marker was pressed: the overview's featured objects show facts only,
// the detail chart's objects add their coordinates.
enum class PanelSource { FeaturedMessier, DeepSky };

// The information panel's text for one object, lines joined by "\n" with
// none after the last.
QString objectPanelText(const data::DeepSkyRecord& record, PanelSource source, const QString& creditLine);

// Names panel after a constellation choice: Latin name, Japanese name, an empty line.
QString namesPanelText(const data::ConstellationRow& row);

}  // namespace lumivex::info
