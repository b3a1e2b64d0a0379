#pragma once

#include <string>

#include "data/sky_tables.h"

namespace lumivex::charts {

// A deep-sky object as a choice between markers names it: the designation,
// the kind of object and the nickname if it has one ("M82 系外銀河 (スターバースト銀河)").
std::string deepSkyMarkerName(const data::DeepSkyRecord& record);

}  // namespace lumivex::charts
