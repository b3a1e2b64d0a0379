#pragma once

#include <QStringList>

#include "sky/horizontal_coordinates.h"
#include "sky/observer_place.h"
#include "sky/sky_moment.h"

namespace lumivex::telescope {

// Closer than this to the Sun a telescope risks the eyes and the optics.
inline constexpr double kSunAvoidanceDeg = 15.0;

// Why sending the telescope to `target` at `moment` from `place` needs the
// user's explicit consent, one Japanese sentence per reason; empty when it
// is safe: below the horizon, or within kSunAvoidanceDeg of the Sun.
QStringList goToHazards(const sky::EquatorialJ2000& target, const sky::SkyMoment& moment,
                        const sky::ObserverPlace& place);

}  // namespace lumivex::telescope
