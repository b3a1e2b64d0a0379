#pragma once

#include <QString>

#include "app/settings_file.h"
#include "data/sky_tables.h"

namespace lumivex {

class DescriptionClient;

// Asks the configured service about a constellation and returns the panel
// text: its names and the answer, or, when the request fails, the names
// panel after the failure has been reported on the console.
QString describeConstellation(DescriptionClient* client, const SettingsValues& settings,
                              const ConstellationRow& constellation);

}  // namespace lumivex
