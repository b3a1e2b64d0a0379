#pragma once

#include <QString>
#include <iosfwd>
#include <optional>

#include "app/panel_text_view.h"
#include "data/settings_file.h"
#include "data/sky_tables.h"

namespace lumivex::info {
class DescriptionClient;
}

namespace lumivex::app {

// Asks the configured service about a constellation and returns the panel
// text: its names, then the answer to be read as Markdown, or, when the
// request fails, the names panel after the failure has been written to the
// console. Nothing when the request was cancelled because the program is ending.
std::optional<PanelText> describeConstellation(info::DescriptionClient* client,
                                               const data::SettingsValues& settings,
                                               const data::ConstellationRow& constellation,
                                               std::ostream& console);

}  // namespace lumivex::app
