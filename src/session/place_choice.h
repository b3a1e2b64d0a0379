#pragma once

#include <QString>

#include "sky/observer_place.h"

namespace lumivex::session {

// The place tonight's sky moves to when a place is chosen in the controls:
// the prefectural capital of that name, keeping the settings' time zone, or
// the settings' own place for a name that is no capital's.
sky::ObserverPlace chosenPlace(const QString& name, const sky::ObserverPlace& settingsPlace);

}  // namespace lumivex::session
