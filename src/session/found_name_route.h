#pragma once

#include "data/name_index.h"

namespace lumivex::session {

// Where a name found by the search leads the window.
struct FoundNameRoute {
    // A constellation opens as a press on its marker would: its chart and its
    // description. Anything else gets a detail chart centred on it and a
    // panel of its own.
    bool opensConstellation = false;
    // A body is drawn where tonight's sky puts it, so the sky is turned on
    // with it when it is off.
    bool turnsTonightOn = false;

    friend bool operator==(const FoundNameRoute&, const FoundNameRoute&) = default;
};

FoundNameRoute routeOfFound(data::NameKind kind, bool tonightIsOn);

}  // namespace lumivex::session
