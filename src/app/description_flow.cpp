#include "app/description_flow.h"

#include "info/object_panel_text.h"

namespace lumivex {

QString describeConstellation(DescriptionClient*, const SettingsValues&, const ConstellationRow& constellation)
{
    return namesPanelText(constellation);
}

}  // namespace lumivex
