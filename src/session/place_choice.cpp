/*
 * Looks a chosen name up among the capitals, with the settings' place as the fallback.
 */
#include "session/place_choice.h"

namespace lumivex::session {

sky::ObserverPlace chosenPlace(const QString& name, const sky::ObserverPlace& settingsPlace)
{
    return sky::placeAtCapital(name, settingsPlace).value_or(settingsPlace);
}

}  // namespace lumivex::session
