#pragma once

#include <QString>
#include <iosfwd>
#include <optional>

#include "app/settings_file.h"
#include "data/sky_tables.h"

namespace lumivex {

class DescriptionClient;

// Asks the configured service about a constellation and returns the panel
// text: its names and the answer, or, when the request fails, the names
// panel after the failure has been written to the console. Nothing when the
// request was cancelled because the program is ending.
std::optional<QString> describeConstellation(DescriptionClient* client, const SettingsValues& settings,
                                             const ConstellationRow& constellation, std::ostream& console);

}  // namespace lumivex
